#include "framework/ui/UIList.h"

#include "tests/framework/widgets/UiFixture.h"
#include "tests/support/UIFixture.h"

#include <algorithm>
#include <map>
#include <string>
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
// A function-local static shared by the whole test program, so the counts outlive a test and SetUp
// has to zero them.
PoolLog& ItemPool() {
    static PoolLog log;
    return log;
}

// Stands in for the UI manager's pool of its class (the list takes items through
// T::CreateInstance<T>()).
class SongItem : public UIComponent {
public:
    static constexpr const char* ClassName = "SongItem";
    template <typename T>
    static Ref<T> CreateInstance() {
        ++ItemPool().created;
        Ref<T> item = engine::GameObject::Create<engine::RectTransform>("SongItem")->AddComponent<T>();
        // Recycling is only counted; the view is not kept for reuse, so "created" rises with each
        // view the list asks for.
        item->SetRecycleFunction([] { ++ItemPool().recycled; });
        return item;
    }
    // The last index the handler was given, compared with the slot's index to detect a view left
    // with old content.
    std::int32_t shown = -1;
};

// Inherits CreateInstance and with it the same counters, so the counts are totals over both item
// types.
class OtherItem : public SongItem {
public:
    static constexpr const char* ClassName = "OtherItem";
};

class UIListTest : public widgettest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ItemPool() = {};
        auto viewport = Rect("Viewport", {500, 1000});
        auto content = Rect("Content", {0, 0}, {0, 0}, viewport);
        // Anchors and pivot at the top left put scroll position 0 at the top of the list, and a
        // positive y moves the content up.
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
        // Moving the content does not render by itself; the list picks up the new position during
        // this frame.
        engine::Player::Step(1.0f / 60);
    }
    // Returns the rendered indexes in order and checks each view on the way: it must be active,
    // hold the content of its slot's index and stand on that item's cell. Calling it therefore
    // also tests the views, not just the window.
    std::vector<std::int32_t> Shown() {
        std::vector<std::int32_t> out;
        for (UIListElement* e : list->GetRendererElements()) {
            auto view = engine::RefCast<SongItem>(e->Com);
            EXPECT_TRUE(view->gameObject()->activeSelf());
            EXPECT_EQ(view->shown, e->Index);
            // Cells are measured from the content's top left corner, which is also its pivot, so
            // they can be compared with local positions.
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
    // The viewport of 1000 shows ten rows of 100, and four more slots form the margin. The number
    // does not depend on the 100 items.
    EXPECT_EQ(list->elementsNum(), 14);
    EXPECT_EQ(ItemPool().created, 14);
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
    // The window went from 0..13 to 3..16. Items 3 to 13 keep their views, and the three freed
    // slots take 14 to 16. The list is compared unsorted, so the handler must also be called in
    // rising order.
    EXPECT_EQ(renders, Range(14, 16));
}

TEST_F(UIListTest, FewItemsFillTheViewportAndNoItemsTurnTheRefreshOff) {
    Bind(3);
    // Three rows need just 300, so the content is stretched to the viewport's height of 1000.
    EXPECT_EQ(list->Rectangle()->rect().size(), Vector2(100, 1000));
    EXPECT_EQ(Shown(), Range(0, 2));
    EXPECT_TRUE(list->openSync());

    list->set_ItemNum(0);
    EXPECT_EQ(list->Rectangle()->rect().size(), Vector2(0, 0));
    EXPECT_FALSE(list->openSync());
    EXPECT_TRUE(Shown().empty());
    renders.clear();
    // Setting zero again and then scrolling must both leave the handler uncalled, as the refresh
    // is switched off.
    list->set_ItemNum(0);
    ScrollTo(300);
    EXPECT_TRUE(renders.empty());
}

TEST_F(UIListTest, RebindingReusesSlotsOfTheSameTypeAndRecyclesOthers) {
    Bind(100);
    ScrollTo(500);
    Bind(20); // same type: the slots are reused, the scroll starts over
    EXPECT_EQ(ItemPool().created, 14);
    EXPECT_EQ(list->Rectangle()->anchoredPosition().y, 0);
    EXPECT_EQ(Shown(), Range(0, 11));

    // A null handler is allowed: the views are still made and placed. The 14 old views go back
    // first or last, but in full, and 14 new ones bring the total to 28.
    list->BindItemsRenderHandle<OtherItem>(nullptr, 5);
    EXPECT_EQ(ItemPool().recycled, 14);
    EXPECT_EQ(ItemPool().created, 28);

    // Gives up the slots and stops the refresh but keeps the item count, so ItemNum still reports
    // 5.
    list->ClearResetAll();
    EXPECT_EQ(ItemPool().recycled, 28);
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
    // Item 5 is in the second row of three, whose top lies at 20 + 110 + 10 = 140.
    list->JumpToIndex(5);
    EXPECT_FLOAT_EQ(list->Rectangle()->anchoredPosition().y, 140);
    // Valid indexes end at 29, so 30 is just past the end and must leave the position where it
    // was.
    list->JumpToIndex(30);
    EXPECT_FLOAT_EQ(list->Rectangle()->anchoredPosition().y, 140);
}

TEST_F(UIListTest, BottomToTopListStartsAtTheEndOfItsContent) {
    list->VerticalSortSequence = VerticalSortSequence::BottomToTop;
    Bind(30);
    // 30 rows make 3000 units, and the end is reached at 3000 - 1000 = 2000. Item 0 has its centre
    // half a cell above the bottom, at -3000 + 50.
    EXPECT_FLOAT_EQ(list->Rectangle()->anchoredPosition().y, 2000);
    EXPECT_EQ(Shown(), Range(0, 11));
    EXPECT_EQ(list->GetItemPosition(0), Vector2(50, -2950));
}

namespace {

// A view that journals its showing, hiding and return to its pool.
class LoggedItem : public UIComponent {
public:
    std::vector<std::string>* log = nullptr;
    // Replaces the base behaviour entirely, so the journal shows the calls a slot makes while the
    // object's own active state is untouched.
    void SetVisible(bool visible) override { log->push_back(visible ? "show" : "hide"); }
};

// The view and its recycle function both keep hold of the caller's log, which must therefore
// outlive the view.
Ref<LoggedItem> MakeLogged(std::vector<std::string>& log) {
    auto view = engine::GameObject::Create("Item")->AddComponent<LoggedItem>();
    view->log = &log;
    view->SetRecycleFunction([&log] { log.push_back("recycle"); });
    return view;
}

} // namespace

TEST(UIListElementTest, RenderStateAndRecycle) {
    // No fixture is used here, so the test resets the player itself, before and after.
    engine::Player::Reset();
    std::vector<std::string> log;
    // Constructing the slot hides its view at once, which accounts for the first "hide" in the
    // journal.
    UIListElement e(MakeLogged(log));
    e.OpenRender(4);
    e.OpenRender(5); // already rendering: unchanged
    EXPECT_EQ(e.Index, 4);
    e.CloseRender();
    e.CloseRender();
    EXPECT_EQ(e.Index, -1);
    e.Recycle();
    EXPECT_FALSE(e.Com);
    e.Recycle(); // no view left: nothing to return
    EXPECT_EQ(log, (std::vector<std::string>{"hide", "show", "hide", "recycle"}));

    // A view destroyed meanwhile is not returned to its pool.
    log.clear();
    UIListElement gone(MakeLogged(log));
    engine::Object::Destroy(gone.Com->gameObject());
    // Destruction takes effect during a frame, so one has to pass before Recycle can find the view
    // gone.
    engine::Player::Step(1.0f / 60);
    gone.Recycle();
    EXPECT_EQ(log, (std::vector<std::string>{"hide"}));
    engine::Player::Reset();
}

namespace {
class UIListPoolTest : public uitest::UITest {};
} // namespace

TEST_F(UIListPoolTest, SlotsAreViewsOfTheManagersItemPoolAndGoBackOnClear) {
    StartUI();
    auto viewport = engine::GameObject::Create<engine::RectTransform>("Viewport");
    auto viewportRect = engine::RefCast<engine::RectTransform>(viewport->transform());
    viewportRect->set_sizeDelta({500, 1000});
    auto content = engine::GameObject::Create<engine::RectTransform>("Content");
    // With false the local values are kept, so the content is not shifted by joining the viewport.
    content->transform()->SetParent(viewport->transform(), false);
    auto contentRect = engine::RefCast<engine::RectTransform>(content->transform());
    contentRect->set_anchorMin({0, 1});
    contentRect->set_anchorMax({0, 1});
    contentRect->set_pivot({0, 1});
    auto list = content->AddComponent<UIList>();
    list->ViewPort = viewportRect;
    list->StartAxis = UIListAxis::Vertical;

    std::vector<std::int32_t> rendered;
    list->BindItemsRenderHandle<uitest::TestItem>(
        [&rendered](std::int32_t index, Ref<uitest::TestItem> view) {
            EXPECT_TRUE(view);
            rendered.push_back(index);
        },
        5);
    // Slots are made to fill the viewport even for five items; the nine without an item stay
    // inactive, as checked in the loop below.
    ASSERT_EQ(list->listElements().size(), 14u);
    EXPECT_EQ(rendered, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    // Holds on to the views, since clearing empties the list's slots and their state could not be
    // read afterwards.
    std::vector<Ref<uitest::TestItem>> items;
    for (const UIListElement& slot : list->listElements()) {
        auto item = engine::RefCast<uitest::TestItem>(slot.Com);
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->IsUsing());
        EXPECT_EQ(item->binds, 1); // bound once, when the pool made it
        EXPECT_TRUE(item->transform()->parent() == list->transform());
        EXPECT_EQ(item->gameObject()->activeSelf(), slot.IsRenderer);
        items.push_back(item);
    }

    list->ClearResetAll();
    for (const auto& item : items) EXPECT_FALSE(item->IsUsing());
    auto again = UIComponent::CreateInstance<uitest::TestItem>();
    // A new request must return one of the 14 views given back, which shows that they reached the
    // pool that CreateInstance draws from.
    EXPECT_NE(std::find(items.begin(), items.end(), again), items.end());
}
