#pragma once
// The framework's entry: brings up the design tables, the event bus, the interface texts, the
// sprite and texture databases and the whole UI, once per process.
#include "engine/core/Task.h"

#include <functional>

namespace game {

class BrumelFramework {
public:
    // The first call runs the launch and every call (during it or after it) is handed that same
    // task: a caller made while it runs waits for it, and a caller after a failed launch receives
    // its failure. A failed launch is not retried.
    static engine::Task<> Launch();

    // The launch's steps, in order. By default they call the real managers; tests may replace
    // any of them before the first Launch.
    struct Steps {
        std::function<engine::Task<>()> BuildTables;    // design tables
        std::function<void()> BuildEventCenter;         // event bus with its global commands
        std::function<void()> BuildLanguage;            // interface texts
        std::function<engine::Task<>()> BuildSprites;   // sprite database
        std::function<engine::Task<>()> BuildTextures;  // texture database
        std::function<engine::Task<>()> InitializeUI;   // canvases, pools and screens
    };
    static Steps& LaunchSteps();
    static Steps DefaultSteps();

    static bool IsLaunch() { return _isLaunch; }
    // Back to "not launched" with the default steps (tests only).
    static void ResetForTests();

private:
    static engine::Task<> Run(engine::TaskCompletionSource<> done);
    static inline bool _isLaunch = false;
    static engine::Task<>& LaunchTask();
};

} // namespace game
