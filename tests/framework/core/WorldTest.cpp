/*
 * Follows a world of systems from creation through asynchronous set-up, updates and events to
 * disposal, and also covers entity bookkeeping and free-standing behaviours. Each system writes
 * its steps to one shared log, and the tests read order and completeness from it. Creation happens
 * inside the call that starts the world, whereas set-up needs player steps, so the tests step the
 * player until the returned task completes. Events and further steps after teardown show that no
 * handler is left behind.
 */
#include "framework/core/BaseBehaviour.h"
#include "framework/core/ESModule.h"
#include "framework/core/TimerManager.h"

#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace game;
using Names = std::vector<std::string>;

namespace {

// Shared by all types here because the world builds its systems by type, which leaves no place to
// hand them a log. The fixture empties it before each test.
Names& Log() {
    static Names log;
    return log;
}

// Records its steps as "<name>.<step>"; may fault its async set-up after a number of frames.
class Recording : public BaseSystem {
public:
    explicit Recording(std::string n, std::vector<EventID> ids = {}) : name(std::move(n)), ids_(std::move(ids)) {}
    std::vector<EventID> EventList() override { return ids_; }
    void HandleEvent(EventID, const std::any&) override { Log().push_back(name + ".event"); }
    void OnCreate() override { Log().push_back(name + ".create"); }
    void OnUpdate() override { Log().push_back(name + ".update"); }
    void OnDispose() override { Log().push_back(name + ".dispose"); }
    engine::Task<void> InitializeAsync() override { return Init(name, failAfterFrames, frames); }

    // Being static and taking the name by value, the coroutine keeps its own copies across each
    // suspension and does not touch the system object after it has started.
    static engine::Task<void> Init(std::string name, int failAfter, int frames) {
        Log().push_back(name + ".init");
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
        // The value of failAfter only decides whether to throw: any number from 0 up does so, and
        // the moment is set by the frames waited above.
        if (failAfter >= 0) throw std::runtime_error(name + " failed");
        Log().push_back(name + ".ready");
    }

    std::string name;
    int failAfterFrames = -1;
    int frames = 1;

private:
    std::vector<EventID> ids_;
};

struct A : Recording { A() : Recording("A", {EventID::Dead}) {} };
struct B : Recording { B() : Recording("B") { failAfterFrames = 0; } };
// Three frames of set-up instead of one, so this system finishes after the other two.
struct C : Recording { C() : Recording("C", {EventID::Dead}) { frames = 3; } };

class ThreeSystems : public BaseWorld {
public:
    bool failB = false;
    void Initialize() override {
        BuildSystem<A>();
        // Overwrites the default of 0 set by the constructor of B. This is in time because set-up,
        // which reads the field, starts only after all systems are built.
        BuildSystem<B>()->failAfterFrames = failB ? 0 : -1;
        BuildSystem<C>();
    }
};
class FailingWorld : public ThreeSystems {
public:
    // Set in the constructor so that the value is in place when Initialize reads it.
    FailingWorld() { failB = true; }
};

struct WorldTest : ::testing::Test {
    void SetUp() override {
        // The reset comes first, so whatever it may still write to the log is cleared by the next
        // line.
        engine::Player::Reset();
        Log().clear();
    }
    void TearDown() override { engine::Player::Reset(); }
    // Returns the entries that end in the given step and have some text before it, in the order
    // they were logged.
    static Names Only(const std::string& step) {
        Names out;
        for (auto& l : Log())
            if (l.size() > step.size() && l.compare(l.size() - step.size(), step.size(), step) == 0) out.push_back(l);
        return out;
    }
};

struct Thing : Entity {
    // The enum needs its namespace here, because inside the class the plain name means this member
    // function.
    game::EntityType EntityType() const override { return game::EntityType::Building; }
};

} // namespace

TEST_F(WorldTest, SystemsAreBuiltSetUpUpdatedAndDisposedInOrder) {
    engine::Task<void> task = ESModule::NewWord<ThreeSystems>();
    EXPECT_EQ(Log(), (Names{"A.create", "B.create", "C.create"}));
    ASSERT_TRUE(ESModule::World());
    EXPECT_EQ(ESModule::ESModuleObject()->name(), "ESModule");
    // The temporary is the first entity made after the world, so it receives the first id.
    EXPECT_EQ(Thing().EId(), 0); // ids restart with every world

    // The slowest set-up waits three frames; the limit of six keeps a task that never completes
    // from hanging the test.
    for (int i = 0; i < 6 && !task.IsCompleted(); ++i) engine::Player::Step(1.0f / 60);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(Only(".init"), (Names{"A.init", "B.init", "C.init"}));
    EXPECT_EQ(Only(".ready"), (Names{"A.ready", "B.ready", "C.ready"}));
    // Updates ran while the set-up was still pending, in build order.
    EXPECT_EQ(Log()[3], "A.update");
    auto updates = Only(".update");
    ASSERT_GE(updates.size(), 3u);
    EXPECT_EQ(Names(updates.begin(), updates.begin() + 3), (Names{"A.update", "B.update", "C.update"}));

    EventCenter::Instance()->Notice(EventID::Dead);
    // B registered no event ids, so the notice passes it by.
    EXPECT_EQ(Only(".event"), (Names{"A.event", "C.event"}));

    // The scene goes: systems disposed in order, the module forgets everything, no handler left.
    Log().clear();
    // Disposal happens within this call; no player step is needed to see it in the log.
    engine::SceneManager::ReplaceScene("Main");
    EXPECT_EQ(Log(), (Names{"A.dispose", "B.dispose", "C.dispose"}));
    EXPECT_FALSE(ESModule::World());
    EXPECT_FALSE(ESModule::EntityCollectionRef());
    EXPECT_FALSE(ESModule::ESModuleObject());
    Log().clear();
    EventCenter::Instance()->Notice(EventID::Dead);
    engine::Player::Step(1.0f / 60);
    EXPECT_EQ(Log(), Names{});
}

TEST_F(WorldTest, AFaultInOneSystemsSetUpSurfacesOnlyAfterAllHaveFinished) {
    engine::Task<void> task = ESModule::NewWord<FailingWorld>();
    int frames = 0;
    while (!task.IsCompleted() && frames < 10) {
        engine::Player::Step(1.0f / 60);
        ++frames;
        if (!task.IsCompleted()) {
            EXPECT_TRUE(Only("C.ready").empty());
        }
    }
    ASSERT_TRUE(task.IsFaulted());
    // The fault in B does not cut short the set-up of C, which takes longer and still reports
    // ready.
    EXPECT_EQ(Only(".ready"), (Names{"A.ready", "C.ready"}));
    EXPECT_THROW(std::rethrow_exception(task.Exception()), std::runtime_error);
}

TEST_F(WorldTest, DestroyWorldAlwaysForgetsTheWorld) {
    engine::Task<void> task = ESModule::NewWord<ThreeSystems>();
    int raised = 0;
    ESModule::OnWorldDestroyEvent().Add([&] { ++raised; });
    // The event is raised and the world forgotten at once, but the systems are disposed only in
    // the next step. The event must not be raised a second time then.
    ESModule::DestroyWorld();
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(ESModule::World());
    engine::Player::Step(1.0f / 60); // the deferred destruction runs; the supporter's call finds nothing
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Only(".dispose").size(), 3u);
    EXPECT_TRUE(ESModule::OnWorldDestroyEvent().Empty());
}

TEST_F(WorldTest, EntityCollectionRejectsDuplicateIdsAndForgetsDroppedEntities) {
    auto obj = engine::GameObject::Create("Holder");
    auto collection = obj->AddComponent<EntityCollection>();
    Thing t;
    // The collection is handed a raw pointer to a stack object, so the entity has to be removed
    // before it goes out of scope.
    collection->AddEntity(&t);
    EXPECT_THROW(collection->AddEntity(&t), std::invalid_argument);
    EXPECT_EQ(collection->GetEntities(EntityType::Building).size(), 1u);
    EXPECT_TRUE(collection->GetEntities(EntityType::Plate).empty());
    collection->RemoveEntity(&t);
    EXPECT_TRUE(collection->EntitiesDictionary().empty());

    auto ids = obj->AddComponent<IDCreator>();
    EXPECT_EQ(ids->GetId(UseFor::Unit), 0);
    EXPECT_EQ(ids->GetId(UseFor::Unit), 1);
    // Each kind of use counts separately from 0, so two unit ids do not move the buff counter.
    EXPECT_EQ(ids->GetId(UseFor::Buff), 0);
}

namespace {
struct Ticker : BaseBehaviour {
    bool HasUpdate() const override { return true; }
    bool HasFixedUpdate() const override { return false; }
    void OnBeforeDisable(const std::any&) override { Log().push_back("beforeDisable"); }
    void OnAfterDisable(const std::any&) override { Log().push_back("afterDisable"); }
    void UpdateInRunning() override { Log().push_back("tick"); }
};
} // namespace

TEST_F(WorldTest, BehaviourTicksOnlyWhileRunningAndUnsubscribesWhenDropped) {
    auto ticker = BaseBehaviour::New<Ticker>();
    // Hooks belong to the change from running to stopped, so disabling a behaviour that was never
    // enabled logs nothing.
    ticker->Disable({}); // not running: no hooks
    engine::Player::Step(1.0f / 60);
    EXPECT_EQ(Log(), Names{});
    ticker->Enable({});
    engine::Player::Step(1.0f / 60);
    ticker->Disable({});
    EXPECT_EQ(Log(), (Names{"tick", "beforeDisable", "afterDisable"}));
    ticker->Enable({});
    ticker.reset(); // destroyed without Dispose: the clock no longer calls it
    engine::Player::Step(1.0f / 60);
    // The three entries are those from before; a tick after the reset would make a fourth.
    EXPECT_EQ(Log().size(), 3u);
}
