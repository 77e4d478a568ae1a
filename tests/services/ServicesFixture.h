#pragma once
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Player.h"
#include "engine/platform/Device.h"
#include "engine/platform/TestHost.h"
#include "data/config/AppConfig.h"
#include "services/HostMessage.h"
#include "services/SDKUtlis.h"
#include "services/VelkSdk.h"

#include <gtest/gtest.h>

#include <utility>

namespace svctest {

using Message = std::pair<int, std::string>;

// Every numbered message the game sent to the host, in order.
inline std::vector<Message> Messages(const engine::TestHost& host) {
    std::vector<Message> out;
    for (const auto& c : host.CallsTo(game::HostProtocol::SEND_METHOD))
        out.emplace_back(std::get<std::int32_t>(c.args.at(0)), std::get<std::string>(c.args.at(1)));
    return out;
}

// An Android device with a test host and an empty scene (so a fresh facade, bridge and timers);
// the switch is on unless a test turns it off.
struct ServicesFixture : ::testing::Test {
    std::shared_ptr<engine::TestHost> host;
    engine::RuntimePlatform platformBefore = engine::Device::Platform();

    void SetUp() override {
        engine::MainThread::Drain();
        engine::Player::Reset();
        host = engine::TestHost::Install();
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        engine::Device::BeginFrame(); // no back-key press left over
        game::AppConfig::SDK_ON = true;
        game::VelkSdk::OnVideoRewardSuccessEvent().Clear();
        game::SDKUtlis::_bannerStates().clear();
        game::SDKUtlis::_nativeStates().clear();
    }
    void TearDown() override {
        engine::Player::Reset();
        game::VelkSdk::OnVideoRewardSuccessEvent().Clear();
        game::AppConfig::SDK_ON = true;
        engine::Device::SetPlatform(platformBefore);
        engine::HostBridge::Install(nullptr);
        engine::MainThread::Drain();
    }
    // Delivers a host message the way the host does and runs the main-thread queue.
    void HostSends(const std::string& text) {
        host->Send(game::HostProtocol::RECEIVER_OBJECT, game::HostProtocol::RECEIVER_METHOD, text);
        engine::MainThread::Drain();
    }
    // Fresh facade after a change of switch or platform: the old one's object (and with it its
    // adapter and listener object) is destroyed first.
    engine::Ref<game::VelkSdk> Rebuild() {
        if (game::VelkSdk::HasInstance()) engine::Object::DestroyImmediate(game::VelkSdk::Instance()->gameObject());
        return game::VelkSdk::Instance();
    }
};

} // namespace svctest
