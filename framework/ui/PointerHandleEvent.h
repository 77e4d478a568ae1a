#pragma once
// Pointer relay: turns the toolkit's pointer callbacks on a rectangle into events that any
// number of subscribers join and leave at run time, and reports a press or drag cut off by
// focus loss or by disabling, so that no subscriber waits for an up or end-drag that will not
// come.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

#include <cstdint>
#include <functional>

namespace game {

enum class PointerInterruptType : std::int32_t { InterruptDown = 0, InterruptDrag = 1 };

using OnPointerDownHandle = std::function<void(engine::PointerEventData&)>;
using OnPointerUpHandle = std::function<void(engine::PointerEventData&)>;
using OnPointerEnterHandle = std::function<void(engine::PointerEventData&)>;
using OnPointerExitHandle = std::function<void(engine::PointerEventData&)>;
using OnBeginDragHandle = std::function<void(engine::PointerEventData&)>;
using OnEndDragHandle = std::function<void(engine::PointerEventData&)>;
using OnDragHandle = std::function<void(engine::PointerEventData&)>;
using OnInterruptHandle = std::function<void(PointerInterruptType)>;

class PointerHandleEvent : public engine::Behaviour,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
public:
    using PointerEvent = engine::Event<engine::PointerEventData&>;
    using InterruptEvent = engine::Event<PointerInterruptType>;
    using Token = PointerEvent::Token;

    // Subscribing returns a token; the same callback may be added twice and is then called
    // twice. Unsubscribing a token that is not there does nothing.
    Token AddOnDown(OnPointerDownHandle h) { return OnDown.Add(std::move(h)); }
    void RemoveOnDown(Token t) { OnDown.Remove(t); }
    Token AddOnUp(OnPointerUpHandle h) { return OnUp.Add(std::move(h)); }
    void RemoveOnUp(Token t) { OnUp.Remove(t); }
    Token AddOnEnter(OnPointerEnterHandle h) { return OnEnter.Add(std::move(h)); }
    void RemoveOnEnter(Token t) { OnEnter.Remove(t); }
    Token AddOnExit(OnPointerExitHandle h) { return OnExit.Add(std::move(h)); }
    void RemoveOnExit(Token t) { OnExit.Remove(t); }
    Token AddOnBeginDrag(OnBeginDragHandle h) { return OnBeginDragEvent.Add(std::move(h)); }
    void RemoveOnBeginDrag(Token t) { OnBeginDragEvent.Remove(t); }
    Token AddOnEndDrag(OnEndDragHandle h) { return OnEndDragEvent.Add(std::move(h)); }
    void RemoveOnEndDrag(Token t) { OnEndDragEvent.Remove(t); }
    Token AddOnDrag(OnDragHandle h) { return OnDragEvent.Add(std::move(h)); }
    void RemoveOnDrag(Token t) { OnDragEvent.Remove(t); }
    Token AddOnInterrupt(OnInterruptHandle h) { return OnInterrupt.Add(std::move(h)); }
    void RemoveOnInterrupt(Token t) { OnInterrupt.Remove(t); }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    void RemoveAllOnDownEvent() { OnDown.Clear(); }
    void RemoveAllOnUpEvent() { OnUp.Clear(); }
    void RemoveAllOnEnterEvent() { OnEnter.Clear(); }
    void RemoveAllOnExitEvent() { OnExit.Clear(); }
    void RemoveAllOnBeginDragEvent() { OnBeginDragEvent.Clear(); }
    void RemoveAllOnEndDragEvent() { OnEndDragEvent.Clear(); }
    void RemoveAllOnDragEvent() { OnDragEvent.Clear(); }
    void RemoveAllOnInterruptEvent() { OnInterrupt.Clear(); }
    // Empties all eight lists; the flags keep their values.
    void RemoveAllEvent();

    // A press on the rectangle is in progress.
    bool TriggerDown = false;
    // A drag that began on the rectangle is in progress.
    bool TriggerDrag = false;

protected:
    void OnApplicationFocus(bool hasFocus) override;
    void OnDisable() override;

private:
    // Reports a press, then a drag, in progress to the interruption subscribers and clears
    // its flag; with no subscriber the flags stay.
    void Interrupt();

    PointerEvent OnDown;
    PointerEvent OnUp;
    PointerEvent OnEnter;
    PointerEvent OnExit;
    PointerEvent OnBeginDragEvent;
    PointerEvent OnEndDragEvent;
    PointerEvent OnDragEvent;
    InterruptEvent OnInterrupt;
};

} // namespace game
