/*
 * Each pointer callback is passed on to the subscribers of its own event, while two flags remember
 * whether a press or a drag is under way. The down and begin-drag callbacks set a flag and the up
 * and end-drag callbacks clear it, in each case before the event is raised, so subscribers read
 * the new state. Losing focus and being disabled both end in the same interruption step, which
 * works from those flags.
 */
#include "framework/ui/PointerHandleEvent.h"

namespace game {

void PointerHandleEvent::OnPointerDown(engine::PointerEventData& eventData) {
    TriggerDown = true;
    OnDown.Invoke(eventData);
}

void PointerHandleEvent::OnPointerUp(engine::PointerEventData& eventData) {
    TriggerDown = false;
    OnUp.Invoke(eventData);
}

void PointerHandleEvent::OnPointerEnter(engine::PointerEventData& eventData) { OnEnter.Invoke(eventData); }

void PointerHandleEvent::OnPointerExit(engine::PointerEventData& eventData) { OnExit.Invoke(eventData); }

void PointerHandleEvent::OnBeginDrag(engine::PointerEventData& eventData) {
    TriggerDrag = true;
    OnBeginDragEvent.Invoke(eventData);
}

void PointerHandleEvent::OnDrag(engine::PointerEventData& eventData) { OnDragEvent.Invoke(eventData); }

void PointerHandleEvent::OnEndDrag(engine::PointerEventData& eventData) {
    TriggerDrag = false;
    OnEndDragEvent.Invoke(eventData);
}

void PointerHandleEvent::RemoveAllEvent() {
    OnDown.Clear();
    OnUp.Clear();
    OnEnter.Clear();
    OnExit.Clear();
    OnBeginDragEvent.Clear();
    OnEndDragEvent.Clear();
    OnDragEvent.Clear();
    OnInterrupt.Clear();
}

void PointerHandleEvent::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) Interrupt();
}

void PointerHandleEvent::OnDisable() { Interrupt(); }

void PointerHandleEvent::Interrupt() {
    // The flag is cleared after the call, so subscribers still read it as true; once it is
    // cleared, a disable that follows a focus loss reports nothing more.
    if (TriggerDown && !OnInterrupt.Empty()) {
        OnInterrupt.Invoke(PointerInterruptType::InterruptDown);
        TriggerDown = false;
    }
    if (TriggerDrag && !OnInterrupt.Empty()) {
        OnInterrupt.Invoke(PointerInterruptType::InterruptDrag);
        TriggerDrag = false;
    }
}

} // namespace game
