#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UITypes.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {

class Graphic;

// One hit of a pointer raycast.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Camera> eventCamera; // none for overlay canvases
    Vector2 screenPosition;
    Vector3 worldPosition;
    int sortingLayer = 0, sortingOrder = 0, depth = 0;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

private:
    bool used_ = false;
};

// The state of one pointer (a mouse button or a touch) as handlers see it. Positions are
// screen pixels, origin bottom-left.
class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left, Right, Middle };

    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;          // since the previous event of this pointer
    Vector2 pressPosition;
    Vector2 scrollDelta;
    float clickTime = 0;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    Ref<GameObject> pointerEnter;    // the object the pointer is over
    Ref<GameObject> pointerPress;    // the object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress; // the object hit at the press
    Ref<GameObject> pointerDrag;     // the object that takes the drag
    Ref<GameObject> lastPress;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered; // objects that received enter, outermost last

    Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera.get(); }
    Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera.get(); }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

// Handler interfaces for components. An event goes to the first object, from the hit object
// up through its ancestors, that has an active component handling it; every such component
// on that object receives it.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerDownHandler : public virtual IEventSystemHandler { public: virtual void OnPointerDown(PointerEventData& e) = 0; };
class IPointerUpHandler : public virtual IEventSystemHandler { public: virtual void OnPointerUp(PointerEventData& e) = 0; };
class IPointerClickHandler : public virtual IEventSystemHandler { public: virtual void OnPointerClick(PointerEventData& e) = 0; };
class IPointerEnterHandler : public virtual IEventSystemHandler { public: virtual void OnPointerEnter(PointerEventData& e) = 0; };
class IPointerExitHandler : public virtual IEventSystemHandler { public: virtual void OnPointerExit(PointerEventData& e) = 0; };
class IInitializePotentialDragHandler : public virtual IEventSystemHandler { public: virtual void OnInitializePotentialDrag(PointerEventData& e) = 0; };
class IBeginDragHandler : public virtual IEventSystemHandler { public: virtual void OnBeginDrag(PointerEventData& e) = 0; };
class IDragHandler : public virtual IEventSystemHandler { public: virtual void OnDrag(PointerEventData& e) = 0; };
class IEndDragHandler : public virtual IEventSystemHandler { public: virtual void OnEndDrag(PointerEventData& e) = 0; };
class IScrollHandler : public virtual IEventSystemHandler { public: virtual void OnScroll(PointerEventData& e) = 0; };
class ISelectHandler : public virtual IEventSystemHandler { public: virtual void OnSelect(BaseEventData& e) = 0; };
class IDeselectHandler : public virtual IEventSystemHandler { public: virtual void OnDeselect(BaseEventData& e) = 0; };

// Marks a canvas as taking pointer hits. Canvases without one take hits too; a disabled one
// turns them off for its canvas.
class GraphicRaycaster : public UIBehaviour {
public:
    bool ignoreReversedGraphics = true;
};

// Delivery of events to handler components.
class ExecuteEvents {
public:
    // Calls `fn` on every active component of `target` that is an H; true if there was one.
    template <typename H, typename F>
    static bool Execute(const Ref<GameObject>& target, F&& fn);
    // Execute on the first of target and its ancestors that handles H; returns that object.
    template <typename H, typename F>
    static Ref<GameObject> ExecuteHierarchy(const Ref<GameObject>& target, F&& fn);
    // The first of target and its ancestors with an active H.
    template <typename H>
    static Ref<GameObject> GetEventHandler(const Ref<GameObject>& target);
    template <typename H>
    static bool CanHandle(const GameObject* go);

private:
    static void ReportHandlerFault(const Component* handler);
};

// Pointer input for the UI. Input comes in through the Inject calls: tests call them, and the
// desktop's input adapter (SDL mouse and touch) feeds them too, converting to bottom-left
// pixel coordinates. Hits are found over the canvases' graphics, topmost first, honouring
// raycast targets, canvas groups and masks. A press turns into a drag once the pointer moves
// pixelDragThreshold pixels from where it went down (unless the drag handler turned the
// threshold off); a release over the press handler without a drag in between is a click.
// Mouse pointers (negative ids) keep their hover between presses; touches enter on press and
// exit on release.
class EventSystem : public UIBehaviour {
public:
    static Ref<EventSystem> current();

    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;

    Ref<GameObject> currentSelectedGameObject() const { return selected_; }
    void SetSelectedGameObject(const Ref<GameObject>& go);
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // Every hit at the screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;

    void InjectPointerDown(int pointerId, Vector2 position, PointerEventData::InputButton button = PointerEventData::InputButton::Left);
    void InjectPointerMove(int pointerId, Vector2 position);
    void InjectPointerUp(int pointerId, Vector2 position);
    void InjectScroll(int pointerId, Vector2 position, Vector2 scrollDelta);
    // Ends a pointer without a click (focus loss, touch cancelled): release and end of drag.
    void InjectPointerCancel(int pointerId);

    // Shorthands for tests: a press and release in place; a press, moves in `steps` equal
    // steps, and a release.
    void Click(Vector2 position, int pointerId = 0);
    void Drag(Vector2 from, Vector2 to, int steps = 4, int pointerId = 0);

    // The live state of a pointer (none when it is not known).
    const PointerEventData* GetPointerData(int pointerId) const;

    // For input adapters: a window pixel (origin top-left, y down) as a screen point.
    static Vector2 WindowToScreen(Vector2 windowPixel, float windowHeight) { return {windowPixel.x, windowHeight - windowPixel.y}; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PointerEventData& Data(int pointerId);
    void UpdateRaycast(PointerEventData& d);
    void HandleEnterExit(PointerEventData& d, const Ref<GameObject>& newEnter);
    void ProcessDrag(PointerEventData& d);
    void Release(PointerEventData& d, bool allowClick);
    std::map<int, std::unique_ptr<PointerEventData>> pointers_;
    Ref<GameObject> selected_;
};

// ---- templates ----

template <typename H>
bool ExecuteEvents::CanHandle(const GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    for (auto& c : go->components())
        if (IsActiveComponent(c.get()) && dynamic_cast<H*>(c.get())) return true;
    return false;
}

template <typename H, typename F>
bool ExecuteEvents::Execute(const Ref<GameObject>& target, F&& fn) {
    GameObject* go = target.get();
    if (!go || !go->activeInHierarchy()) return false;
    std::vector<Ref<Component>> handlers;
    for (auto& c : go->components())
        if (IsActiveComponent(c.get()) && dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
    // A throwing handler is logged; the others on the object still get the event.
    for (auto& h : handlers)
        if (h && IsActiveComponent(h.get())) {
            try {
                fn(*dynamic_cast<H*>(h.get()));
            } catch (...) {
                ReportHandlerFault(h.get());
            }
        }
    return !handlers.empty();
}

template <typename H, typename F>
Ref<GameObject> ExecuteEvents::ExecuteHierarchy(const Ref<GameObject>& target, F&& fn) {
    for (GameObject* go = target.get(); go;) {
        if (CanHandle<H>(go)) {
            Ref<GameObject> r(go);
            Execute<H>(r, fn);
            return r;
        }
        Transform* p = go->transformPtr()->parentPtr();
        go = p ? p->owner() : nullptr;
    }
    return {};
}

template <typename H>
Ref<GameObject> ExecuteEvents::GetEventHandler(const Ref<GameObject>& target) {
    for (GameObject* go = target.get(); go;) {
        if (CanHandle<H>(go)) return Ref<GameObject>(go);
        Transform* p = go->transformPtr()->parentPtr();
        go = p ? p->owner() : nullptr;
    }
    return {};
}

} // namespace engine
