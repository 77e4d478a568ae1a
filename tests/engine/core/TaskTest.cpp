/*
 * Checks coroutine tasks against the hand-stepped player loop. A task runs at once up to its first
 * real wait, and Player::Step resumes it between Update and LateUpdate. The helper coroutines note
 * their progress in the Recorder journal, often with the frame number, so one comparison covers
 * both order and timing. Ownership matters throughout: destroying a task cancels it, Forget lets
 * it run on, and an awaiter owns the task passed to it.
 */
#include "tests/engine/core/CoreFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

#include <thread>

using namespace engine;
using coretest::CoreTest;
using coretest::Recorder;

namespace {
std::vector<std::string>& J() { return Recorder::Journal(); }

// The note is taken by value because the coroutine frame must own it across suspensions. With zero
// frames nothing suspends and the body finishes inside the call.
Task<> FramesThenNote(int frames, std::string note) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    J().push_back(note + "@" + std::to_string(Time::frameCount()));
}

Task<int> ValueAfter(int frames, int value) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    co_return value;
}

Task<int> FailAfter(int frames, std::string message) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    // The co_await above makes this a coroutine even when frames is 0, so the exception is stored
    // in the task and does not reach the caller of FailAfter.
    throw std::runtime_error(message);
}

Task<> WaitScaled(float s, std::string note) {
    co_await WaitForSeconds(s);
    J().push_back(note + "@" + std::to_string(Time::frameCount()));
}

Task<> WaitUnscaled(float s, std::string note) {
    co_await WaitForSecondsRealtime(s);
    J().push_back(note + "@" + std::to_string(Time::frameCount()));
}

// Taking the inner task by value keeps it alive in this coroutine's frame until the await is over.
Task<int> AddOne(Task<int> inner) { co_return co_await inner + 1; }

Task<std::string> CatchMessage(Task<int> inner) {
    try {
        // Awaiting a faulted task rethrows its exception here, so an ordinary handler can turn it
        // into a result.
        co_await inner;
    } catch (const std::exception& e) {
        co_return std::string("caught ") + e.what();
    }
    co_return "none";
}

Task<> AwaitOther(Task<int> other, std::string note) {
    int v = co_await other;
    J().push_back(note + std::to_string(v));
}

// A behaviour running a coroutine on its own behalf, guarded by a Ref.
class Blinker : public Behaviour {
public:
    static int& Blinks() { static int n = 0; return n; }
    Task<> BlinkLater() {
        // Taken before the first suspension, while the object surely exists. After the await,
        // members may be touched only once this Ref has tested true, since the component can be
        // destroyed during the wait.
        Ref<Blinker> self(this);
        co_await WaitForSeconds(0.1f);
        if (!self) {
            J().push_back("owner gone");
            co_return;
        }
        ++self->count;
        ++Blinks();
    }
    int count = 0;
};
} // namespace

TEST_F(CoreTest, NextFrameResumesInTheTaskPhaseOfTheFollowingFrame) {
    GameObject::Create("R")->AddComponent<Recorder>("r");
    Player::Step(0.001f); // frame 1
    J().clear();
    auto t = FramesThenNote(1, "task");
    EXPECT_FALSE(t.IsCompleted());
    Player::Step(0.001f); // frame 2
    EXPECT_EQ(J(), (std::vector<std::string>{"r.Update", "task@2", "r.LateUpdate"}));
    EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST_F(CoreTest, ScaledWaitsStopWhileTheTimeScaleIsZero) {
    auto a = WaitScaled(1.0f, "scaled");
    auto b = WaitUnscaled(1.0f, "unscaled");
    auto c = WaitScaled(0.0f, "zero");
    Player::Step(0.5f);
    // A wait of zero seconds still suspends until the next step. "unscaled" is due at 0.5 + 0.5 s
    // in frame 2; "scaled" has 0.5 s after frame 1, gains nothing in frames 2 and 3, and ends in
    // frame 4.
    EXPECT_EQ(J(), (std::vector<std::string>{"zero@1"}));
    Time::set_timeScale(0);
    Player::Step(0.5f);
    Player::Step(0.5f);
    EXPECT_EQ(J(), (std::vector<std::string>{"zero@1", "unscaled@2"}));
    EXPECT_FALSE(a.IsCompleted());
    Time::set_timeScale(1);
    Player::Step(0.5f);
    EXPECT_EQ(J().back(), "scaled@4");
}

TEST_F(CoreTest, FaultsPropagateToTheAwaiter) {
    // Faulted without any Step, because the body starts running inside the call.
    auto direct = FailAfter(0, "boom");
    EXPECT_TRUE(direct.IsFaulted());
    EXPECT_THROW(direct.Result(), std::runtime_error);

    auto caught = CatchMessage(FailAfter(1, "late boom"));
    auto chained = AddOne(FailAfter(1, "chained"));
    auto ok = AddOne(ValueAfter(2, 41));
    EXPECT_THROW(ok.Result(), std::logic_error) << "not finished yet";
    // One step finishes both one-frame tasks and their awaiters, with no extra frame for the
    // chaining.
    Player::Step(0.01f);
    EXPECT_EQ(caught.Result(), "caught late boom");
    ASSERT_TRUE(chained.IsFaulted());
    try {
        std::rethrow_exception(chained.Exception());
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "chained");
    }
    Player::Step(0.01f);
    EXPECT_EQ(ok.Result(), 42);

    EXPECT_EQ(AddOne(Task<int>::FromResult(1)).Result(), 2) << "finished tasks continue synchronously";
    EXPECT_TRUE(AddOne(Task<int>::FromException(std::make_exception_ptr(std::runtime_error("x")))).IsFaulted());
}

TEST_F(CoreTest, WhenAllFaultsOnlyAfterEveryTaskFinished) {
    // The tasks end in frames 3, 1 and 2. The combined task waits for the last, then rethrows
    // "first", which is both the earlier fault and the earlier one in the list.
    auto all = WhenAll(std::vector<Task<int>>{ValueAfter(3, 1), FailAfter(1, "first"), FailAfter(2, "second")});
    Player::Step(0.01f);
    Player::Step(0.01f);
    EXPECT_FALSE(all.IsCompleted()) << "one task still running";
    Player::Step(0.01f);
    ASSERT_TRUE(all.IsFaulted());
    try {
        all.Result();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first");
    }

    auto values = WhenAll(std::vector<Task<int>>{ValueAfter(2, 1), ValueAfter(1, 2), Task<int>::FromResult(3)});
    Player::Step(0.01f);
    Player::Step(0.01f);
    // The tasks finish in reverse, yet results keep the order of the list.
    EXPECT_EQ(values.Result(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(WhenAll(std::vector<Task<>>{}).IsCompletedSuccessfully());
}

TEST_F(CoreTest, DetachedFaultsAreLoggedAndTheLoopGoesOn) {
    Log::Capture capture;
    // Forget detaches the task, so it outlives this statement; with no awaiter left, its fault
    // goes to the log.
    FailAfter(1, "lost in the background").Forget();
    FramesThenNote(2, "still running").Forget();
    Player::Step(0.01f);
    EXPECT_TRUE(capture.Contains("task: lost in the background"));
    Player::Step(0.01f);
    EXPECT_EQ(J(), (std::vector<std::string>{"still running@2"}));
}

TEST_F(CoreTest, ATaskDroppedWhileSuspendedNeverResumes) {
    {
        auto t = FramesThenNote(1, "dropped");
        // Both tasks die at the closing brace while suspended, and the inner ValueAfter goes with
        // its owner.
        auto other = AwaitOther(ValueAfter(1, 5), "dropped");
    }
    // A continuation registered on a task that outlives its awaiter is unregistered.
    TaskCompletionSource<int> source;
    { auto awaiting = AwaitOther(source.Task(), "awaiter"); }
    auto kept = AwaitOther(source.Task(), "kept");
    source.SetResult(7);
    // A source can be completed just once. The steps after this would expose any stale
    // continuation as an extra journal entry.
    EXPECT_THROW(source.SetResult(8), std::logic_error);
    Player::Step(0.01f);
    Player::Step(0.01f);
    EXPECT_EQ(J(), (std::vector<std::string>{"kept7"}));
}

TEST_F(CoreTest, ACoroutineDetectsItsDestroyedOwnerThroughARef) {
    auto go = GameObject::Create("Blinker");
    auto blinker = go->AddComponent<Blinker>();
    blinker->BlinkLater().Forget();
    auto survivor = GameObject::Create("Survivor")->AddComponent<Blinker>();
    survivor->BlinkLater().Forget();
    // The counter is static and survives between tests. Resetting it here is early enough, as
    // neither coroutine has passed its wait yet.
    Blinker::Blinks() = 0;
    Object::Destroy(go);
    Player::Step(0.05f);
    Player::Step(0.05f);
    Player::Step(0.05f);
    EXPECT_EQ(J(), (std::vector<std::string>{"owner gone"}));
    EXPECT_EQ(Blinker::Blinks(), 1);
    EXPECT_EQ(survivor->count, 1);
}

TEST_F(CoreTest, CompletionFromAnotherThreadResumesOnTheMainThread) {
    TaskCompletionSource<int> source;
    auto t = AddOne(source.Task());
    // The lambda holds a copy of the source, and copies share one completion state. Joining first
    // removes any race, so the unfinished task shows that the resumption waits for the main
    // thread's next Step.
    std::thread worker([source]() mutable { source.SetResult(9); });
    worker.join();
    EXPECT_FALSE(t.IsCompleted());
    Player::Step(0.01f);
    EXPECT_EQ(t.Result(), 10);
}
