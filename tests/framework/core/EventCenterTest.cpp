#include "framework/core/EventCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace game;

namespace {

// A handler that records "<name>" per event and may run an extra step inside its handler.
struct Recorder : IHandleEvent {
    Recorder(std::string n, std::vector<EventID> list, std::vector<std::string>* out)
        : name(std::move(n)), ids(std::move(list)), log(out) {}
    std::vector<EventID> EventList() override { return ids; }
    void HandleEvent(EventID, const std::any& data) override {
        log->push_back(name);
        if (data.type() == typeid(int)) lastInt = std::any_cast<int>(data);
        if (onHandle) onHandle();
    }
    std::string name;
    std::vector<EventID> ids;
    std::vector<std::string>* log;
    std::function<void()> onHandle;
    int lastInt = 0;
};

struct Subscriber {
    Subscriber(const std::string& name, EventID id, std::vector<std::string>* log)
        : handler(name, {id}, log), listener(std::make_unique<EventListener>(&handler, true)) {}
    Recorder handler;
    std::unique_ptr<EventListener> listener;
};

std::vector<std::string> Notice(EventID id, std::vector<std::string>& log) {
    log.clear();
    EventCenter::Instance()->Notice(id);
    return log;
}

using Names = std::vector<std::string>;

} // namespace

TEST(EventCenter, FreedSlotsAreReusedMostRecentlyFreedFirst) {
    const EventID id = EventID::GamePause;
    std::vector<std::string> log;
    Subscriber a("A", id, &log), b("B", id, &log), c("C", id, &log);
    EXPECT_EQ(Notice(id, log), (Names{"A", "B", "C"}));

    b.listener->UnRegister();
    Subscriber d("D", id, &log);
    EXPECT_EQ(d.listener->State(id)->OccupyIndex, 1);
    EXPECT_EQ(Notice(id, log), (Names{"A", "D", "C"}));

    // Free D's slot (1) and then C's (2): the next two take 2, then 1.
    d.listener->UnRegister();
    c.listener->UnRegister();
    Subscriber e("E", id, &log), f("F", id, &log);
    EXPECT_EQ(e.listener->State(id)->OccupyIndex, 2);
    EXPECT_EQ(f.listener->State(id)->OccupyIndex, 1);
    EXPECT_EQ(Notice(id, log), (Names{"A", "F", "E"}));
    EXPECT_EQ(EventCenter::Instance()->Slots(id)->size(), 3u); // the list never shrinks
}

TEST(EventCenter, ChangesDuringADispatchTakeEffectAtOnce) {
    const EventID id = EventID::GameResume;
    std::vector<std::string> log;
    Subscriber a("A", id, &log), b("B", id, &log), c("C", id, &log);
    std::unique_ptr<Subscriber> late;

    // A appends a new listener (no free slot): it is reached in the same dispatch.
    a.handler.onHandle = [&] {
        if (!late) late = std::make_unique<Subscriber>("N", id, &log);
    };
    // B unregisters C and disables nobody else: C, later in the walk, is not called.
    b.handler.onHandle = [&] { c.listener->UnRegister(); };
    EXPECT_EQ(Notice(id, log), (Names{"A", "B", "N"}));

    // A listener that reuses a lower freed slot during the dispatch is not reached this time.
    a.handler.onHandle = nullptr;
    b.handler.onHandle = nullptr;
    b.listener->UnRegister(); // frees slot 1 (C's slot 2 was freed before it)
    std::unique_ptr<Subscriber> reuse;
    late->handler.onHandle = [&] {
        if (!reuse) reuse = std::make_unique<Subscriber>("R", id, &log);
    };
    EXPECT_EQ(Notice(id, log), (Names{"A", "N"}));
    EXPECT_EQ(reuse->listener->State(id)->OccupyIndex, 1);
    EXPECT_EQ(Notice(id, log), (Names{"A", "R", "N"}));
}

TEST(EventCenter, DisabledIdKeepsItsSlotAndIsSkipped) {
    const EventID id = EventID::GameRetry;
    std::vector<std::string> log;
    Subscriber a("A", id, &log), b("B", id, &log);
    b.listener->DisableEventHandle(id);
    b.listener->DisableEventHandle(EventID::Dead); // an id it does not have is ignored
    EXPECT_EQ(Notice(id, log), (Names{"A"}));
    Subscriber c("C", id, &log);
    EXPECT_EQ(c.listener->State(id)->OccupyIndex, 2);
    b.listener->EnableAll();
    EXPECT_EQ(Notice(id, log), (Names{"A", "B", "C"}));
}

TEST(EventCenter, RegistrationIsGuardedAndDestructionUnregisters) {
    const EventID id = EventID::GameWin;
    std::vector<std::string> log;
    Recorder h("H", {id, EventID::GameFail}, &log);
    EventListener listener(&h, false);
    EXPECT_FALSE(listener.IsRegister());
    EXPECT_EQ(listener.State(id)->OccupyIndex, -1);

    EXPECT_TRUE(EventCenter::Instance()->RegisterListener(&listener));
    EXPECT_FALSE(EventCenter::Instance()->RegisterListener(&listener));
    EXPECT_TRUE(EventCenter::Instance()->UnRegisterListener(&listener));
    EXPECT_FALSE(EventCenter::Instance()->UnRegisterListener(&listener));

    {
        EventListener scoped(&h, true);
        EXPECT_TRUE(scoped.IsRegister());
        EXPECT_EQ(Notice(EventID::GameFail, log), (Names{"H"}));
    }
    // The destroyed listener left its slots; nothing dangles.
    EXPECT_EQ(Notice(EventID::GameFail, log), Names{});
    EXPECT_EQ((*EventCenter::Instance()->Slots(id))[0], nullptr);

    // Dispose unregisters and drops the handler; Register again still reaches no handler.
    EventListener disposed(&h, true);
    disposed.Dispose();
    disposed.Register();
    EXPECT_EQ(Notice(id, log), Names{});
}

TEST(EventCenter, DuplicateIdInTheEventListCreatesNoListener) {
    std::vector<std::string> log;
    Recorder h("H", {EventID::Dead, EventID::StartGame, EventID::Dead}, &log);
    EXPECT_THROW(EventListener(&h, true), std::invalid_argument);
    EXPECT_EQ(Notice(EventID::StartGame, log), Names{});
}

TEST(EventCenter, PayloadReachesHandlersAndAnExceptionReachesTheSender) {
    const EventID id = EventID::OnDragInput;
    std::vector<std::string> log;
    Subscriber a("A", id, &log), b("B", id, &log);
    EventCenter::Instance()->Notice(id, 42);
    EXPECT_EQ(b.handler.lastInt, 42);

    a.handler.onHandle = [] { throw std::runtime_error("boom"); };
    log.clear();
    EXPECT_THROW(EventCenter::Instance()->Notice(id), std::runtime_error);
    EXPECT_EQ(log, (Names{"A"})); // B was not reached
    a.handler.onHandle = nullptr;
    EXPECT_EQ(Notice(id, log), (Names{"A", "B"}));
}

namespace {
std::vector<std::string>& CommandLog() {
    static std::vector<std::string> log;
    return log;
}
struct FirstCommand : SimpleCommand {
    void Execute(const std::any&) override { CommandLog().push_back("first"); }
};
struct SecondCommand : SimpleCommand {
    void Execute(const std::any&) override { CommandLog().push_back("second"); }
};
} // namespace

TEST(EventCenter, GlobalCommandsRunBeforeListenersAndTheFirstBindingWins) {
    // Registered through the game's binding table; the bus binds it (now or when created).
    EventBinder::Register<FirstCommand>(EventID::ShakeCamera);
    EventBinder::Register<SecondCommand>(EventID::ShakeCamera);
    EventCenter::Instance()->Build();
    EventCenter::BindGlobalCommand<SecondCommand>(EventID::ShakeCamera);
    EXPECT_TRUE(EventCenter::HasGlobalCommand(EventID::SimpleCmd));

    CommandLog().clear();
    EventCenter::Instance()->Notice(EventID::ShakeCamera); // a command with no listeners
    EXPECT_EQ(CommandLog(), (Names{"first"}));

    std::vector<std::string> log;
    Recorder h("H", {EventID::ShakeCamera}, &log);
    h.onHandle = [] { CommandLog().push_back("listener"); };
    EventListener listener(&h, true);
    CommandLog().clear();
    EventCenter::Instance()->Notice(EventID::ShakeCamera);
    EXPECT_EQ(CommandLog(), (Names{"first", "listener"}));

    // Ids with nothing bound are ignored.
    EXPECT_NO_THROW(EventCenter::Instance()->Notice(EventID::OpenPanel));
    EXPECT_NO_THROW(EventCenter::Instance()->Notice(EventID::SimpleCmd, 1.5f));
}
