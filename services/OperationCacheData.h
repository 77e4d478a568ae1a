#pragma once
#include "framework/core/MonoSingleton.h"
#include "framework/core/TimerManager.h"
#include "services/SdkTypes.h"

#include <cstdint>

namespace game {

// Shows interstitials at once or after a delay on the frame clock that the caller can cancel.
// There is no cool-down and no frequency cap. A singleton component kept across scene loads.
class OperationCacheData : public MonoSingleton<OperationCacheData> {
public:
    static constexpr const char* ClassName = "OperationCacheData";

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

protected:
    void Init() override;
    void OnDestroy() override;

private:
    void ResetTime();
    std::uint64_t _rewardToken = 0;
};

} // namespace game
