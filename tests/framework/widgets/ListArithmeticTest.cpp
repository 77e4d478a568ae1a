/*
 * Checks the arithmetic behind the scrolling lists without building any scene. A layout turns the
 * content position into a first visible index, SlotBank widens that into a window of indexes, and
 * AssignListSlots spreads the window over a fixed set of slots, reporting those that took a new
 * item. The loop list tests cover the endless variant: nearest element, cell and content
 * positions, wrapping of indexes and the settling motion. Expected values are written as sums so
 * that padding, cells and spacing can be told apart.
 */
#include "framework/ui/UILoopListLayout.h"
#include "framework/ui/UIListLayout.h"

#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace game;
using engine::Vector2;

namespace {

// One column of 100 x 100 cells without padding or spacing, so an item's row equals its index and
// offsets can be read in hundreds.
UIListLayout VerticalColumn() {
    UIListLayout l;
    l.StartAxis = UIListAxis::Vertical;
    l.CellSize = {100, 100};
    return l;
}

// Slots that record every show and hide of their view.
struct SlotBank {
    // The slots are built with a null view, so only their index and render state are exercised.
    std::vector<UIListElement> slots;
    std::vector<std::int32_t> rendered;
    explicit SlotBank(int n) {
        for (int i = 0; i < n; ++i) slots.emplace_back(nullptr);
    }
    // Opens the window two lines before the first visible one and ends it where the slots run out.
    // With 14 slots, one column and first = 5 it covers 3..16. The constraint must match the
    // layout's ConstraintCount, or the window would not start on a whole line.
    void Window(std::int32_t first, std::int32_t itemCount, std::int32_t constraint = 1) {
        std::int32_t min = first - 2 * constraint;
        std::int32_t max = min + static_cast<std::int32_t>(slots.size()) - 1;
        AssignListSlots(slots, min, max, itemCount, [this](UIListElement& s) { rendered.push_back(s.Index); });
    }
    // Sorted, because the order of the slots need not follow the order of the items they show.
    std::vector<std::int32_t> Shown() const {
        std::vector<std::int32_t> out;
        for (auto& s : slots)
            if (s.IsRenderer) out.push_back(s.Index);
        std::sort(out.begin(), out.end());
        return out;
    }
};

std::vector<std::int32_t> Range(std::int32_t a, std::int32_t b) {
    std::vector<std::int32_t> out;
    for (std::int32_t i = a; i <= b; ++i) out.push_back(i);
    return out;
}

} // namespace

TEST(UIListLayoutTest, SlotsAndWindowFollowTheContentPosition) {
    UIListLayout l = VerticalColumn();
    Vector2 viewport{500, 1000};
    // Ten rows of 100 fill the viewport of 1000, and four more rows are kept as a margin around
    // them.
    ASSERT_EQ(l.SlotCount(viewport), 14);
    Vector2 content = l.ContentSize(100, viewport);
    EXPECT_EQ(content, Vector2(100, 10000));
    // 250 / 100 is rounded down to row 2, so a row that is still partly visible counts as the
    // first.
    EXPECT_EQ(l.CurIndex({0, 250}, content, viewport), 2);
    EXPECT_EQ(l.CurIndex({0, 550}, content, viewport), 5);

    SlotBank bank(14);
    bank.Window(l.CurIndex({0, 0}, content, viewport), 100);
    EXPECT_EQ(bank.Shown(), Range(0, 11)); // window -2..11: two slots stay hidden
    bank.Window(l.CurIndex({0, 250}, content, viewport), 100);
    EXPECT_EQ(bank.Shown(), Range(0, 13));
    bank.Window(l.CurIndex({0, 550}, content, viewport), 100);
    EXPECT_EQ(bank.Shown(), Range(3, 16));
}

TEST(UIListLayoutTest, OnlyViewsThatChangeItemAreRenderedAgain) {
    UIListLayout l = VerticalColumn();
    l.ConstraintCount = 3;
    l.CellSize = {100, 120};
    Vector2 viewport{300, 1200};
    Vector2 content = l.ContentSize(300, viewport);
    SlotBank bank(l.SlotCount(viewport));
    // 1200 / 120 is row 10, and with three items a row the first index is 30. Clearing the record
    // afterwards leaves out this initial fill.
    bank.Window(l.CurIndex({0, 1200}, content, viewport), 300, 3);
    bank.rendered.clear();
    bank.Window(l.CurIndex({0, 1250}, content, viewport), 300, 3); // same first row
    EXPECT_TRUE(bank.rendered.empty());
    // 1320 / 120 is row 11, so the first index goes from 30 to 33. Only the row that enters the
    // window is rendered; the slots of the row that left are used again for it.
    bank.Window(l.CurIndex({0, 1320}, content, viewport), 300, 3); // one row on
    EXPECT_EQ(bank.rendered.size(), 3u);
}

TEST(UIListLayoutTest, ContentSizeAndScrollReset) {
    UIListLayout v = VerticalColumn();
    EXPECT_EQ(v.ContentSize(3, {500, 1000}), Vector2(100, 1000)); // at least the viewport
    EXPECT_EQ(v.ContentSize(0, {500, 1000}), Vector2(0, 0));

    UIListLayout g = VerticalColumn();
    g.ConstraintCount = 3;
    g.padding = {10, 20, 30, 40};
    g.Spacing = {5, 6};
    // 7 items: 3 columns, 3 rows.
    EXPECT_EQ(g.ContentSize(7, {100, 100}), Vector2(10 + 20 + 300 + 10, 30 + 40 + 300 + 12));
    g.verticalSort = VerticalSortSequence::BottomToTop;
    // A list that grows from the bottom starts scrolled to its end: 382 - 100 = 282. The x of the
    // current position is passed through.
    EXPECT_EQ(g.ResetPosition({7, 7}, {340, 382}, {100, 100}), Vector2(7, 282));

    UIListLayout h;
    h.ConstraintCount = 2;
    // Five items in two rows need three columns, 300 wide, which is raised to the viewport's 1000.
    // Thirty items need 15 columns and exceed it.
    EXPECT_EQ(h.ContentSize(5, {1000, 200}), Vector2(1000, 200));
    EXPECT_EQ(h.ContentSize(30, {1000, 200}), Vector2(1500, 200));
    h.horizontalSort = HorizontalSortSequence::RightToLeft;
    // The start of a right-to-left list is its right end: 1000 - 1500 = -500, and here y is the
    // coordinate left alone.
    EXPECT_EQ(h.ResetPosition({3, 3}, {1500, 200}, {1000, 200}), Vector2(-500, 3));
}

TEST(UIListLayoutTest, CellCentresForEachSequence) {
    struct Case {
        UIListAxis axis;
        HorizontalSortSequence h;
        VerticalSortSequence v;
        Vector2 expect; // item 4 of a 3-per-line grid, padding (10, 20, 30, 40), spacing (5, 6)
        std::int32_t firstAtMiddle; // first visible index at content position (-/+)500
    };
    const Vector2 size{1000, 2000}, viewport{400, 600};
    // Item 4 is the second item of the second line, so its centre lies one cell, one gap and half
    // a cell past the padding: x = 10 + 100 + 5 + 50 = 165. Reversed sequences measure from the
    // far edge with that edge's padding. Their first index counts from there too: bottom to top,
    // 2000 - 600 - 500 = 900 units lie below the viewport, about eight lines of 106.
    const Case cases[] = {
        {UIListAxis::Vertical, HorizontalSortSequence::LeftToRight, VerticalSortSequence::TopToBottom,
         {10 + 5 + 150, -30 - 6 - 150}, 3 * 4},
        {UIListAxis::Vertical, HorizontalSortSequence::LeftToRight, VerticalSortSequence::BottomToTop,
         {10 + 5 + 150, -2000 + 40 + 6 + 150}, 3 * 8},
        {UIListAxis::Horizontal, HorizontalSortSequence::LeftToRight, VerticalSortSequence::TopToBottom,
         {10 + 5 + 150, -30 - 6 - 150}, 3 * 4},
        {UIListAxis::Horizontal, HorizontalSortSequence::RightToLeft, VerticalSortSequence::TopToBottom,
         {1000 - 20 - 5 - 150, -30 - 6 - 150}, 3 * 1},
    };
    for (const Case& c : cases) {
        UIListLayout l;
        l.StartAxis = c.axis;
        l.horizontalSort = c.h;
        l.verticalSort = c.v;
        l.ConstraintCount = 3;
        l.padding = {10, 20, 30, 40};
        l.Spacing = {5, 6};
        EXPECT_EQ(l.GetItemPosition(4, size), c.expect) << static_cast<int>(c.axis) << static_cast<int>(c.h);
        // Scrolling forward moves content up but to the left, so the vertical position is positive
        // and the horizontal one negative.
        Vector2 pos = c.axis == UIListAxis::Vertical ? Vector2(0, 500) : Vector2(-500, 0);
        EXPECT_EQ(l.CurIndex(pos, size, viewport), c.firstAtMiddle) << static_cast<int>(c.axis) << static_cast<int>(c.h);
    }
}

TEST(UIListLayoutTest, JumpPositionUsesWholeRows) {
    UIListLayout l = VerticalColumn();
    l.ConstraintCount = 3;
    l.CellSize = {100, 110};
    l.Spacing = {0, 10};
    l.padding.Top = 20;
    // Item 5 is in row 1 of three columns: 20 + 110 + 10 = 140, the same as for items 3 and 4.
    EXPECT_FLOAT_EQ(l.JumpPosition(5), 140);
    UIListLayout h;
    h.padding.Left = 20;
    // Two cells of 100 after the left padding of 20, negative because the content moves left.
    EXPECT_FLOAT_EQ(h.JumpPosition(2), -220);
}

TEST(UILoopListLayoutTest, NearestElementRoundsHalvesToEven) {
    UILoopListLayout l;
    l.CellSize = {600, 100};
    l.Spacing = {100, 0};
    // The pitch is 600 + 100 = 700. Halves go to the even neighbour: 1750 / 700 = 2.5 gives 2 and
    // 2450 / 700 = 3.5 gives 4, while 1751 is just past the half and gives 3.
    EXPECT_EQ(l.ElementIndexAt(-1400), 2);
    EXPECT_EQ(l.ElementIndexAt(-1750), 2);
    EXPECT_EQ(l.ElementIndexAt(-2450), 4);
    EXPECT_EQ(l.ElementIndexAt(1750), -2);
    EXPECT_EQ(l.ElementIndexAt(-1751), 3);
    l.IsReverse = true;
    EXPECT_EQ(l.ElementIndexAt(1400), 2);
    l.StartAxis = UILoopListAxis::Vertical;
    l.CellSize = {100, 600};
    // The pitch now comes from the y values, 600 + 0, so 2700 / 600 = 4.5 gives 4.
    EXPECT_EQ(l.ElementIndexAt(-2700), 4);
    l.IsReverse = false;
    EXPECT_EQ(l.ElementIndexAt(3300), 6);
}

TEST(UILoopListLayoutTest, CellAndContentPositionsPerAxis) {
    UILoopListLayout l;
    l.Offset = {10, 20};
    l.CellSize = {100, 50};
    l.Spacing = {10, 5};
    // Along the axis an item advances by cell plus spacing, 3 x 110; across it by the spacing
    // alone, 3 x 5. ContentPosition leaves Offset out and has the opposite sign, bringing item 3
    // back to the origin.
    EXPECT_EQ(l.CellPosition(3), Vector2(10 + 330, 20 + 15));
    EXPECT_EQ(l.ContentPosition(3), -330);
    l.IsReverse = true;
    EXPECT_EQ(l.CellPosition(3), Vector2(10 - 330, 20 + 15));
    EXPECT_EQ(l.ContentPosition(3), 330);
    l.StartAxis = UILoopListAxis::Vertical;
    EXPECT_EQ(l.CellPosition(3), Vector2(10 + 30, 20 + 165));
    EXPECT_EQ(l.ContentPosition(3), -165);
    l.IsReverse = false;
    // Negative indexes are valid in a loop and lie on the other side of the start: -2 x -55 = 110.
    EXPECT_EQ(l.CellPosition(-2), Vector2(10 - 20, 20 + 110));
    EXPECT_EQ(l.ContentPosition(3), 165);
    l.StartAxis = static_cast<UILoopListAxis>(2);
    EXPECT_THROW(l.Pitch(), std::out_of_range);
}

TEST(UILoopListLayoutTest, DataIndexWrapsBothWaysAndIsNoneWithoutData) {
    // The C++ remainder of -1 by 5 is -1 and needs 5 added, but that of -10 is 0 and must stay 0,
    // since 5 would be out of range. An empty list has no valid index and must not divide by zero.
    EXPECT_EQ(UILoopListLayout::DataIndex(-1, 5), 4);
    EXPECT_EQ(UILoopListLayout::DataIndex(7, 5), 2);
    EXPECT_EQ(UILoopListLayout::DataIndex(-10, 5), 0);
    EXPECT_EQ(UILoopListLayout::DataIndex(3, 0), -1);
}

TEST(UILoopListLayoutTest, SettleAt60FramesCompletesOnStep28AndIsNearOnStep24) {
    const float dt = 1.0f / 60.0f, distance = 700;
    float tween = 0;
    int nearStep = 0, completeStep = 0;
    for (int step = 1; step <= 100 && !completeStep; ++step) {
        // The unclamped tween is what goes back into the next step; only the copy used for the
        // distance is limited to 0..1.
        tween = UILoopListLayout::SettleStep(tween, dt, 5);
        float t = engine::Mathf::Clamp01(tween);
        if (!nearStep && distance * (1 - t) < 30) nearStep = step;
        if (t >= 1) completeStep = step;
    }
    EXPECT_EQ(nearStep, 24);
    EXPECT_EQ(completeStep, 28);
}
