#pragma once
// Load results, queues of load tasks, the scene names and a small scene-loading facility.
#include "engine/assets/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "framework/core/Interfaces.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace game {

enum class ResultState : std::int32_t { None = 0, Success = 1, Fail = 2 };

// Running load tasks whose results are examined in queue order.
class LoadingTask {
public:
    std::deque<engine::Task<ResultState>> TaskQueue;
    void AddTask(engine::Task<ResultState> task) { TaskQueue.push_back(std::move(task)); }
    // The removed tasks keep running; their results are no longer examined.
    void Clear() { TaskQueue.clear(); }
    // False at the first Fail in queue order (the tasks behind it stay queued); true when the
    // queue runs empty. A faulted task faults the result.
    engine::Task<bool> WaitingResult();
};

class ProgressChangedArg {
public:
    explicit ProgressChangedArg(std::int32_t taskCount) : TaskCount(taskCount) {}
    std::int32_t TaskCount = 0;
    std::int32_t DoneCount = 0;
    float Percent() const {
        if (TaskCount <= 0) return 0.0f;
        if (DoneCount == TaskCount) return 1.0f;
        return static_cast<float>(DoneCount) / static_cast<float>(TaskCount);
    }
    void UpdateProgress(std::int32_t doneCount) { DoneCount = doneCount; }
    void UpdateProgress(std::int32_t doneCount, std::int32_t totalCount) {
        DoneCount = doneCount;
        TaskCount = totalCount;
    }
};

class TaskQueue;
using ProgressChangedDelegate = std::function<void(TaskQueue& sender, ProgressChangedArg& arg)>;

// Starts task factories strictly one after another and reports progress.
class TaskQueue : public IDispose {
public:
    std::deque<std::function<engine::Task<>()>> Queue;
    void Prepare(const std::vector<std::function<engine::Task<>()>>& factories) {
        for (auto& f : factories) Queue.push_back(f);
    }
    // The queue must outlive the run.
    engine::Task<> Start(ProgressChangedDelegate progressChangedHandle);
    void Dispose() override { Queue.clear(); }
    const std::shared_ptr<ProgressChangedArg>& arg() const { return _arg; }

private:
    std::shared_ptr<ProgressChangedArg> _arg;
};

struct SceneNames {
    static constexpr const char* FirstIn = "FirstIn";
    static constexpr const char* Loading = "Loading";
    static constexpr const char* DemoWorld = "DemoWorld";
    static constexpr const char* DemoWorld2 = "DemoWorld2";
    static constexpr const char* Game = "Game";
    static constexpr const char* Main = "Main";
    // The scene file extension of the packaged scenes.
    static constexpr const char* SceneExtension = ".scene";
    static constexpr const char* AddressableMainScene = "Assets/Scenes/Main.scene";
    static constexpr const char* AddressableGameScene = "Assets/Scenes/Game.scene";
};

// One load with a smoothed progress and activation held until ShowScene.
class SceneLoader : public engine::Behaviour {
public:
    enum class Stage { One = 0, Two = 1, Three = 2, Complete = 3 };

    bool IsLoadDone = false;
    const engine::AsyncOperation* LoadOperation() const { return _hasOperation ? &_asyncOperation : nullptr; }
    float CurProcess() const { return _curProcess; }
    bool IsLoadComplete() const { return _stage == Stage::Complete; }
    Stage stage() const { return _stage; }

    void BindScene(const std::string& nextSceneName);
    // Logs an error and stays idle when no scene is bound.
    void StartLoading(std::function<void()> completed);
    // Allows activation after `delay` seconds of scaled time.
    void ShowScene(float delay);

protected:
    void Update() override;

private:
    static engine::Task<> AllowLater(engine::Ref<SceneLoader> self, float delay);
    engine::AsyncOperation _asyncOperation;
    bool _hasOperation = false;
    float _curProcess = 0.0f;
    float _aimProcess = 0.0f;
    Stage _stage = Stage::One;
    float _smoothTime = 1.0f;
    float _proVelocity = 0.0f;
    bool _isInit = false;
    std::function<void()> _completed;
    engine::Task<> _showTask;
};

// The scene manager facility (lazily created, lives for the process).
class SceneManager {
public:
    static SceneManager& Instance();
    static std::string& NextScene();
    // Closes every screen when asked; set by the UI layer at start-up.
    static std::function<void()>& CloseAllUI();

    // Closes all screens when asked, stores the next scene and loads "Loading" at once.
    void LoadSceneBySceneName(const std::string& strNextScene, bool closeAllUI);
    engine::Ref<SceneLoader> LoadSceneWithOutLoadingScene(const std::string& sceneName);
    void SetNextScene(const std::string& sceneName) { NextScene() = sceneName; }
    engine::AsyncOperation LoadSceneAsync(const std::string& nextSceneName);
    engine::Ref<SceneLoader> CreateSceneLoader();

private:
    SceneManager() = default;
    static std::recursive_mutex& _lyLock();
};

} // namespace game
