#pragma once
#include "engine/core/Event.h"

#include <atomic>

namespace engine {

// The player loop. Each frame: advance the clock; Start for new behaviours; 0..n fixed steps
// (FixedUpdate) of 0.02 s scheduled from scaled time, at most 1/3 s caught up per frame and none
// while the time scale is 0; Start for behaviours added meanwhile; Update; the main-thread queue
// and task resumption; LateUpdate; deferred destruction. Main thread only.
class Player {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr double kMaximumCatchUp = 1.0 / 3.0;

    // Runs exactly one frame of `dt` unscaled seconds on the virtual clock.
    static void Step(float dt);
    // Runs frames in real time at about `targetFrameRate` until `stop` becomes true.
    static void Run(float targetFrameRate, const std::atomic<bool>& stop);
    // Delivers an application focus change to every active behaviour.
    static void SetFocus(bool focused);
    static bool focused();
    // Destroys every object (hooks run), drops all pending tasks and resets the clock. Tests
    // call it between cases.
    static void Reset();

    // An engine service driven by the loop (the tween manager): `update` runs every frame right
    // after Update, `reset` at the start of Reset. Registering the same pair twice does nothing.
    static void RegisterService(void (*update)(), void (*reset)());
    // Raised at the end of every frame, after deferred destruction and before rendering: the
    // UI's canvas, colour-fade and layout pass hangs here. Handlers stay across Reset.
    static Event<>& willRenderCanvases();
};

} // namespace engine
