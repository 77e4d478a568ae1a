/*
 * Finds the host's player class and current activity at construction for later calls by method
 * name. Without a player class, CurrentActivity stays null, which the call templates check.
 */
#include "services/AndroidSdk.h"

#include "engine/core/Log.h"

namespace game {

AndroidSdk::AndroidSdk(bool isEnable) : IsEnable(isEnable) {
    if (!IsEnable) return;
    PlayerClass = engine::HostBridge::Current().FindClass(engine::HostBridge::PLAYER_CLASS);
    if (PlayerClass) CurrentActivity = PlayerClass->GetStaticObject(engine::HostBridge::CURRENT_ACTIVITY);
    engine::Log::Info("@@##PVQAndroidSdkInstance创建成功");
}

void AndroidSdk::DebugLog(const std::string& text) {
    if (IsEnable) engine::Log::Info("@@##pvqsdk:" + text);
}

} // namespace game
