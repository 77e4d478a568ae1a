/*
 * Drives UILoopList through a real scroll view on a headless canvas, checking which data its few
 * elements show and how it settles after a pointer release. MakeList comes first, then
 * BindElements, then BindData, since binding data without elements throws. Fills and settle events
 * become short strings in fills and log, so comparing the lists also checks order and repeats.
 * SetScroll or injected pointer input changes the state, and Frame lets the list react.
 */
#include "framework/ui/UILoopList.h"

#include "tests/framework/widgets/UiFixture.h"

#include <string>
#include <vector>

using namespace game;
using engine::Ref;
using engine::Vector2;

namespace {

class UILoopListTest : public widgettest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto image = HitImage("ScrollView", {700, 300});
        scroll = image->gameObject()->AddComponent<engine::ScrollRect>();
        // Unrestricted movement leaves the content wherever a test puts it, such as at -4560.
        // Inertia is off so that only the list's own settle moves the content after a release.
        scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
        scroll->inertia = false;
        scroll->vertical = false;
    }
    // The list on an inactive content object, so that it is created with its settings filled.
    void MakeList(bool fitCenter = true) {
        auto content = Rect("Content", {700, 300}, {0, 0}, scroll->transform());
        content->gameObject()->SetActive(false);
        list = content->gameObject()->AddComponent<UILoopList>();
        list->ScrollView = scroll;
        list->ViewPort = engine::RefCast<engine::RectTransform>(scroll->transform());
        // Cell width plus spacing gives a step of 700: element i sits at x = 700 * i and is
        // centred at scroll value -700 * i.
        list->CellSize = {600, 300};
        list->Spacing = {100, 0};
        list->FitCenter = fitCenter;
        scroll->content = content;
        content->gameObject()->SetActive(true);
        list->OnMovingFitCenterStartEvent.Add([this](int s, int d) { log.push_back("start " + std::to_string(s) + " " + std::to_string(d)); });
        list->OnMovingFitCenterNearEvent.Add([this](int s, int) { log.push_back("near " + std::to_string(s)); });
        list->OnMovingFitCenterCompleteEvent.Add([this](int s, int) { log.push_back("complete " + std::to_string(s)); });
    }
    void BindElements(int count) {
        std::vector<Ref<UILoopListElement>> elements;
        for (int i = 0; i < count; ++i) {
            auto go = engine::GameObject::Create<engine::RectTransform>("Element" + std::to_string(i));
            elements.push_back(UILoopListElement::CreateInstance(go, nullptr));
        }
        list->BindElements(elements);
    }
    // Items are the letters from A on. A fill is logged as element index, data index and letter,
    // so "-1:4E" means that element -1 shows item 4, E.
    void BindData(int count, int indexOffset = 0) {
        std::vector<std::any> data;
        for (int i = 0; i < count; ++i) data.emplace_back(std::string(1, static_cast<char>('A' + i)));
        list->BindList(data, [this](Ref<UILoopListElement> e, int index, int dataIndex, const std::any& item) {
            EXPECT_EQ(e->ElementIndex, index);
            fills.push_back(std::to_string(index) + ":" + std::to_string(dataIndex) + std::any_cast<std::string>(item));
        }, indexOffset);
    }
    // Moves the content without telling the list, so tests run a Frame before they look for
    // refills; JumpTo refills before it returns.
    void SetScroll(float x) { list->Rectangle()->set_anchoredPosition({x, 0}); }
    static void Frame() { engine::Player::Step(1.0f / 60.0f); }
    // Frames until the log grows past `size`, at most `limit`.
    static int FramesUntil(const std::vector<std::string>& log, std::size_t size, int limit = 200) {
        for (int n = 1; n <= limit; ++n) {
            Frame();
            if (log.size() > size) return n;
        }
        return -1;
    }

    Ref<engine::ScrollRect> scroll;
    Ref<UILoopList> list;
    std::vector<std::string> fills, log;
};

using Strings = std::vector<std::string>;

} // namespace

TEST_F(UILoopListTest, ElementsWrapOverTheDataBothWaysAndRefillOnlyWhenTheIndexMoves) {
    MakeList();
    BindElements(3);
    BindData(5);
    EXPECT_EQ(fills, (Strings{"0:0A", "1:1B", "2:2C"}));
    EXPECT_EQ(list->Elements()[1]->Rectangle()->anchoredPosition(), Vector2(700, 0));
    fills.clear();
    Frame(); // nothing moved: nothing refilled
    EXPECT_TRUE(fills.empty());
    list->JumpTo(-1);
    EXPECT_EQ(list->ScrollValue(), 700);
    EXPECT_EQ(fills, (Strings{"-1:4E", "0:0A", "1:1B"}));
    fills.clear();
    SetScroll(-7 * 700 + 340); // nearest element 7 (6.51 rounds to 7)
    Frame();
    EXPECT_EQ(fills, (Strings{"7:2C", "8:3D", "9:4E"}));
    EXPECT_EQ(list->GetElement(8), list->Elements()[1]);
    // -6 + 2 * 5 = 4: negative indices wrap upwards, where a plain % would give -1.
    EXPECT_EQ(list->GetDataIndex(-6), 4);
}

TEST_F(UILoopListTest, AsManyElementsAsDataShowEachItemOncePerLap) {
    MakeList();
    BindElements(4);
    BindData(4, 2);
    // The offset is added to the centred position, 0 + 2 = 2, but does not shift the fills, which
    // still begin at 0:0A.
    EXPECT_EQ(list->GetCurSelectElementIndex(), 2);
    list->JumpTo(-3);
    // fills was not cleared before the jump, so both laps are listed. The second starts at B
    // because -3 + 4 = 1.
    EXPECT_EQ(fills, (Strings{"0:0A", "1:1B", "2:2C", "3:3D", "-3:1B", "-2:2C", "-1:3D", "0:0A"}));
}

TEST_F(UILoopListTest, AnEmptyDataListFillsNothing) {
    MakeList();
    BindElements(3);
    BindData(0);
    list->JumpTo(4);
    // 1234 / 700 = 1.76, which rounds to the element 2 named in the start entry below.
    SetScroll(-1234);
    Frame();
    EXPECT_TRUE(fills.empty());
    EXPECT_EQ(list->GetDataIndex(4), -1);
    list->MoveToFitCenter(); // settles to the nearest element; there is no data item to name
    EXPECT_EQ(log, Strings{"start 2 -1"});
}

TEST_F(UILoopListTest, BindingErrors) {
    MakeList();
    try {
        BindData(3);
        // FAIL records a failure and returns from the test, so the catch below does not hide it.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "未进行初始化 Initialize");
    }
    BindElements(2);
    BindData(3);
    try {
        list->GetElement(9);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "找不到匹配元素:9");
    }
    list->Clear();
    EXPECT_THROW(BindData(3), std::runtime_error);
}

TEST_F(UILoopListTest, AReleaseSettlesOnTheNearestElementIn28Frames) {
    MakeList();
    BindElements(3);
    BindData(5, 1);
    // 1700 / 700 = 2.43, so position 2 is nearest. The offset of 1 makes the reported index 3,
    // while the content comes to rest at -2 * 700 = -1400.
    SetScroll(-1400 - 300);
    events->Click(Centre());
    int first = FramesUntil(log, 0);
    EXPECT_EQ(first, 1); // the settle starts, with its first step, on the next frame
    EXPECT_EQ(log, Strings{"start 3 3"});
    // FramesUntil counts from its own call, so the parts are added to get the frames since the
    // release.
    int near = first + FramesUntil(log, 1);
    EXPECT_EQ(log.back(), "near 3");
    int complete = near + FramesUntil(log, 2);
    EXPECT_EQ(log.back(), "complete 3");
    EXPECT_EQ(complete, 28);
    EXPECT_EQ(near, 20); // 300 x (1 - t) first below 30
    EXPECT_EQ(list->ScrollValue(), -1400);
    EXPECT_FALSE(list->isMovingFitCenter());
    EXPECT_EQ(FramesUntil(log, 3, 30), -1);
}

TEST_F(UILoopListTest, APressStopsTheSettleAndAReleaseStartsANewOne) {
    MakeList();
    BindElements(3);
    BindData(5);
    SetScroll(-200);
    events->Click(Centre());
    for (int i = 0; i < 5; ++i) Frame();
    float stopped = list->ScrollValue();
    // Unlike Click, this keeps the pointer down, so the settle must stay stopped for all 40
    // frames.
    events->InjectPointerDown(0, Centre());
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(list->ScrollValue(), stopped);
    EXPECT_EQ(log, Strings{"start 0 0"});
    events->InjectPointerUp(0, Centre());
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(log, (Strings{"start 0 0", "start 0 0", "near 0", "complete 0"}));
    EXPECT_EQ(list->ScrollValue(), 0);
}

TEST_F(UILoopListTest, DragsAreRelayedAndTheirEndOpensTheTrigger) {
    MakeList(false);
    BindElements(3);
    BindData(5);
    Strings drags;
    list->OnBeginDrag.Add([&](engine::PointerEventData&) { drags.push_back("begin"); });
    list->OnDrag.Add([&](engine::PointerEventData&) { drags.push_back("drag"); });
    list->OnEndDrag.Add([&](engine::PointerEventData&) { drags.push_back("end"); });
    events->Drag(Centre(), Centre() - Vector2(400, 0), 2);
    EXPECT_EQ(drags, (Strings{"begin", "drag", "drag", "end"}));
    // The trigger opens even with FitCenter false; it does not start a settle by itself.
    EXPECT_TRUE(list->openTriggerFitCenter());
    EXPECT_LT(list->ScrollValue(), -100); // the scroll view moved the content
    Frame();
    EXPECT_TRUE(log.empty()); // fit centre off: no settle
}

TEST_F(UILoopListTest, ARelayAlreadyOnTheScrollViewLeavesTheListDeaf) {
    // The relay must be in place before MakeList creates the list, which then ends up without a
    // listener of its own.
    scroll->gameObject()->AddComponent<UILoopListPointerListener>();
    MakeList();
    EXPECT_FALSE(list->pointerListener());
    BindElements(3);
    BindData(5);
    SetScroll(-200);
    events->Click(Centre());
    Frame();
    EXPECT_TRUE(log.empty());
}
