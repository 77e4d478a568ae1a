/*
 * Runs the game frame by frame: Player::Step advances the clocks in the shared runtime state, then
 * calls behaviours, services, the scheduler, deferred destruction and canvas handlers in a fixed
 * order. Run repeats Step against a steady clock, and Reset empties the scene and sets the clocks
 * back to zero. The Time getters read the same state, and some of them switch to the fixed clock
 * while a fixed step runs. SceneManager swaps scenes by destroying the roots that are not kept.
 */
#include "engine/core/Player.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/detail/Runtime.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

namespace engine {
using detail::RT;
using detail::SceneOps;

namespace detail {

void SceneOps::StartPending() {
    auto& rt = RT();
    if (rt.startQueue.empty()) return;
    // The queue is moved out first because a Start hook may queue more behaviours, which would
    // upset a loop over the live vector.
    auto queue = std::move(rt.startQueue);
    rt.startQueue.clear();
    std::vector<Ref<Behaviour>> keep;
    for (auto& r : queue) {
        Behaviour* b = r.get();
        if (!b || b->started_) continue;
        // A disabled behaviour goes back in the queue and gets its Start once it is active;
        // destroyed or already started ones drop out.
        if (!b->isActiveAndEnabled()) { keep.push_back(r); continue; }
        b->started_ = true;
        CallHook(b, "Start", &Behaviour::Start);
    }
    // Behaviours queued during this pass go behind the ones still waiting, which keeps the order
    // of arrival.
    keep.insert(keep.end(), std::make_move_iterator(rt.startQueue.begin()), std::make_move_iterator(rt.startQueue.end()));
    rt.startQueue = std::move(keep);
}

void SceneOps::ForEachRunning(const char* hook, void (Behaviour::*fn)()) {
    auto& list = RT().behaviours;
    const std::size_t n = list.size(); // behaviours added during the pass wait for their Start
    // Indexing survives a reallocation of the list when a hook adds behaviours. The state is
    // tested at each turn, so a behaviour disabled by an earlier hook in this pass is skipped.
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (b && b->started_ && b->isActiveAndEnabled()) CallHook(b, hook, fn);
    }
}

void SceneOps::RunFixedUpdate() { ForEachRunning("FixedUpdate", &Behaviour::FixedUpdate); }
void SceneOps::RunUpdate() { ForEachRunning("Update", &Behaviour::Update); }
void SceneOps::RunLateUpdate() { ForEachRunning("LateUpdate", &Behaviour::LateUpdate); }

void SceneOps::RunFocus(bool focus) {
    auto& list = RT().behaviours;
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        // Tests awoken_ rather than started_, so a behaviour still waiting for its Start hears of
        // the focus change too.
        if (!b || !b->awoken_ || !b->isActiveAndEnabled()) continue;
        try {
            b->OnApplicationFocus(focus);
        } catch (const std::exception& e) {
            Log::Exception("OnApplicationFocus of '" + b->name() + "'", e);
        } catch (...) {
            Log::Error("OnApplicationFocus of '" + b->name() + "': unknown exception");
        }
    }
}

void SceneOps::RunDeferredDestroy() {
    auto& rt = RT();
    // Destruction hooks may destroy more; those due now are handled in this frame too.
    for (int round = 0; round < 64 && !rt.pendingDestroy.empty(); ++round) {
        std::vector<Runtime::PendingDestroy> due, later;
        // At time 5.0 an entry due at 5.0 goes now and one due at 5.1 stays. The list is split
        // before anything is destroyed, because hooks may append to pendingDestroy. The cap of 64
        // rounds stops hooks that keep destroying new objects from hanging the frame; the
        // remainder waits for the next one.
        for (auto& p : rt.pendingDestroy) (p.due <= rt.time ? due : later).push_back(std::move(p));
        rt.pendingDestroy = std::move(later);
        if (due.empty()) break;
        for (auto& p : due) Object::DestroyImmediate(p.target);
    }
}

} // namespace detail

// ---- Player ----

namespace {
struct Service {
    void (*update)();
    void (*reset)();
};
std::vector<Service>& Services() {
    static std::vector<Service> s;
    return s;
}
void RunServices() {
    // Works on a copy, so a service may register another during its update; the new one first runs
    // next frame.
    const auto services = Services();
    for (const auto& s : services) {
        try {
            if (s.update) s.update();
        } catch (const std::exception& e) {
            Log::Exception("Engine service update", e);
        }
    }
}
} // namespace

void Player::RegisterService(void (*update)(), void (*reset)()) {
    for (const auto& s : Services())
        if (s.update == update && s.reset == reset) return;
    Services().push_back({update, reset});
}

void Player::Step(float dt) {
    auto& rt = RT();
    // A hook that called Step would advance the clocks and run other hooks in the middle of a
    // frame.
    if (rt.inStep) throw std::logic_error("Player::Step called from inside a frame");
    rt.inStep = true;
    // Written as !(dt > 0) so that NaN is caught as well. A negative, NaN or infinite dt becomes a
    // frame of zero length that still runs the hooks.
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
    MainThread::MarkCurrent();

    ++rt.frameCount;
    rt.unscaledDeltaTime = dt;
    // With dt 0.1 and a time scale of 0.5, time moves on by 0.05 and unscaledTime by 0.1.
    rt.deltaTime = dt * rt.timeScale;
    rt.unscaledTime += dt;
    rt.time += rt.deltaTime;

    SceneOps::StartPending();

    // Fixed steps from scaled time, with at most kMaximumCatchUp seconds handled per frame.
    const double step = kFixedDeltaTime;
    if (rt.timeScale > 0) {
        // A remainder of 0.01 plus a delta of 0.05 gives 0.06, enough for three steps. A hitch of
        // one second is cut to 1/3 s, or 16 steps, and the excess is dropped.
        rt.fixedAccumulator = std::min(rt.fixedAccumulator + static_cast<double>(rt.deltaTime), kMaximumCatchUp);
        // Lets a sum that rounding left just short of a step still count as one; the clamp to 0
        // below removes the tiny negative remainder this can leave.
        const double eps = 1e-9;
        while (rt.fixedAccumulator + eps >= step) {
            rt.fixedAccumulator -= step;
            if (rt.fixedAccumulator < 0) rt.fixedAccumulator = 0;
            rt.fixedTime += step;
            rt.fixedUnscaledTime += step / rt.timeScale;
            // While this is set, Time::deltaTime and Time::time answer with the fixed step and the
            // fixed clock.
            rt.inFixedStep = true;
            SceneOps::RunFixedUpdate();
            rt.inFixedStep = false;
        }
    }

    // Update skips behaviours that have not started, so this second pass lets those added in
    // FixedUpdate join in this frame.
    SceneOps::StartPending();
    SceneOps::RunUpdate();
    RunServices();
    detail::Scheduler::RunFramePhase();
    SceneOps::RunLateUpdate();
    SceneOps::RunDeferredDestroy();
    try {
        willRenderCanvases().Invoke();
    } catch (const std::exception& e) {
        Log::Exception("Canvas update", e);
    }

    // Comes after the last hooks and canvas handlers of the frame, so none of them is still
    // running in an object whose memory goes here.
    rt.graveyard.clear();
    SceneOps::CompactBehaviours();
    rt.inStep = false;
}

void Player::Run(float targetFrameRate, const std::atomic<bool>& stop) {
    using clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<clock::duration>(
        std::chrono::duration<double>(1.0 / (targetFrameRate > 0 ? targetFrameRate : 60.0f)));
    auto last = clock::now();
    auto next = last;
    while (!stop.load()) {
        auto now = clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        Step(dt);
        // Deadlines advance by a constant amount instead of being counted from the wake-up, so
        // oversleeping once shortens the next wait and the average rate holds.
        next += frame;
        now = clock::now();
        if (next > now) std::this_thread::sleep_until(next);
        else next = now; // fell behind: do not try to catch up with a burst of frames
    }
}

void Player::SetFocus(bool focused) {
    // Set before the hooks run, so focused() already gives the new value inside
    // OnApplicationFocus.
    RT().focused = focused;
    SceneOps::RunFocus(focused);
}

bool Player::focused() { return RT().focused; }

Event<>& Player::willRenderCanvases() {
    static Event<> e;
    return e;
}

void Player::Reset() {
    for (const auto& s : Services())
        if (s.reset) s.reset();
    auto& rt = RT();
    rt.inStep = false;
    MainThread::MarkCurrent();
    SceneOps::Clear();
    detail::Scheduler::Clear();
    rt.graveyard.clear();
    rt.time = rt.unscaledTime = rt.fixedTime = rt.fixedUnscaledTime = 0;
    rt.deltaTime = rt.unscaledDeltaTime = 0;
    rt.timeScale = 1;
    rt.fixedAccumulator = 0;
    rt.frameCount = 0;
    rt.inFixedStep = false;
    rt.focused = true;
    rt.sceneName.clear();
}

// ---- Time ----

float Time::deltaTime() { return RT().inFixedStep ? Player::kFixedDeltaTime : RT().deltaTime; }
float Time::unscaledDeltaTime() {
    auto& rt = RT();
    return rt.inFixedStep ? static_cast<float>(Player::kFixedDeltaTime / rt.timeScale) : rt.unscaledDeltaTime;
}
float Time::fixedDeltaTime() { return Player::kFixedDeltaTime; }
float Time::fixedUnscaledDeltaTime() {
    auto& rt = RT();
    return rt.timeScale > 0 ? static_cast<float>(Player::kFixedDeltaTime / rt.timeScale) : Player::kFixedDeltaTime;
}
float Time::time() { return static_cast<float>(timeAsDouble()); }
// During FixedUpdate rt.time already stands at the end of the frame, while fixedTime moves one
// step at a time.
double Time::timeAsDouble() { return RT().inFixedStep ? RT().fixedTime : RT().time; }
float Time::unscaledTime() { return static_cast<float>(RT().unscaledTime); }
double Time::unscaledTimeAsDouble() { return RT().unscaledTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(RT().unscaledTime); }
float Time::timeScale() { return RT().timeScale; }
void Time::set_timeScale(float scale) {
    // The negated test rejects NaN along with negative values; the previous scale then stays in
    // force.
    if (!(scale >= 0) || !std::isfinite(scale)) {
        Log::Error("Time.timeScale must be a finite value of 0 or more");
        return;
    }
    RT().timeScale = scale;
}
std::int32_t Time::frameCount() { return RT().frameCount; }
bool Time::inFixedTimeStep() { return RT().inFixedStep; }

// ---- SceneManager ----

namespace {
std::vector<Ref<GameObject>> Roots(bool kept) {
    std::vector<Ref<GameObject>> out;
    for (Transform* t : RT().roots)
        if (SceneOps::Kept(t->owner()) == kept) out.emplace_back(t->owner());
    return out;
}
} // namespace

std::vector<Ref<GameObject>> SceneManager::GetRootGameObjects() { return Roots(false); }
std::vector<Ref<GameObject>> SceneManager::GetKeptRootGameObjects() { return Roots(true); }

void SceneManager::ReplaceScene(const std::string& name) {
    // Roots returns a separate list, so destroying objects cannot disturb this loop. A root
    // already destroyed by an earlier hook is just a dead Ref here.
    for (auto& r : Roots(false)) Object::DestroyImmediate(r);
    RT().sceneName = name;
    // The name is stored first, so handlers that read activeSceneName see the new scene.
    sceneLoaded().Invoke(name);
}

const std::string& SceneManager::activeSceneName() { return RT().sceneName; }

Event<const std::string&>& SceneManager::sceneLoaded() {
    static Event<const std::string&> e;
    return e;
}

} // namespace engine
