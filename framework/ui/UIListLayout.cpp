/*
 * Turns item indexes into cell positions and content positions back into indexes, and gives the
 * window of items to slots. Items run in lines of ConstraintCount across the scroll axis; the
 * index divided by it gives the line, the remainder the place in that line. Positions count from
 * the content's top-left corner, so y falls downwards. ConstraintCount must be at least 1 and the
 * pitch non-zero, because both are divisors.
 */
#include "framework/ui/UIListLayout.h"

#include <cmath>

namespace game {

using engine::Vector2;

std::int32_t UIListLayout::CalculateItemCountPerRow(std::int32_t num) const {
    // Divides as floats so that a partly filled line counts: 10 items in lines of 3 give
    // ceil(3.33) = 4.
    return static_cast<std::int32_t>(std::ceil(static_cast<float>(num) / static_cast<float>(ConstraintCount)));
}

std::int32_t UIListLayout::SlotCount(Vector2 viewportSize) const {
    float lead = vertical() ? viewportSize.y - padding.Top : viewportSize.x - padding.Left;
    auto n = static_cast<std::int32_t>(std::ceil(lead / Pitch()));
    // UIList starts its window two lines early, which leaves two of the four extra lines past the
    // end. With a viewport of 600, top padding 20 and pitch 110, ceil(5.27) = 6 lines, so 3 per
    // line gives 3 x 10 = 30 slots.
    return ConstraintCount * (n + 4);
}

float UIListLayout::RowTotalSpace(std::int32_t n) const {
    if (Spacing.x == 0 || n < 2) return 0;
    return static_cast<float>(n - 1) * Spacing.x;
}

float UIListLayout::ColumnTotalSpace(std::int32_t n) const {
    if (Spacing.y == 0 || n < 2) return 0;
    return static_cast<float>(n - 1) * Spacing.y;
}

Vector2 UIListLayout::ContentSize(std::int32_t items, Vector2 viewportSize) const {
    std::int32_t lines = CalculateItemCountPerRow(items);
    if (lines == 0) return {0, 0};
    std::int32_t columns = vertical() ? ConstraintCount : lines;
    std::int32_t rows = vertical() ? lines : ConstraintCount;
    float width = padding.Left + padding.Right + GetTotalCellWidth(columns) + RowTotalSpace(columns);
    float height = padding.Top + padding.Bottom + GetTotalCellHeight(rows) + ColumnTotalSpace(rows);
    if (vertical()) {
        // A list shorter than the viewport is stretched to it, so its reversed offset in
        // ResetPosition is 0, not negative.
        if (height < viewportSize.y) height = viewportSize.y;
    } else {
        if (width < viewportSize.x) width = viewportSize.x;
    }
    return {width, height};
}

Vector2 UIListLayout::ResetPosition(Vector2 current, Vector2 contentSize, Vector2 viewportSize) const {
    if (vertical())
        current.y = verticalSort == VerticalSortSequence::TopToBottom ? 0.0f : contentSize.y - viewportSize.y;
    else
        current.x = horizontalSort == HorizontalSortSequence::LeftToRight ? 0.0f : -(contentSize.x - viewportSize.x);
    return current;
}

Vector2 UIListLayout::GetItemPosition(std::int32_t index, Vector2 contentSize) const {
    std::int32_t q = index / ConstraintCount;
    std::int32_t m = index - q * ConstraintCount;
    auto fq = static_cast<float>(q), fm = static_cast<float>(m);
    // Vertical example with 3 per line, cells of 100, spacing 10, top padding 20 and no left
    // padding: index 7 has q = 2 and m = 1, so its centre is x = 10 + 150 = 160 and y = -20 - 20 -
    // 250 = -290.
    if (vertical()) {
        float x = padding.Left + fm * Spacing.x + (fm + 0.5f) * CellSize.x;
        float y = verticalSort == VerticalSortSequence::TopToBottom
                      ? -padding.Top - fq * Spacing.y - (fq + 0.5f) * CellSize.y
                      : -contentSize.y + padding.Bottom + fq * Spacing.y + (fq + 0.5f) * CellSize.y;
        return {x, y};
    }
    float y = -padding.Top - fm * Spacing.y - (fm + 0.5f) * CellSize.y;
    float x = horizontalSort == HorizontalSortSequence::LeftToRight
                  ? padding.Left + fq * Spacing.x + (fq + 0.5f) * CellSize.x
                  : contentSize.x - padding.Right - fq * Spacing.x - (fq + 0.5f) * CellSize.x;
    return {x, y};
}

std::int32_t UIListLayout::CurIndex(Vector2 pos, Vector2 contentSize, Vector2 viewportSize) const {
    float a;
    if (vertical())
        a = verticalSort == VerticalSortSequence::TopToBottom ? pos.y - padding.Top
                                                              : contentSize.y - pos.y - viewportSize.y + padding.Bottom;
    else
        a = horizontalSort == HorizontalSortSequence::LeftToRight ? -pos.x - padding.Left
                                                                  : contentSize.x + pos.x - viewportSize.x + padding.Right;
    // The cast cuts toward zero, so pulling the list less than one pitch before its start still
    // gives 0. From top to bottom, y = 250 with top padding 20 and pitch 110 gives 230 / 110 = 2,
    // which is item 6 with 3 per line.
    return ConstraintCount * static_cast<std::int32_t>(a / Pitch());
}

float UIListLayout::JumpPosition(std::int32_t index) const {
    float lead = vertical() ? padding.Top : padding.Left;
    // The integer division lands on the start of a line, so with 3 per line items 6 to 8 share one
    // position.
    float v = lead + Pitch() * static_cast<float>(index / ConstraintCount);
    return vertical() ? v : -v;
}

UIListElement::UIListElement(engine::Ref<UIComponent> com) : Com(std::move(com)) {
    if (Com) Com->SetVisible(false);
}

void UIListElement::OpenRender(std::int32_t index) {
    // An open slot keeps its item; it must be closed before it can take another.
    if (IsRenderer) return;
    IsRenderer = true;
    Index = index;
    if (Com) Com->SetVisible(true);
}

void UIListElement::CloseRender() {
    if (!IsRenderer) return;
    IsRenderer = false;
    Index = -1;
    if (Com) Com->SetVisible(false);
}

void UIListElement::Recycle() {
    if (Com) Com->RecycleToPool();
    Com = nullptr;
    Index = -1;
}

void AssignListSlots(std::vector<UIListElement>& slots, std::int32_t min, std::int32_t max, std::int32_t itemCount,
                     const std::function<void(UIListElement&)>& open) {
    if (max < min) return;
    std::vector<bool> missing(static_cast<std::size_t>(max - min) + 1, true);
    // For a window of 4 to 9 and slots showing 2 to 7, the slots of 2 and 3 close and later take 8
    // and 9. A closed slot's -1 may fall inside a window that starts below 0, but it marks just
    // item -1, which the second loop skips.
    for (auto& slot : slots) {
        // A slot showing an item past the end (the count shrank) closes too, so that no view
        // goes on showing an item that is gone.
        if (slot.Index < min || slot.Index > max || slot.Index >= itemCount)
            slot.CloseRender();
        else
            missing[static_cast<std::size_t>(slot.Index - min)] = false;
    }
    // This cursor never goes back, because the slots behind it are rendering and the loop below
    // closes none.
    std::size_t next = 0;
    for (std::int32_t index = min; index <= max; ++index) {
        if (!missing[static_cast<std::size_t>(index - min)] || index < 0 || index >= itemCount) continue;
        while (next < slots.size() && slots[next].IsRenderer) ++next;
        if (next == slots.size()) continue; // no free slot: the item is skipped
        UIListElement& slot = slots[next];
        slot.OpenRender(index);
        if (open) open(slot);
    }
}

} // namespace game
