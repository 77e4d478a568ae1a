/*
 * Delivers events synchronously: Notice looks up the id, runs its global commands, then calls each
 * occupied listener slot on the caller's stack. An EventListener holds one DispatchState per id
 * its handler wants; registering gives each state a slot index in the bus, and unregistering uses
 * that index to empty the slot. Global commands live in a static map outside the bus instance and
 * are filled from a binding table when the bus is constructed. The bus holds raw pointers to
 * listeners, so a listener has to unregister before it goes away.
 */
#include "framework/core/EventCenter.h"

#include <stdexcept>
#include <string>

namespace game {

namespace {

// Ids count up from 0 and are the keys of listeners_, so two listeners do not collide unless the
// 32-bit counter wraps round.
std::uint32_t NextListenerId() {
    static std::uint32_t counter = 0;
    return counter++;
}

struct Binding {
    EventID id;
    std::function<std::unique_ptr<ICommand>()> factory;
};

// A function-local static is built on first use, so a Register call made during another source
// file's static initialisation still finds a constructed table.
std::vector<Binding>& BindingTable() {
    static std::vector<Binding> table{
        {EventID::SimpleCmd, [] { return std::unique_ptr<ICommand>(new SimpleCommand()); }},
    };
    return table;
}

} // namespace

std::string EventIDName(EventID id) {
    // The position in this list is the enum value, so EventID 11 gives "ZValueChanged". A new id
    // has to be added to the enum, to this list at the same position and to EVENT_ID_COUNT; a list
    // shorter than the count leaves null pointers at its end. A value of 39 falls outside the
    // range and comes back as "39".
    static const char* const names[EVENT_ID_COUNT] = {
        "Test", "SimpleCmd", "EntryTutorialLevel", "EnterSplashRecommendLevel", "OpenPanel",
        "ClosePanel", "OpenSubPanel", "LoadUiModel", "ShowStartTips", "TutorialNotice",
        "PlayFlyCoin", "ZValueChanged", "StartMoving", "OnFollowTimeChanged", "OnMotoLean",
        "OnTriggerPlatform", "StartGame", "OnStartGame", "OnMotoDropDown", "TriggerPerfect",
        "TriggerGreat", "TriggerMiss", "OnSongProgressChanged", "OnScoreBlackboardChanged",
        "FinishCG", "Dead", "OnBackMain", "PlayMotoJumpDoneFx", "PlayRoadFollowPlaneEffect",
        "PlayRimEffect", "PlayToneFx", "OnDragInput", "ShakeCamera", "GameFail", "GameWin",
        "GamePause", "GameResume", "GameRevivel", "GameRetry",
    };
    auto v = static_cast<std::int32_t>(id);
    if (v >= 0 && v < EVENT_ID_COUNT) return names[v];
    return std::to_string(v);
}

// ---- EventListener ----

EventListener::EventListener(IHandleEvent* handler, bool doRegister)
    : listenerId_(NextListenerId()), handler_(handler) {
    // A null handler gives an empty id list, so the listener can still register but takes no
    // slots.
    std::vector<EventID> ids = handler != nullptr ? handler->EventList() : std::vector<EventID>{};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Checks each id against the ones before it. For {Dead, GameWin, Dead} the third id
        // matches the first and the constructor throws with "Key: Dead", before Register has put
        // anything into the bus.
        for (std::size_t j = 0; j < i; ++j) {
            if (ids[j] == ids[i]) {
                throw std::invalid_argument(std::string("An item with the same key has already been added. Key: ") +
                                            EventIDName(ids[i]));
            }
        }
        states_.push_back(std::make_unique<DispatchState>(ids[i]));
    }
    if (doRegister) Register();
}

EventListener::~EventListener() {
    // Only a registered listener has slots, and a registered listener implies the bus exists.
    if (isRegister_) UnRegister();
}

std::vector<DispatchState*> EventListener::DispatchStateList() {
    std::vector<DispatchState*> list;
    list.reserve(states_.size());
    for (auto& s : states_) list.push_back(s.get());
    return list;
}

DispatchState* EventListener::State(EventID eventId) {
    for (auto& s : states_) {
        if (s->EventId == eventId) return s.get();
    }
    return nullptr;
}

void EventListener::Register() {
    if (isRegister_) return;
    // The flag follows the result: the bus refuses an id it already knows, and the listener then
    // stays marked as unregistered.
    if (EventCenter::Instance()->RegisterListener(this)) isRegister_ = true;
}

void EventListener::UnRegister() {
    if (!isRegister_) return;
    if (EventCenter::Instance()->UnRegisterListener(this)) isRegister_ = false;
}

void EventListener::EnableEventHandle(EventID eventId) {
    if (auto* s = State(eventId)) s->Enable();
}

void EventListener::DisableEventHandle(EventID eventId) {
    if (auto* s = State(eventId)) s->Disable();
}

void EventListener::EnableAll() {
    for (auto& s : states_) s->Enable();
}

void EventListener::DisableAll() {
    for (auto& s : states_) s->Disable();
}

void EventListener::Dispatch(EventID eventId, const std::any& data) {
    DispatchState* s = State(eventId);
    // Disabling an id does not free its slot. The bus still calls in here and the event is
    // dropped, so enabling it again keeps the listener's place in the order.
    if (s == nullptr || !s->IsEnable || handler_ == nullptr) return;
    handler_->HandleEvent(eventId, data);
}

// Leaves the bus first, then drops the handler, after which even a direct Dispatch call does
// nothing.
void EventListener::Dispose() {
    UnRegister();
    handler_ = nullptr;
}

// ---- EventCenter ----

std::map<EventID, std::vector<std::unique_ptr<ICommand>>>& EventCenter::GlobalCommand() {
    // Never destroyed: commands may be reached by listeners torn down at process exit.
    static auto* commands = new std::map<EventID, std::vector<std::unique_ptr<ICommand>>>();
    return *commands;
}

EventCenter::EventCenter() { EventBinder::BindGlobalCommand(); }

// The factory runs only for an id that has no entry yet. If it returns null, the entry still
// counts as bound and Notice skips the null command.
void EventCenter::BindGlobalCommand(EventID eventId, const std::function<std::unique_ptr<ICommand>()>& factory) {
    auto& commands = GlobalCommand();
    if (commands.count(eventId) != 0) return;
    std::vector<std::unique_ptr<ICommand>> list;
    list.push_back(factory());
    commands.emplace(eventId, std::move(list));
}

bool EventCenter::HasGlobalCommand(EventID eventId) { return GlobalCommand().count(eventId) != 0; }

void EventCenter::Notice(EventID eventId, const std::any& data) {
    auto& commands = GlobalCommand();
    auto cmd = commands.find(eventId);
    if (cmd != commands.end()) {
        // Map nodes are stable, and the length is read again before every step.
        auto& list = cmd->second;
        // Steps by index because a command may bring about changes to the list while it runs.
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (ICommand* c = list[i].get()) c->Execute(data);
        }
    }
    auto slots = eventDispatches_.find(eventId);
    if (slots == eventDispatches_.end()) return;
    auto& list = slots->second;
    // A handler may register or unregister listeners during this loop. A listener appended for the
    // same id is reached in this same Notice, while one that takes a freed slot already passed
    // waits for the next. Indexing stays valid when the vector reallocates, where an iterator
    // would not.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (IEventDispatch* d = list[i]) d->Dispatch(eventId, data);
    }
}

bool EventCenter::RegisterListener(IEventListener* listener) {
    if (listener == nullptr || listeners_.count(listener->ListenerId()) != 0) return false;
    listeners_.emplace(listener->ListenerId(), listener);
    for (DispatchState* state : listener->DispatchStateList()) AddDispatch(*state, listener);
    return true;
}

bool EventCenter::UnRegisterListener(IEventListener* listener) {
    if (listener == nullptr) return false;
    auto it = listeners_.find(listener->ListenerId());
    if (it == listeners_.end()) return false;
    listeners_.erase(it);
    for (DispatchState* state : listener->DispatchStateList()) RemoveDispatch(*state);
    return true;
}

// Takes the last freed index, or appends when none is free. With slots A, B, C and B removed, the
// pool holds 1, so the next listener D gets index 1 and runs between A and C.
void EventCenter::AddDispatch(DispatchState& state, IEventDispatch* dispatch) {
    auto& list = eventDispatches_[state.EventId];
    auto& freed = indexPool_[state.EventId];
    std::int32_t index;
    if (freed.empty()) {
        list.push_back(dispatch);
        index = static_cast<std::int32_t>(list.size() - 1);
    } else {
        index = freed.back();
        freed.pop_back();
        list[static_cast<std::size_t>(index)] = dispatch;
    }
    state.BindSuccess(index);
}

void EventCenter::RemoveDispatch(DispatchState& state) {
    auto it = eventDispatches_.find(state.EventId);
    if (it == eventDispatches_.end()) return;
    auto index = state.OccupyIndex;
    // A state that was never bound has index -1 and stops here.
    if (index < 0 || static_cast<std::size_t>(index) >= it->second.size()) return;
    // The slot is emptied, not erased. Erasing would shift later entries, so the OccupyIndex held
    // by other states would point at the wrong slot and a Notice in progress could skip a
    // listener.
    it->second[static_cast<std::size_t>(index)] = nullptr;
    indexPool_[state.EventId].push_back(index);
}

// Null means that no listener has ever registered for the id. Otherwise the vector may contain
// null entries, which are freed slots.
const std::vector<IEventDispatch*>* EventCenter::Slots(EventID eventId) const {
    auto it = eventDispatches_.find(eventId);
    return it == eventDispatches_.end() ? nullptr : &it->second;
}

// ---- EventBinder ----

void EventBinder::Register(EventID eventId, std::function<std::unique_ptr<ICommand>()> factory) {
    // The table keeps repeated registrations of an id. The first one wins later, when binding
    // finds the id already present.
    BindingTable().push_back({eventId, factory});
    if (EventCenter::HasInstance()) EventCenter::BindGlobalCommand(eventId, factory);
}

void EventBinder::BindGlobalCommand() {
    auto& table = BindingTable();
    // The size is read at each step, so entries a factory adds during the loop are bound in the
    // same pass.
    for (std::size_t i = 0; i < table.size(); ++i) {
        Binding binding = table[i]; // a copy: a factory may add to the table while it runs
        EventCenter::BindGlobalCommand(binding.id, binding.factory);
    }
}

} // namespace game
