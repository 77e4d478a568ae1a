#include "UIFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

#include <vector>

namespace uitest {
namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Takes presses and clicks and hover.
class ClickRecorder : public Behaviour,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IPointerEnterHandler,
                      public IPointerExitHandler {
public:
    PointerEventData last;
    void OnPointerDown(PointerEventData& e) override { Note("Down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("Click", e); }
    void OnPointerEnter(PointerEventData& e) override { Note("Enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("Exit", e); }
    void Note(const char* what, PointerEventData& e) {
        Journal().push_back(name() + "." + what);
        last = e;
    }
};

// Takes drags and scrolls.
class DragRecorder : public Behaviour,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
public:
    std::vector<Vector2> deltas;
    Vector2 pressPosition;
    bool noThreshold = false;
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Journal().push_back(name() + ".Init");
        if (noThreshold) e.useDragThreshold = false;
    }
    void OnBeginDrag(PointerEventData& e) override {
        Journal().push_back(name() + ".Begin");
        pressPosition = e.pressPosition;
    }
    void OnDrag(PointerEventData& e) override {
        Journal().push_back(name() + ".Drag");
        deltas.push_back(e.delta);
    }
    void OnEndDrag(PointerEventData&) override { Journal().push_back(name() + ".End"); }
    void OnScroll(PointerEventData& e) override { Journal().push_back(name() + ".Scroll " + std::to_string(static_cast<int>(e.scrollDelta.y))); }
};

// Hits only inside the circle inscribed in its rectangle.
class RoundImage : public Image {
public:
    bool IsRaycastLocationValid(Vector2 sp, Camera* cam) const override {
        Vector2 local;
        if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), sp, cam, local)) return false;
        float r = rectTransform()->rect().width * 0.5f;
        return local.sqrMagnitude() <= r * r;
    }
};

class EventSystemTest : public UITest {
protected:
    Ref<EventSystem> es;
    void SetUp() override {
        UITest::SetUp();
        Journal().clear();
        SortingLayer::Define({"UILow", "UITop"});
        es = MakeEventSystem();
    }
    static Ref<GameObject> FullImage(const Ref<GameObject>& parent, const std::string& name) {
        auto go = MakeRect(name, parent, {0, 0}, {1, 1}, {0, 0});
        go->AddComponent<Image>();
        return go;
    }
    std::string TopName(Vector2 p) {
        auto hits = es->RaycastAll(p);
        return hits.empty() ? "-" : hits.front().gameObject->name();
    }
};

TEST_F(EventSystemTest, RaycastsFollowSortingAndSiblingOrder) {
    auto low = MakeCanvas("Low", "UILow");
    auto top = MakeCanvas("Top", "UITop");
    FullImage(low, "LowImage");
    auto topImage = FullImage(top, "TopImage");
    Vector2 p{540, 960};
    auto hits = es->RaycastAll(p);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name(), "TopImage");
    EXPECT_EQ(hits[1].gameObject->name(), "LowImage");
    // A higher sorting order on the lower layer still loses to the higher layer.
    low->GetComponent<Canvas>()->set_sortingOrder(100);
    EXPECT_EQ(TopName(p), "TopImage");
    top->GetComponent<Canvas>()->set_sortingLayerName("UILow");
    EXPECT_EQ(TopName(p), "LowImage");
    // Within a canvas the later sibling is on top; a nested canvas overriding sorting goes above.
    auto a = FullImage(top, "A");
    EXPECT_EQ(TopName(p), "LowImage");
    top->GetComponent<Canvas>()->set_sortingOrder(200);
    EXPECT_EQ(TopName(p), "A");
    RT(a)->SetAsFirstSibling();
    EXPECT_EQ(TopName(p), "TopImage");
    auto nested = MakeRect("Nested", low, {0, 0}, {1, 1}, {0, 0});
    FullImage(nested, "NestedImage");
    auto nc = nested->AddComponent<Canvas>();
    EXPECT_EQ(TopName(p), "TopImage");
    nc->set_overrideSorting(true);
    nc->set_sortingLayerName("UITop");
    EXPECT_EQ(TopName(p), "NestedImage");
    // Outside every rectangle nothing is hit.
    RT(topImage)->SetLayout({0, 0}, {0, 0}, {10, 10}, {5, 5});
    EXPECT_TRUE(es->RaycastAll({-1, -1}).empty());
}

TEST_F(EventSystemTest, CanvasGroupsAndRaycastTargetsLetPointersThrough) {
    auto canvas = MakeCanvas("Canvas");
    FullImage(canvas, "Back");
    auto panel = MakeRect("Panel", canvas, {0, 0}, {1, 1}, {0, 0});
    auto group = panel->AddComponent<CanvasGroup>();
    auto front = FullImage(panel, "Front");
    Vector2 p{100, 100};
    EXPECT_EQ(TopName(p), "Front");
    group->interactable = false; // gates selectables, not hits
    EXPECT_EQ(TopName(p), "Front");
    group->blocksRaycasts = false;
    EXPECT_EQ(TopName(p), "Back");
    auto innerGroup = front->AddComponent<CanvasGroup>();
    innerGroup->ignoreParentGroups = true;
    EXPECT_EQ(TopName(p), "Front");
    innerGroup->ignoreParentGroups = false;
    group->blocksRaycasts = true;
    front->GetComponent<Image>()->set_raycastTarget(false);
    EXPECT_EQ(TopName(p), "Back");
    front->GetComponent<Image>()->set_raycastTarget(true);
    panel->SetActive(false);
    EXPECT_EQ(TopName(p), "Back");
}

TEST_F(EventSystemTest, CustomHitTestsAndMasksFilterHits) {
    auto canvas = MakeCanvas("Canvas");
    FullImage(canvas, "Back");
    auto round = MakeBox("Round", canvas, {200, 200}); // centred at (540, 960)
    round->AddComponent<RoundImage>();
    EXPECT_EQ(TopName({540 + 90, 960}), "Round");
    EXPECT_EQ(TopName({540 + 90, 960 + 90}), "Back"); // inside the square, outside the circle
    auto viewport = MakeBox("Viewport", canvas, {100, 100});
    viewport->AddComponent<RectMask2D>();
    auto item = MakeBox("Item", viewport, {100, 100}, {0, 80}); // mostly scrolled out of view
    item->AddComponent<Image>();
    EXPECT_EQ(TopName({540, 960 + 40}), "Item");
    EXPECT_EQ(TopName({540, 960 + 60}), "Round"); // visible part of the item ends at the mask
}

TEST_F(EventSystemTest, AClickIsAPressAndReleaseWithoutADragInBetween) {
    auto canvas = MakeCanvas("Canvas");
    auto list = MakeRect("List", canvas, {0, 0}, {1, 1}, {0, 0});
    list->AddComponent<Image>();
    list->AddComponent<DragRecorder>();
    auto button = MakeBox("Button", list, {200, 100});
    button->AddComponent<Image>();
    button->AddComponent<ClickRecorder>();
    Vector2 c{540, 960};

    es->InjectPointerDown(0, c);
    es->InjectPointerMove(0, c + Vector2(9, 0)); // under the 10-pixel threshold
    es->InjectPointerUp(0, c + Vector2(9, 0));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Button.Enter", "Button.Down", "List.Init", "Button.Up", "Button.Click",
                                                   "Button.Exit"}));
    Journal().clear();

    es->InjectPointerDown(3, c);
    es->InjectPointerMove(3, c + Vector2(6, 0));
    es->InjectPointerMove(3, c + Vector2(12, 0)); // past the threshold: the list takes the drag
    es->InjectPointerMove(3, c + Vector2(20, -5));
    es->InjectPointerUp(3, c + Vector2(20, -5));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Button.Enter", "Button.Down", "List.Init", "List.Begin", "Button.Up",
                                                   "List.Drag", "List.Drag", "List.End", "Button.Exit"}));
    auto drag = list->GetComponent<DragRecorder>();
    ASSERT_EQ(drag->deltas.size(), 2u);
    ExpectV2(drag->deltas[0], 6, 0);
    ExpectV2(drag->deltas[1], 8, -5);
    ExpectV2(drag->pressPosition, c.x, c.y);
    EXPECT_EQ(button->GetComponent<ClickRecorder>()->last.pointerId, 3);

    // A release away from the press handler is no click either.
    Journal().clear();
    list->GetComponent<DragRecorder>()->set_enabled(false);
    es->InjectPointerDown(0, c);
    es->InjectPointerMove(0, {10, 10});
    es->InjectPointerUp(0, {10, 10});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Button.Enter", "Button.Down", "Button.Exit", "Button.Up"}));
}

// Throws from its click handler.
class FaultyClick : public Behaviour, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { throw std::runtime_error("handler broke"); }
};

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    auto canvas = MakeCanvas("Canvas");
    auto area = FullImage(canvas, "Area");
    area->AddComponent<FaultyClick>();
    area->AddComponent<ClickRecorder>();
    Log::Capture capture;
    es->Click({10, 10});
    EXPECT_TRUE(capture.Contains("handler broke"));
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "Area.Click"), Journal().end());
    EXPECT_FALSE(es->GetPointerData(0)); // the touch ended cleanly
}

TEST_F(EventSystemTest, DragHandlersMayDropTheThreshold) {
    auto canvas = MakeCanvas("Canvas");
    auto area = FullImage(canvas, "Area");
    auto d = area->AddComponent<DragRecorder>();
    d->noThreshold = true;
    es->Drag({100, 100}, {102, 100}, 2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Area.Init", "Area.Begin", "Area.Drag", "Area.Drag", "Area.End"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheFirstAncestorHandlingThem) {
    auto canvas = MakeCanvas("Canvas");
    auto outer = MakeBox("Outer", canvas, {400, 400});
    outer->AddComponent<ClickRecorder>();
    outer->AddComponent<DragRecorder>();
    auto middle = MakeBox("Middle", outer, {300, 300});
    middle->AddComponent<ClickRecorder>()->set_enabled(false); // a disabled handler does not count
    auto leaf = MakeBox("Leaf", middle, {100, 100});
    leaf->AddComponent<Image>();
    es->Click({540, 960});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Outer.Enter", "Outer.Down", "Outer.Init", "Outer.Up", "Outer.Click",
                                                   "Outer.Exit"}));
    Journal().clear();
    es->InjectScroll(-1, {540, 960}, {0, -3});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Outer.Scroll -3"}));
}

TEST_F(EventSystemTest, MouseHoverEntersAndExitsAlongTheHierarchy) {
    auto canvas = MakeCanvas("Canvas");
    auto panel = MakeBox("Panel", canvas, {400, 200});
    panel->AddComponent<Image>();
    panel->AddComponent<ClickRecorder>();
    auto left = MakeBox("Left", panel, {100, 100}, {-100, 0});
    left->AddComponent<Image>();
    left->AddComponent<ClickRecorder>();
    auto right = MakeBox("Right", panel, {100, 100}, {100, 0});
    right->AddComponent<Image>();
    right->AddComponent<ClickRecorder>();
    es->InjectPointerMove(-1, {0, 0});
    es->InjectPointerMove(-1, {440, 960});
    es->InjectPointerMove(-1, {640, 960});
    es->InjectPointerMove(-1, {540, 960});
    EXPECT_TRUE(es->IsPointerOverGameObject(-1));
    es->InjectPointerMove(-1, {0, 0});
    EXPECT_FALSE(es->IsPointerOverGameObject(-1));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Left.Enter", "Panel.Enter", "Left.Exit", "Right.Enter", "Right.Exit",
                                                   "Panel.Exit"}));
}

TEST_F(EventSystemTest, CameraCanvasHitsGoThroughTheCamera) {
    auto camGo = GameObject::Create("UICamera");
    auto cam = camGo->AddComponent<Camera>();
    auto canvas = MakeCanvas("Canvas");
    canvas->GetComponent<Canvas>()->set_renderMode(RenderMode::ScreenSpaceCamera);
    canvas->GetComponent<Canvas>()->set_worldCamera(cam);
    auto box = MakeBox("Box", canvas, {100, 100}, {200, 0});
    box->AddComponent<Image>();
    box->AddComponent<ClickRecorder>();
    es->Click({740, 960});
    ASSERT_EQ(Journal().size(), 5u);
    EXPECT_EQ(Journal()[3], "Box.Click");
    EXPECT_EQ(box->GetComponent<ClickRecorder>()->last.pressEventCamera(), cam.get());
    Vector2 world = RectTransformUtility::WorldToScreenPoint(cam.get(), RT(box)->position());
    ExpectV2(world, 740, 960, 1e-2f);
    Vector2 local;
    EXPECT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RT(box), {790, 1010}, cam.get(), local));
    ExpectV2(local, 50, 50, 1e-2f);
    // A rectangle edge-on to the camera's line of sight cannot be reached.
    RT(box)->set_anchoredPosition({0, 0});
    RT(box)->set_localRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RT(box), {540, 960}, cam.get(), local));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(RT(box), {540, 960}, cam.get()));
}

} // namespace
} // namespace uitest
