/*
 * Turns injected pointer input into calls on the handler components of UI objects. The down, move,
 * up and scroll calls look up the pointer's record in pointers_, clear its used flag, store the
 * new position and raycast there; the object hit then drives hover, press, drag, click or scroll.
 * A press fills the record, moves may turn it into a drag, and a release or cancel empties it
 * again. Handlers receive that same record, so the order in which fields are written decides what
 * they see. Records of pointers with ids of zero and up are dropped on release, while negative ids
 * keep theirs.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace engine {

namespace {
// Raw pointers in the order the systems were enabled; OnDisable has to take its entry out again,
// or current() would hand out a stale one.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> s;
    return s;
}
constexpr float kDoubleClickTime = 0.3f;

// The first GraphicRaycaster on the root canvas decides for the canvases nested under it; one
// placed on a nested canvas is not looked at.
bool RaycasterEnabled(const Canvas* canvas) {
    const Canvas* root = const_cast<Canvas*>(canvas)->rootCanvas();
    for (auto& c : root->owner()->components())
        if (auto* r = dynamic_cast<GraphicRaycaster*>(c.get())) return r->enabled();
    return true;
}
} // namespace

// Called from the catch block in Execute, while the exception being logged is still the current
// one.
void ExecuteEvents::ReportHandlerFault(const Component* handler) {
    Log::CurrentException("UI event handler on '" + handler->name() + "'");
}

// The system enabled last wins. When it is disabled, the one enabled before it becomes current
// again; with none enabled the result is an empty ref.
Ref<EventSystem> EventSystem::current() {
    auto& s = Systems();
    return s.empty() ? Ref<EventSystem>() : Ref<EventSystem>(s.back());
}

void EventSystem::OnEnable() {
    ui_detail::EnsureFramePass();
    Systems().push_back(this);
}

// Pointer records go without up, exit or end-drag calls, so a press in progress simply ends here.
// The selection stays.
void EventSystem::OnDisable() {
    auto& s = Systems();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    pointers_.clear();
}

void EventSystem::SetSelectedGameObject(const Ref<GameObject>& go) {
    if (go.get() == selected_.get()) return;
    Ref<GameObject> old = selected_;
    // Stored before either handler runs, so both OnDeselect and OnSelect already read the new
    // object from currentSelectedGameObject().
    selected_ = go;
    BaseEventData e;
    ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(e); });
    ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(e); });
}

// Uses find rather than Data, so that asking about an unknown pointer does not create a record for
// it.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second->pointerEnter;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.get();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 sp) const {
    Canvas::ForceUpdateCanvases();
    auto graphics = ui_detail::CollectGraphics();
    std::vector<RaycastResult> out;
    const Canvas* lastCanvas = nullptr;
    Camera* cam = nullptr;
    bool enabled = true;
    // Graphics are collected back to front, so walking them in reverse puts the topmost hit first,
    // which UpdateRaycast relies on when it takes the front one.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        // Neighbouring graphics mostly share a canvas, so the raycaster state and camera are
        // looked up again just when the canvas changes.
        if (it->canvas != lastCanvas) {
            lastCanvas = it->canvas;
            enabled = RaycasterEnabled(it->canvas);
            cam = it->canvas->eventCamera();
        }
        if (!enabled || !it->graphic->raycastTarget()) continue;
        if (!it->graphic->Raycast(sp, cam)) continue;
        RaycastResult r;
        r.gameObject = it->graphic->gameObject();
        r.eventCamera = Ref<Camera>(cam);
        r.screenPosition = sp;
        RectTransformUtility::ScreenPointToWorldPointInRectangle(it->graphic->rectTransform(), sp, cam, r.worldPosition);
        r.sortingLayer = it->sortingCanvas->sortingLayerValue();
        r.sortingOrder = it->sortingCanvas->sortingOrder();
        r.depth = it->depth;
        out.push_back(std::move(r));
    }
    return out;
}

// Creates the record on first use. The reference stays good while other pointers come and go,
// until this id is erased or the system is disabled.
PointerEventData& EventSystem::Data(int pointerId) {
    auto& p = pointers_[pointerId];
    if (!p) {
        p = std::make_unique<PointerEventData>();
        p->pointerId = pointerId;
    }
    return *p;
}

void EventSystem::UpdateRaycast(PointerEventData& d) {
    auto hits = RaycastAll(d.position);
    // With no hit a default result replaces the old one, so its empty gameObject reads as "over
    // nothing" in the callers.
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

// Compares the new target and its ancestors with the hovered list. Moving from child A to child B
// of one panel, with hovered [A, Panel], sends exit to A, keeps Panel without a call, sends enter
// to B and ends with [B, Panel]. An empty target makes the chain empty, so everything hovered gets
// its exit.
void EventSystem::HandleEnterExit(PointerEventData& d, const Ref<GameObject>& newEnter) {
    std::vector<GameObject*> chain;
    for (GameObject* go = newEnter.get(); go;) {
        chain.push_back(go);
        Transform* p = go->transformPtr()->parentPtr();
        go = p ? p->owner() : nullptr;
    }
    auto inChain = [&](GameObject* g) { return std::find(chain.begin(), chain.end(), g) != chain.end(); };
    // Exits first, deepest first, for objects the pointer has left.
    std::vector<Ref<GameObject>> keep;
    for (auto& h : d.hovered) {
        if (!h) continue;
        if (inChain(h.get())) {
            keep.push_back(h);
            continue;
        }
        ExecuteEvents::Execute<IPointerExitHandler>(h, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
    }
    d.hovered = keep;
    // Set between the two passes: exit handlers still see the old pointerEnter, enter handlers the
    // new one.
    d.pointerEnter = newEnter;
    // Then enters, from the new target up, for objects not entered yet.
    std::vector<Ref<GameObject>> chainRefs(chain.begin(), chain.end());
    for (auto& g : chainRefs) {
        if (!g) continue;
        bool had = std::any_of(d.hovered.begin(), d.hovered.end(), [&](const Ref<GameObject>& h) { return h.get() == g.get(); });
        if (had) continue;
        ExecuteEvents::Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
        // Recorded whether or not the object had an enter handler, so that it is not tried again
        // on the next change.
        d.hovered.push_back(g);
    }
    // Keep the list ordered deepest first, as the chain is.
    std::stable_sort(d.hovered.begin(), d.hovered.end(), [&](const Ref<GameObject>& a, const Ref<GameObject>& b) {
        auto ia = std::find(chain.begin(), chain.end(), a.get()), ib = std::find(chain.begin(), chain.end(), b.get());
        return ia < ib;
    });
}

void EventSystem::InjectPointerDown(int pointerId, Vector2 position, PointerEventData::InputButton button) {
    PointerEventData& d = Data(pointerId);
    d.Reset();
    d.position = position;
    d.delta = Vector2::zero();
    d.button = button;
    UpdateRaycast(d);
    Ref<GameObject> over = d.pointerCurrentRaycast.gameObject;
    // Press state is reset before any handler runs; in particular useDragThreshold must be true
    // again before OnInitializePotentialDrag, which may turn it off for this press.
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;

    // A press elsewhere drops the selection.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over).get() != selected_.get()) SetSelectedGameObject({});
    // Enter comes before down, which is how a touch with no earlier move gets its enter.
    if (d.pointerEnter.get() != over.get()) HandleEnterExit(d, over);

    Ref<GameObject> pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that handles clicks but not downs still has to become pointerPress, because
    // Release compares the click target with it.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    float now = Time::unscaledTime();
    // Compared with lastPress because Release empties pointerPress. For a pointer whose record is
    // kept, presses on one object at 1.0, 1.2 and 1.6 seconds count 1, 2 and 1, as the last gap of
    // 0.4 is over the limit.
    if (pressed && pressed.get() == d.lastPress.get() && now - d.clickTime < kDoubleClickTime)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.lastPress = pressed;
    d.rawPointerPress = over;
    // Looked up apart from the press, so a button can take the press while an ancestor takes the
    // drag.
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (d.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            d.pointerDrag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::ProcessDrag(PointerEventData& d) {
    if (!d.pointerDrag || !d.IsPointerMoving()) return;
    if (!d.dragging) {
        float t = static_cast<float>(pixelDragThreshold);
        // Squares are compared to avoid a root. With a threshold of 10, a move from (0,0) to (6,8)
        // gives 36 + 64 = 100 and just starts the drag. The same event then goes on to OnDrag
        // below.
        if (!d.useDragThreshold || (d.pressPosition - d.position).sqrMagnitude() >= t * t) {
            ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    // A drag taken by another object than the press cancels the press and its click.
    if (d.pointerPress.get() != d.pointerDrag.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        // Emptied so that neither the next drag event nor Release sends this object a second up.
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(d.pointerDrag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::InjectPointerMove(int pointerId, Vector2 position) {
    PointerEventData& d = Data(pointerId);
    d.Reset();
    // Taken before position is overwritten, since it needs the previous one.
    d.delta = position - d.position;
    d.position = position;
    UpdateRaycast(d);
    Ref<GameObject> over = d.pointerCurrentRaycast.gameObject;
    if (d.pointerEnter.get() != over.get() || (over && d.hovered.empty())) HandleEnterExit(d, over);
    ProcessDrag(d);
}

// Sends up, then click, then end of drag. A click needs the click handler under the release point
// to be the pressed object. OnEndDrag runs with the press fields already empty but with dragging
// and pointerDrag still set; those are cleared last.
void EventSystem::Release(PointerEventData& d, bool allowClick) {
    Ref<GameObject> over = d.pointerCurrentRaycast.gameObject;
    Ref<GameObject> press = d.pointerPress;
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    Ref<GameObject> upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (allowClick && press && press.get() == upHandler.get() && d.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    if (d.pointerDrag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag = nullptr;
}

void EventSystem::InjectPointerUp(int pointerId, Vector2 position) {
    PointerEventData& d = Data(pointerId);
    d.Reset();
    d.delta = position - d.position;
    d.position = position;
    UpdateRaycast(d);
    ProcessDrag(d); // the last stretch of a drag arrives before the release
    Release(d, true);
    if (pointerId >= 0) {
        HandleEnterExit(d, {});
        // Destroys the record d refers to, so nothing may use d after this.
        pointers_.erase(pointerId);
    }
}

// Does not raycast: the last known position and hit stay in the record for the handlers. An
// unknown id is ignored.
void EventSystem::InjectPointerCancel(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    PointerEventData& d = *it->second;
    Release(d, false);
    if (pointerId >= 0) {
        HandleEnterExit(d, {});
        pointers_.erase(pointerId);
    }
}

void EventSystem::InjectScroll(int pointerId, Vector2 position, Vector2 scrollDelta) {
    PointerEventData& d = Data(pointerId);
    d.Reset();
    d.delta = position - d.position;
    d.position = position;
    UpdateRaycast(d);
    d.scrollDelta = scrollDelta;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(d.pointerCurrentRaycast.gameObject,
                                                    [&](IScrollHandler& h) { h.OnScroll(d); });
    // Cleared so that later events of this pointer do not carry an old scroll amount.
    d.scrollDelta = Vector2::zero();
    // A record without a press or drag is dropped here, as no release may follow to remove it.
    if (pointerId >= 0 && !d.pointerPress && !d.pointerDrag) pointers_.erase(pointerId);
}

void EventSystem::Click(Vector2 position, int pointerId) {
    InjectPointerDown(pointerId, position);
    InjectPointerUp(pointerId, position);
}

// From (0,0) to (40,0) in 4 steps the moves land at x = 10, 20, 30 and 40, so with the default
// threshold the first one already begins the drag. The final up has a zero delta and adds no
// further OnDrag.
void EventSystem::Drag(Vector2 from, Vector2 to, int steps, int pointerId) {
    if (steps < 1) steps = 1;
    InjectPointerDown(pointerId, from);
    for (int i = 1; i <= steps; ++i)
        InjectPointerMove(pointerId, Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    InjectPointerUp(pointerId, to);
}

} // namespace engine
