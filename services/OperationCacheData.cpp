/*
 * Shows interstitials through the SDK singleton and keeps the time of the last ad. Init subscribes
 * to the reward event and OnDestroy unsubscribes.
 */
#include "services/OperationCacheData.h"

#include "engine/core/Time.h"
#include "services/VelkSdk.h"

namespace game {

void OperationCacheData::Init() {
    engine::Object::DontDestroyOnLoad(gameObject());
    ResetTime();
    auto& event = VelkSdk::OnVideoRewardSuccessEvent();
    if (_rewardToken) event.Remove(_rewardToken); // subscribed once
    _rewardToken = event.Add([this] { ResetTime(); });
}

void OperationCacheData::OnDestroy() {
    // The handler captures a raw `this`, so it must be removed before the component goes away.
    if (_rewardToken) VelkSdk::OnVideoRewardSuccessEvent().Remove(_rewardToken);
    _rewardToken = 0;
}

void OperationCacheData::ResetTime() { LastInterShowTime = engine::Time::time(); }

WaitHandle OperationCacheData::ShowInter(IntersSceneName scene, float delay) {
    engine::Ref<OperationCacheData> self(this);
    return TimerManager::Instance()->WaitUpdateTimeToDo(delay, [self, scene] {
        if (self) self->ShowInter(scene);
    });
}

void OperationCacheData::ShowInter(IntersSceneName scene) {
    auto sdk = VelkSdk::Instance();
    // When no ad is ready, the recorded time stays unchanged.
    if (!sdk->HasInters()) return;
    ResetTime();
    sdk->ShowInters(scene);
}

} // namespace game
