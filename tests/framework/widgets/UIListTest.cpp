#include "framework/ui/UIList.h"

#include "tests/framework/widgets/UiFixture.h"

#include <algorithm>
#include <map>
#include <vector>

using namespace game;
using engine::Ref;
using engine::Vector2;

namespace {

// Item views from a counting pool, as the UI manager's pools hand them out.
struct PoolLog {
    int created = 0;
    int recycled = 0;
};
PoolLog& Pool() {
    static PoolLog log;
    return log;
}

class SongItem : public engine::Behaviour {
public:
    template <typename T>
    static Ref<T> CreateInstance() {
        ++Pool().created;
        return engine::GameObject::Create<engine::RectTransform>("SongItem")->AddComponent<T>();
    }
    void SetVisible(bool visible) { gameObject()->SetActive(visible); }
    void RecycleToPool() { ++Pool().recycled; }
    std::int32_t shown = -1;
};

class OtherItem : public SongItem {};

class UIListTest : public widgettest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Pool() = {};
        auto viewport = Rect("Viewport", {500, 1000});
        auto content = Rect("Content", {0, 0}, {0, 0}, viewport);
        content->set_anchorMin({0, 1});
        content->set_anchorMax({0, 1});
        content->set_pivot({0, 1});
        content->set_anchoredPosition({0, 0});
        list = content->gameObject()->AddComponent<UIList>();
        list->ViewPort = viewport;
        list->StartAxis = UIListAxis::Vertical;
    }
    void Bind(std::int32_t items) {
        list->BindItemsRenderHandle<SongItem>(
            [this](std::int32_t index, Ref<SongItem> view) {
                view->shown = index;
                renders.push_back(index);
            },
            items);
    }
    void ScrollTo(float y) {
        list->Rectangle()->set_anchoredPosition({0, y});
        engine::Player::Step(1.0f / 60);
    }
    std::vector<std::int32_t> Shown() {
        std::vector<std::int32_t> out;
        for (UIListElement* e : list->GetRendererElements()) {
            auto view = engine::RefCast<SongItem>(e->Com);
            EXPECT_TRUE(view->gameObject()->activeSelf());
            EXPECT_EQ(view->shown, e->Index);
            Vector2 p = list->GetItemPosition(e->Index);
            EXPECT_EQ(view->transform()->localPosition(), engine::Vector3(p.x, p.y, 0));
            out.push_back(e->Index);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<std::int32_t> Range(std::int32_t a, std::int32_t b) {
        std::vector<std::int32_t> out;
        for (std::int32_t i = a; i <= b; ++i) out.push_back(i);
        return out;
    }

    Ref<UIList> list;
    std::vector<std::int32_t> renders;
};

} // namespace

TEST_F(UIListTest, KeepsFourteenSlotsAndRendersTheWindowAsTheContentScrolls) {
    Bind(100);
    EXPECT_EQ(list->elementsNum(), 14);
    EXPECT_EQ(Pool().created, 14);
    EXPECT_EQ(list->Rectangle()->rect().size(), Vector2(100, 10000));
    EXPECT_EQ(Shown(), Range(0, 11));
    auto first = engine::RefCast<SongItem>(list->listElements().front().Com);
    EXPECT_EQ(first->transform()->parent(), list->transform());
    EXPECT_EQ(engine::RefCast<engine::RectTransform>(first->transform())->sizeDelta(), Vector2(100, 100));

    ScrollTo(250);
    EXPECT_EQ(Shown(), Range(0, 13));
    renders.clear();
    ScrollTo(290); // same first row
    EXPECT_TRUE(renders.empty());
    ScrollTo(550);
    EXPECT_EQ(Shown(), Range(3, 16));
    EXPECT_EQ(renders, Range(14, 16));
}

TEST_F(UIListTest, FewItemsFillTheViewportAndNoItemsTurnTheRefreshOff) {
    Bind(3);
    EXPECT_EQ(list->Rectangle()->rect().size(), Vector2(100, 1000));
    EXPECT_EQ(Shown(), Range(0, 2));
    EXPECT_TRUE(list->openSync());

    list->set_ItemNum(0);
    EXPECT_EQ(list->Rectangle()->rect().size(), Vector2(0, 0));
    EXPECT_FALSE(list->openSync());
    EXPECT_TRUE(Shown().empty());
    renders.clear();
    list->set_ItemNum(0);
    ScrollTo(300);
    EXPECT_TRUE(renders.empty());
}

TEST_F(UIListTest, RebindingReusesSlotsOfTheSameTypeAndRecyclesOthers) {
    Bind(100);
    ScrollTo(500);
    Bind(20); // same type: the slots are reused, the scroll starts over
    EXPECT_EQ(Pool().created, 14);
    EXPECT_EQ(list->Rectangle()->anchoredPosition().y, 0);
    EXPECT_EQ(Shown(), Range(0, 11));

    list->BindItemsRenderHandle<OtherItem>(nullptr, 5);
    EXPECT_EQ(Pool().recycled, 14);
    EXPECT_EQ(Pool().created, 28);

    list->ClearResetAll();
    EXPECT_EQ(Pool().recycled, 28);
    EXPECT_TRUE(list->listElements().empty());
    EXPECT_FALSE(list->openSync());
    EXPECT_EQ(list->ItemNum(), 5);
}

TEST_F(UIListTest, JumpToIndexMovesByWholeRowsAndIgnoresIndexesPastTheEnd) {
    list->ConstraintCount = 3;
    list->CellSize = {100, 110};
    list->Spacing = {0, 10};
    list->Padding.Top = 20;
    Bind(30);
    list->JumpToIndex(5);
    EXPECT_FLOAT_EQ(list->Rectangle()->anchoredPosition().y, 140);
    list->JumpToIndex(30);
    EXPECT_FLOAT_EQ(list->Rectangle()->anchoredPosition().y, 140);
}

TEST_F(UIListTest, BottomToTopListStartsAtTheEndOfItsContent) {
    list->VerticalSortSequence = VerticalSortSequence::BottomToTop;
    Bind(30);
    EXPECT_FLOAT_EQ(list->Rectangle()->anchoredPosition().y, 2000);
    EXPECT_EQ(Shown(), Range(0, 11));
    EXPECT_EQ(list->GetItemPosition(0), Vector2(50, -2950));
}
