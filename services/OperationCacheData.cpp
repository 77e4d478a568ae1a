#include "services/OperationCacheData.h"

#include "engine/core/Log.h"
#include "services/VelkSdk.h"

namespace game {

void OperationCacheData::Init() {
    LastInterShowTime = Now();
    auto& event = VelkSdk::OnVideoRewardSuccessEvent();
    if (_rewardToken) event.Remove(_rewardToken); // subscribed once
    _rewardToken = event.Add([this] { LastInterShowTime = Now(); });
}

OperationCacheData::~OperationCacheData() {
    if (_rewardToken) VelkSdk::OnVideoRewardSuccessEvent().Remove(_rewardToken);
}

void OperationCacheData::UseFrameClock(TimerManager* timer, std::function<float()> scaledTime) {
    _timer = timer;
    _scaledTime = std::move(scaledTime);
    // Re-subscribe in case the reward event was cleared since creation.
    Init();
}

WaitHandle OperationCacheData::ShowInter(IntersSceneName scene, float delay) {
    if (delay > 0 && !_timer) {
        engine::Log::Warning("Delayed interstitial dropped: no frame clock");
        auto done = std::make_shared<WaitTimeActionInstance>(nullptr, delay, WaitType::Update);
        done->IsComplete = true;
        return done;
    }
    if (!_timer) {
        ShowInter(scene);
        auto done = std::make_shared<WaitTimeActionInstance>(nullptr, delay, WaitType::Update);
        done->IsComplete = true;
        return done;
    }
    return _timer->WaitUpdateTimeToDo(delay, [this, scene] { ShowInter(scene); });
}

void OperationCacheData::ShowInter(IntersSceneName scene) {
    auto* sdk = VelkSdk::Instance();
    if (!sdk->HasInters()) return;
    LastInterShowTime = Now();
    sdk->ShowInters(scene);
}

} // namespace game
