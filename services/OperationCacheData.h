#pragma once
#include "framework/core/Singleton.h"
#include "framework/core/TimerManager.h"
#include "services/SdkTypes.h"

#include <functional>

namespace game {

// Shows interstitials at once or after a delay on the frame clock that the caller can cancel.
// There is no cool-down and no frequency cap.
class OperationCacheData : public Singleton<OperationCacheData> {
public:
    // Scaled game seconds since start when the last interstitial was shown or the last rewarded
    // video succeeded (or the singleton was created).
    float LastInterShowTime = 0;

    // Shows an interstitial for `scene` after `delay` seconds of scaled frame time (so the wait
    // stands still while the game is paused). A delay of 0 or less shows it before returning.
    // The caller clears the returned handle when its screen closes first.
    WaitHandle ShowInter(IntersSceneName scene, float delay);
    // Shows an interstitial when the host reports one ready and records the time.
    void ShowInter(IntersSceneName scene);
    bool CanShowInter() const { return true; }

    // The frame clock whose scaled update list runs the delayed shows, and the scaled game time.
    // The game's start-up wires the framework's frame clock; tests wire their own.
    void UseFrameClock(TimerManager* timer, std::function<float()> scaledTime);

    ~OperationCacheData() override;

protected:
    void Init() override;

private:
    friend class Singleton<OperationCacheData>;
    OperationCacheData() = default;
    float Now() const { return _scaledTime ? _scaledTime() : 0.0f; }

    TimerManager* _timer = nullptr;
    std::function<float()> _scaledTime;
    std::uint64_t _rewardToken = 0;
};

} // namespace game
