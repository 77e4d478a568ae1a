/*
 * Runs queued tasks one at a time and loads scenes behind a smoothed progress value. For a
 * SceneLoader the order is BindScene, which begins the load with activation held, then
 * StartLoading, which lets Update advance the stages, and ShowScene to release activation.
 * SceneManager either records the next scene's name and loads the loading scene, or creates a
 * loader that is bound and started directly.
 */
#include "framework/core/SceneLoading.h"

#include "engine/assets/PackagedAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

#include <limits>

namespace game {

namespace {
engine::Task<bool> WaitQueue(LoadingTask* self) {
    while (!self->TaskQueue.empty()) {
        // Copied and popped before the await, so a Clear meanwhile cannot remove the task being
        // waited for, and a failed task is not examined again by a later call.
        engine::Task<ResultState> t = self->TaskQueue.front();
        self->TaskQueue.pop_front();
        ResultState r = co_await t;
        if (r == ResultState::Fail) co_return false;
    }
    co_return true;
}

engine::Task<> RunQueue(TaskQueue* self, std::shared_ptr<ProgressChangedArg> arg, ProgressChangedDelegate handle) {
    std::int32_t done = 0;
    while (!self->Queue.empty()) {
        // The local copy keeps the factory and its captures alive until its task completes. If the
        // task faults, the run ends with the later factories still queued.
        auto factory = self->Queue.front();
        self->Queue.pop_front();
        co_await factory();
        ++done;
        // With four tasks counted at the start, Percent gives 0.5 after the second.
        arg->UpdateProgress(done);
        if (handle) handle(*self, *arg);
    }
}
} // namespace

engine::Task<bool> LoadingTask::WaitingResult() { return WaitQueue(this); }

engine::Task<> TaskQueue::Start(ProgressChangedDelegate progressChangedHandle) {
    // The total is taken here, before the run starts emptying the queue.
    _arg = std::make_shared<ProgressChangedArg>(static_cast<std::int32_t>(Queue.size()));
    return RunQueue(this, _arg, std::move(progressChangedHandle));
}

// ---- SceneLoader ----

void SceneLoader::BindScene(const std::string& nextSceneName) {
    _curProcess = 0;
    _aimProcess = 0;
    _stage = Stage::One;
    _asyncOperation = SceneManager::Instance().LoadSceneAsync(nextSceneName);
    _asyncOperation.set_allowSceneActivation(false);
    _hasOperation = true;
    IsLoadDone = false;
}

void SceneLoader::StartLoading(std::function<void()> completed) {
    if (!_hasOperation) {
        engine::Log::Error("加载的场景为NULL,检查是否未绑定场景索引。请调用BingScene函数");
        return;
    }
    _completed = std::move(completed);
    _isInit = true;
}

// Static and given a Ref instead of `this`, because the loader may be destroyed during the delay;
// the Ref then tests false and nothing is touched.
engine::Task<> SceneLoader::AllowLater(engine::Ref<SceneLoader> self, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (!self) co_return;
    self->_asyncOperation.set_allowSceneActivation(true);
}

void SceneLoader::ShowScene(float delay) {
    _showTask = AllowLater(engine::Ref<SceneLoader>(this), delay);
    _showTask.Forget();
}

void SceneLoader::Update() {
    if (!_isInit) return;
    const float dt = engine::Time::deltaTime();
    const float inf = std::numeric_limits<float>::infinity();
    switch (_stage) {
    case Stage::One:
        _curProcess = engine::Mathf::SmoothDamp(_curProcess, _aimProcess, _proVelocity, _smoothTime, inf, dt);
        _aimProcess = _asyncOperation.progress();
        // This tests the real progress, not the smoothed value, which may still lag well behind.
        if (_aimProcess >= 0.9f) _stage = Stage::Two;
        break;
    case Stage::Two:
        // The target lies beyond 1 because SmoothDamp slows down as it nears its target; aiming at
        // 1.1 lets the value cross 1.0 without a long crawl.
        _curProcess = engine::Mathf::SmoothDamp(_curProcess, 1.1f, _proVelocity, _smoothTime, inf, dt);
        if (_curProcess >= 1.0f) {
            // Set exactly, so the equality test in stage Three holds on the next update.
            _curProcess = 1.0f;
            _stage = Stage::Three;
        }
        break;
    case Stage::Three:
        if (_curProcess == 1.0f) {
            IsLoadDone = true;
            _stage = Stage::Complete;
            // Moved out and cleared before the call, so a callback that starts another load can
            // store its own completion without losing it.
            auto done = std::move(_completed);
            _completed = nullptr;
            if (done) done();
        }
        break;
    case Stage::Complete:
        break;
    }
}

// ---- SceneManager ----

std::recursive_mutex& SceneManager::_lyLock() {
    static std::recursive_mutex m;
    return m;
}

SceneManager& SceneManager::Instance() {
    std::lock_guard lock(_lyLock());
    static SceneManager instance;
    return instance;
}

std::string& SceneManager::NextScene() {
    static std::string next;
    return next;
}

std::function<void()>& SceneManager::CloseAllUI() {
    static std::function<void()> f;
    return f;
}

void SceneManager::LoadSceneBySceneName(const std::string& strNextScene, bool closeAllUI) {
    // The function is empty until one is assigned, so it is tested before the call.
    if (closeAllUI && CloseAllUI()) CloseAllUI()();
    // Stored before the load begins, so the name is already there when the loading scene looks for
    // it.
    NextScene() = strNextScene;
    engine::PackagedAssets::LoadSceneByNameAsync(SceneNames::Loading);
}

// The returned loader is already running without a completion callback. The caller still has to
// call ShowScene to let the scene activate.
engine::Ref<SceneLoader> SceneManager::LoadSceneWithOutLoadingScene(const std::string& sceneName) {
    auto loader = CreateSceneLoader();
    loader->BindScene(sceneName);
    loader->StartLoading(nullptr);
    return loader;
}

engine::AsyncOperation SceneManager::LoadSceneAsync(const std::string& nextSceneName) {
    return engine::PackagedAssets::LoadSceneByNameAsync(nextSceneName);
}

engine::Ref<SceneLoader> SceneManager::CreateSceneLoader() {
    auto go = engine::GameObject::Create("SceneLoader");
    return go->AddComponent<SceneLoader>();
}

} // namespace game
