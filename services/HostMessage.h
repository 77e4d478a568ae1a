#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace game {

// Numbers of the messages the game sends to the host activity.
struct SendAndroid {
    static constexpr std::int32_t InitSDK = 0;
    static constexpr std::int32_t Login = 1;
    static constexpr std::int32_t ShowInterVideo = 3;
    static constexpr std::int32_t BannerAD = 4;
    static constexpr std::int32_t ShowRewardedVideo = 5;
    static constexpr std::int32_t Exit = 8;
    static constexpr std::int32_t ShowSplash = 11;
    static constexpr std::int32_t queryGameData = 12;
    static constexpr std::int32_t OpenMoment = 13;
    static constexpr std::int32_t HideBanner = 14;
    static constexpr std::int32_t getBigNativeFlag = 15;
    static constexpr std::int32_t hideBigNative = 16;
    static constexpr std::int32_t checkBigNative = 17;
    static constexpr std::int32_t OpenMoreGame = 18;
    static constexpr std::int32_t showBigNative = 19;
    static constexpr std::int32_t reqeustChannelValue = 20;
    static constexpr std::int32_t reportPointEvent = 21;
    static constexpr std::int32_t getNavigatePasterFlag = 22;
    static constexpr std::int32_t showNavigatePaster = 23;
    static constexpr std::int32_t hideNavigatePaster = 24;
    static constexpr std::int32_t openProtocol = 25;
    static constexpr std::int32_t phoneVibrate = 26;
};

// Types of the messages the host sends to the game.
struct FromAndroid {
    static constexpr std::int32_t InitSDKSuccessful = 0;
    static constexpr std::int32_t InitSDKFail = 1;
    static constexpr std::int32_t LoginSuccess = 2;
    static constexpr std::int32_t LoginFail = 3;
    static constexpr std::int32_t Exit = 4;
    static constexpr std::int32_t onResult = 7;
    static constexpr std::int32_t onResourceResult = 8;
};

// Host activity methods and the receiving scene object of the protocol.
struct HostProtocol {
    static constexpr const char* SEND_METHOD = "ReciveMessageFromGame";
    static constexpr const char* GET_INTERS_FLAG = "getIntersFlag";
    static constexpr const char* GET_VIDEO_FLAG = "getVideoFlag";
    static constexpr const char* GET_BIG_NATIVE_FLAG = "getBigNativeFlag";
    static constexpr const char* IS_SUPPORT_EXIT = "isSupportExit";
    static constexpr const char* REQUEST_CHANNEL_VALUE = "reqeustChannelValue";
    static constexpr const char* RECEIVER_OBJECT = "TevoReceive";
    static constexpr const char* RECEIVER_METHOD = "recieveMessageFromAndroid";
};

// One incoming message: {"type": <number or numeric text>, "msg": <any>}.
struct HostMessage {
    std::int32_t type = 0;
    std::string msg;
};

// Parses an incoming message. Returns nothing and sets `error` when the text is not a JSON
// object with both members or when the type is not a 32-bit integer.
std::optional<HostMessage> ParseHostMessage(const std::string& data, std::string* error = nullptr);

} // namespace game
