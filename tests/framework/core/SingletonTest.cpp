/*
 * Checks how single instances are created, found again and rebuilt, and how components are
 * attached together with their arguments. The singleton types record what their own Init sees when
 * it asks for the instance, which exposes the order of storing and initialising. Scene replacement
 * and player steps then show which instances die with a scene and which keep running.
 */
#include "framework/core/ComponentBuilder.h"
#include "framework/core/MonoSingleton.h"
#include "framework/core/Singleton.h"
#include "framework/core/TimerManager.h"

#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <string>

using namespace game;
using engine::GameObject;
using engine::Ref;

namespace {

struct SceneTest : ::testing::Test {
    void SetUp() override { engine::Player::Reset(); }
    void TearDown() override { engine::Player::Reset(); }
};

// The count lives outside the component because the component is destroyed with its scene, while
// the test needs a total across both lifetimes.
int& InitCount() {
    static int n = 0;
    return n;
}

// Its Init reaches its own Instance(): the recursive lock hands back the stored instance.
class Counter : public MonoSingleton<Counter> {
public:
    static constexpr const char* ClassName = "Counter";
    Counter* seenInInit = nullptr;

protected:
    void Init() override {
        ++InitCount();
        seenInInit = Instance().get();
    }
};

class PlainCounter : public Singleton<PlainCounter> {
public:
    int inits = 0;
    PlainCounter* seenInInit = nullptr;

protected:
    void Init() override {
        ++inits;
        seenInInit = Instance();
    }
};

// Looks through the scene's roots and the kept roots alike, so an object is counted whether or not
// it outlives a scene. Each comparison adds 0 or 1.
int NamedObjects(const std::string& name) {
    int n = 0;
    for (auto& root : engine::SceneManager::GetRootGameObjects()) n += root->name() == name;
    for (auto& root : engine::SceneManager::GetKeptRootGameObjects()) n += root->name() == name;
    return n;
}

// Joins both arguments into one entry, so 7 and "x" are stored as "7x" and a repeated hook call
// would show up as a second entry.
struct Bound : engine::Behaviour, IBuildBind<int, std::string> {
    void OnBuildBindSuccess(int a, std::string b) override { calls.push_back(std::to_string(a) + b); }
    std::vector<std::string> calls;
};
struct BoundNone : engine::Behaviour, IBuildBind<> {
    void OnBuildBindSuccess() override { ++calls; }
    int calls = 0;
};

} // namespace

TEST_F(SceneTest, MonoSingletonIsCreatedOnceAndRebuiltAfterItsObjectDies) {
    // The static count survives from one test run to the next in the same process, so it has to
    // start again from 0 here.
    InitCount() = 0;
    EXPECT_FALSE(Counter::HasInstance());
    // Asking HasInstance must not create anything, so there is still no object with that name.
    EXPECT_EQ(NamedObjects("Counter"), 0);

    Ref<Counter> first = Counter::Instance();
    EXPECT_EQ(InitCount(), 1);
    EXPECT_EQ(first->seenInInit, first.get());
    EXPECT_EQ(Counter::Instance(), first);
    EXPECT_EQ(InitCount(), 1);
    EXPECT_EQ(NamedObjects("Counter"), 1);
    EXPECT_EQ(first->gameObject()->GetComponents<Counter>().size(), 1u);

    // Not kept: a scene replacement destroys it; the next access builds it afresh.
    engine::SceneManager::ReplaceScene("Next");
    // The reference itself turns false once its object is destroyed; nothing in the test clears
    // it.
    EXPECT_FALSE(first);
    EXPECT_FALSE(Counter::HasInstance());
    Ref<Counter> second = Counter::Instance();
    EXPECT_TRUE(second);
    EXPECT_EQ(InitCount(), 2);
    EXPECT_EQ(NamedObjects("Counter"), 1);
}

TEST_F(SceneTest, TimerManagerSurvivesSceneLoadsAndRunsFromThePlayerLoop) {
    Ref<TimerManager> timers = TimerManager::Instance();
    EXPECT_EQ(timers->gameObject()->name(), "TimerManager");
    engine::SceneManager::ReplaceScene("Next");
    ASSERT_TRUE(timers);

    std::vector<std::string> log;
    timers->WaitUpdateTimeToDo(0.05f, [&] { log.push_back("scaled"); });
    timers->WaitFixedUpdateTimeToDo(0.04f, [&] { log.push_back("fixed"); });
    auto late = timers->LateUpdateEvent.Add([&] { log.push_back("late"); });
    // The scaled wait has gathered 0.03 of its 0.05 s after this step and 0.06 s after the next,
    // so it fires in the second one. There "fixed" precedes "scaled" because the fixed ticks of a
    // step come before its frame tick.
    engine::Player::Step(0.03f);
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
    timers->LateUpdateEvent.Remove(late);
    engine::Player::Step(0.03f);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "fixed", "scaled"}));
}

TEST(Singleton, PlainSingletonStoresItselfBeforeInit) {
    PlainCounter* a = PlainCounter::Instance();
    EXPECT_EQ(PlainCounter::Instance(), a);
    EXPECT_EQ(a->inits, 1);
    EXPECT_EQ(a->seenInInit, a);
}

TEST_F(SceneTest, BuildBindCallsTheHookOnlyOnANewComponent) {
    Ref<GameObject> obj = GameObject::Create("Target");
    Ref<Bound> added = ComponentBuilder::BuildBind<Bound>(obj, 7, std::string("x"));
    EXPECT_EQ(added->calls, (std::vector<std::string>{"7x"}));
    // The component already exists, so it is returned as it is and the arguments 8 and "y" are
    // dropped.
    Ref<Bound> again = ComponentBuilder::BuildBind<Bound>(obj, 8, std::string("y"));
    EXPECT_EQ(again, added);
    EXPECT_EQ(added->calls, (std::vector<std::string>{"7x"}));
    EXPECT_EQ(ComponentBuilder::BuildBind<BoundNone>(obj)->calls, 1);
    EXPECT_EQ(ComponentBuilder::BuildBind<BoundNone>(obj)->calls, 1);
}
