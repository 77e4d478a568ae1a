#pragma once
#include "engine/core/GameObject.h"
#include "engine/platform/HostBridge.h"
#include "services/HostMessage.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

// Receives rewarded-video results.
class ADListener : public engine::Behaviour {
public:
    virtual void RewardVideo(const std::string& code) = 0;
};

// Receives SDK initialisation and login results.
class LoginListener : public engine::Behaviour {
public:
    virtual void InitSDKSuccessful() = 0;
    virtual void InitSDKFail() = 0;
    virtual void LoginSuccess() = 0;
    virtual void LoginFail() = 0;
};

// Receives resource-query results.
class QueryGameDataListener : public engine::Behaviour {
public:
    virtual void onResourceResult(const std::string& msg) = 0;
};

// The bridge to the host activity: numbered messages and direct queries out, JSON messages in.
// A component on the scene object "TevoReceive", kept across scene loads; the host delivers its
// messages to that object's recieveMessageFromAndroid on the main thread. Every outgoing call
// looks the host activity up anew; without a host nothing is sent and every query answers false
// or absent.
class TevoReceive : public engine::Behaviour {
public:
    using SendAndroid = game::SendAndroid;
    using FromAndroid = game::FromAndroid;

    // The bridge, created on first call on a new scene object kept across scene loads.
    static engine::Ref<TevoReceive> GetInstance();
    // The stored bridge (empty before the first GetInstance or once its object is destroyed).
    static engine::Ref<TevoReceive>& instance();

    // Listener slots; a listener whose object is destroyed tests absent.
    engine::Ref<ADListener> adListener;
    engine::Ref<LoginListener> loginListener;
    engine::Ref<game::QueryGameDataListener> QueryGameDataListener;

    void initADListener(engine::Ref<ADListener> listener) { adListener = std::move(listener); }
    void initLoginListener(engine::Ref<LoginListener> listener) { loginListener = std::move(listener); }
    void initQueryGameDataListener(engine::Ref<game::QueryGameDataListener> listener) {
        QueryGameDataListener = std::move(listener);
    }

    void SendMessageToAndroid(std::int32_t Type, const std::string& msg);

    void Login();
    void ShowInters();
    void ShowBanner(const std::string& msg);
    // Sends the rewarded-video request only when the host reports a video ready; true when sent.
    bool ShowReward();
    void Exit();
    void ShowSplash();
    void queryGameData(const std::string& Url);
    void Openforum();
    void HideBanner();
    void hideBigNative();
    void checkBigNative();
    void OpenMoreGame();
    void showBigNative();
    void reportPointEvent(const std::string& msg);
    void openProtocol();
    void phoneVibrate(std::int32_t time);

    bool getIntersFlag();
    bool getVideoFlag();
    bool getBigNativeFlag();
    bool isSupportExit();
    std::optional<std::string> getChannelName();

    // Delivery from the host. A text that is not a well-formed message is logged and dropped.
    void recieveMessageFromAndroid(const std::string& data);
    void Dowork(std::int32_t Type, const std::string& msg);

protected:
    // Renames the object to "TevoReceive", keeps it across scene loads and starts receiving the
    // host's messages (so an instance placed in a scene by hand works alike).
    void Awake() override;
    void OnDestroy() override;

private:
    bool Query(const char* method);
    engine::HostMessages::Token receiverToken_ = 0;
};

} // namespace game
