#pragma once
#include "engine/platform/HostBridge.h"
#include "services/HostMessage.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

// Receives rewarded-video results.
class ADListener {
public:
    virtual ~ADListener() = default;
    virtual void RewardVideo(const std::string& code) = 0;
};

// Receives SDK initialisation and login results.
class LoginListener {
public:
    virtual ~LoginListener() = default;
    virtual void InitSDKSuccessful() = 0;
    virtual void InitSDKFail() = 0;
    virtual void LoginSuccess() = 0;
    virtual void LoginFail() = 0;
};

// Receives resource-query results.
class QueryGameDataListener {
public:
    virtual ~QueryGameDataListener() = default;
    virtual void onResourceResult(const std::string& msg) = 0;
};

// The bridge to the host activity: numbered messages and direct queries out, JSON messages in.
// Every outgoing call looks the host activity up anew; without a host nothing is sent and every
// query answers false or absent.
class TevoReceive {
public:
    static TevoReceive* GetInstance();

    // Listeners are not owned; an owner clears its slot before it goes away.
    ADListener* adListener = nullptr;
    LoginListener* loginListener = nullptr;
    game::QueryGameDataListener* QueryGameDataListener = nullptr;

    void initADListener(ADListener* listener) { adListener = listener; }
    void initLoginListener(LoginListener* listener) { loginListener = listener; }
    void initQueryGameDataListener(game::QueryGameDataListener* listener) { QueryGameDataListener = listener; }

    void SendMessageToAndroid(std::int32_t Type, const std::string& msg);

    void Login();
    void ShowInters();
    void ShowBanner(const std::string& msg);
    void ShowReward();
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

    TevoReceive();
    ~TevoReceive();
    TevoReceive(const TevoReceive&) = delete;
    TevoReceive& operator=(const TevoReceive&) = delete;

private:
    bool Query(const char* method);
    engine::HostMessages::Token receiverToken_ = 0;
};

} // namespace game
