/*
 * Runs the start-up steps one after another and publishes the outcome through a single stored
 * task. Launch sets the flag and stores the task before Run starts, and Run completes that task
 * with success or with the first exception. The steps are replaceable functions held in a static,
 * read when Run begins.
 */
#include "launch/BrumelFramework.h"

#include "launch/LoadingScene.h"

#include "data/settings/LanguageManager.h"
#include "data/tables/TableTool.h"
#include "engine/core/Log.h"
#include "framework/core/EventCenter.h"
#include "framework/core/ObjectDataBase.h"
#include "framework/ui/BasePanel.h"
#include "framework/ui/UIManager.h"

#include <exception>

namespace game {

engine::Task<>& BrumelFramework::LaunchTask() {
    static auto* task = new engine::Task<>(); // never destroyed: handed out for the whole process
    return *task;
}

BrumelFramework::Steps& BrumelFramework::LaunchSteps() {
    static auto* steps = new Steps(DefaultSteps());
    return *steps;
}

BrumelFramework::Steps BrumelFramework::DefaultSteps() {
    Steps s;
    s.BuildTables = [] { return TableTool::Build(); };
    s.BuildEventCenter = [] { EventCenter::Instance()->Build(); };
    s.BuildLanguage = [] {
        LanguageManager::Instance().Build();
        // The screens hear language changes through the framework's relay.
        static bool relayed = false;
        // The flag is a function static that ResetForTests does not clear, so launching again in
        // the same process adds no second handler. Without it one language change would invoke the
        // relay twice.
        if (!relayed) {
            relayed = true;
            LanguageManager::OnLanguageChanged.Add([] { BasePanel::LanguageChanged().Invoke(); });
        }
    };
    s.BuildSprites = [] { return DynamicSprites::Build(); };
    s.BuildTextures = [] { return DynamicTextures::Build(); };
    s.InitializeUI = [] { return UIManager::Instance()->Initialize(nullptr); };
    return s;
}

void BrumelFramework::ResetForTests() {
    _isLaunch = false;
    LaunchTask() = engine::Task<>();
    LaunchSteps() = DefaultSteps();
}

engine::Task<> BrumelFramework::Launch() {
    if (_isLaunch) return LaunchTask();
    _isLaunch = true;
    // The loading scene's component, for scene changes through the scene manager.
    LoadingScene::Register();
    engine::TaskCompletionSource<> done;
    // Stored before anything runs, so a call made from inside a step already gets this task.
    LaunchTask() = done.Task();
    // Run reports its failures through `done`, so nothing is lost by not awaiting its own task
    // here.
    Run(done).Forget();
    return LaunchTask();
}

engine::Task<> BrumelFramework::Run(engine::TaskCompletionSource<> done) {
    try {
        // Works on a copy, so the functions stay alive across the awaits even if LaunchSteps() is
        // reassigned meanwhile.
        Steps steps = LaunchSteps();
        co_await steps.BuildTables();
        engine::Log::Info("Table initialize completed!");
        engine::Log::Info("Framework be launching...");
        steps.BuildEventCenter();
        engine::Log::Info("EventCenter initialize done");
        steps.BuildLanguage();
        engine::Log::Info("LanguageManager initialize done");
        co_await steps.BuildSprites();
        co_await steps.BuildTextures();
        co_await steps.InitializeUI();
        engine::Log::Info("UIManager initialize done");
        engine::Log::Info("Framework completed!");
    } catch (...) {
        // Catches failures of plain and awaited steps alike. The remaining steps are skipped, and
        // whoever awaits the launch task gets this exception.
        done.SetException(std::current_exception());
        co_return;
    }
    done.SetResult();
}

} // namespace game
