/*
 * Carries numbered messages to the host activity and hands the host's replies to the listeners
 * registered with the bridge. Outgoing operations funnel into SendMessageToAndroid, while yes/no
 * questions go through Query and get their answer at once. Incoming text runs the other way: the
 * callback registered in Awake passes it to recieveMessageFromAndroid, which parses it and lets
 * Dowork pick a listener by message type. Results of requests such as a rewarded video therefore
 * arrive later, as separate messages and not as return values. Registration with the host lasts
 * from Awake to OnDestroy.
 */
#include "services/TevoReceive.h"

#include "engine/core/Log.h"


namespace game {
namespace {
// A std::string and not a bare literal, so that "Login" + SDK_BANNER below is string
// concatenation; two literals cannot be added.
const std::string SDK_BANNER = "==========KVTSDK==========";
} // namespace

// Returned by reference because GetInstance assigns the new component into this same slot.
engine::Ref<TevoReceive>& TevoReceive::instance() {
    static auto* slot = new engine::Ref<TevoReceive>(); // never destroyed: outlives every scene object
    return *slot;
}

engine::Ref<TevoReceive> TevoReceive::GetInstance() {
    auto& slot = instance();
    // The slot tests empty before first use and again once its object is destroyed, so a later
    // call builds a fresh bridge. That one starts with empty listener slots, and listeners must be
    // registered again.
    if (!slot) {
        auto object = engine::GameObject::Create(HostProtocol::RECEIVER_OBJECT);
        slot = object->AddComponent<TevoReceive>();
        engine::Object::DontDestroyOnLoad(object);
    }
    return slot;
}

void TevoReceive::Awake() {
    set_name(HostProtocol::RECEIVER_OBJECT);
    engine::Object::DontDestroyOnLoad(gameObject());
    // A nonzero token means already registered; the test keeps a repeated Awake from registering a
    // second callback.
    if (!receiverToken_)
        receiverToken_ = engine::HostMessages::Register(HostProtocol::RECEIVER_OBJECT, HostProtocol::RECEIVER_METHOD,
                                                        [this](const std::string& data) { recieveMessageFromAndroid(data); });
}

void TevoReceive::OnDestroy() {
    // The registered callback captures this, so it has to be withdrawn before the component goes
    // away. Zeroing the token marks the bridge as unregistered again.
    engine::HostMessages::Unregister(receiverToken_);
    receiverToken_ = 0;
}

// Without a host activity the message is dropped silently; callers get no sign of it. Messages
// that need no argument pass an empty msg.
void TevoReceive::SendMessageToAndroid(std::int32_t Type, const std::string& msg) {
    auto activity = engine::HostBridge::CurrentActivity();
    if (!activity) return;
    activity->Call(HostProtocol::SEND_METHOD, {Type, msg});
}

bool TevoReceive::Query(const char* method) {
    auto activity = engine::HostBridge::CurrentActivity();
    // The null test comes first, so a missing host answers false, the same as a host that says no.
    return activity && activity->CallBool(method, {});
}

void TevoReceive::Login() {
    engine::Log::Info("Login" + SDK_BANNER);
    SendMessageToAndroid(SendAndroid::Login, "");
}
void TevoReceive::ShowInters() {
    // Asks the host first and sends nothing when it reports no interstitial ready.
    if (getIntersFlag()) SendMessageToAndroid(SendAndroid::ShowInterVideo, "");
}
void TevoReceive::ShowBanner(const std::string& msg) { SendMessageToAndroid(SendAndroid::BannerAD, msg); }
bool TevoReceive::ShowReward() {
    // False covers both no video ready and no host at all. True means the request was sent, not
    // that the video was watched: the outcome comes back later as an onResult message.
    if (!getVideoFlag()) return false;
    SendMessageToAndroid(SendAndroid::ShowRewardedVideo, "");
    return true;
}
void TevoReceive::Exit() { SendMessageToAndroid(SendAndroid::Exit, ""); }
void TevoReceive::ShowSplash() { SendMessageToAndroid(SendAndroid::ShowSplash, ""); }
void TevoReceive::queryGameData(const std::string& Url) { SendMessageToAndroid(SendAndroid::queryGameData, Url); }
void TevoReceive::Openforum() { SendMessageToAndroid(SendAndroid::OpenMoment, ""); }
void TevoReceive::HideBanner() { SendMessageToAndroid(SendAndroid::HideBanner, ""); }
void TevoReceive::hideBigNative() { SendMessageToAndroid(SendAndroid::hideBigNative, ""); }
void TevoReceive::checkBigNative() { SendMessageToAndroid(SendAndroid::checkBigNative, ""); }
void TevoReceive::OpenMoreGame() { SendMessageToAndroid(SendAndroid::OpenMoreGame, ""); }
void TevoReceive::showBigNative() { SendMessageToAndroid(SendAndroid::showBigNative, ""); }
void TevoReceive::reportPointEvent(const std::string& msg) { SendMessageToAndroid(SendAndroid::reportPointEvent, msg); }
void TevoReceive::openProtocol() { SendMessageToAndroid(SendAndroid::openProtocol, ""); }
void TevoReceive::phoneVibrate(std::int32_t time) {
    // The message argument is text, so the number travels in decimal: 50 is sent as "50".
    SendMessageToAndroid(SendAndroid::phoneVibrate, std::to_string(time));
}

bool TevoReceive::getIntersFlag() { return Query(HostProtocol::GET_INTERS_FLAG); }
bool TevoReceive::getVideoFlag() { return Query(HostProtocol::GET_VIDEO_FLAG); }
bool TevoReceive::getBigNativeFlag() { return Query(HostProtocol::GET_BIG_NATIVE_FLAG); }
bool TevoReceive::isSupportExit() { return Query(HostProtocol::IS_SUPPORT_EXIT); }
std::optional<std::string> TevoReceive::getChannelName() {
    auto activity = engine::HostBridge::CurrentActivity();
    // An absent value keeps "no host to ask" apart from whatever name the host returns; the
    // channel checks in TevoSdkInstance rely on that difference.
    if (!activity) return std::nullopt;
    return activity->CallString(HostProtocol::REQUEST_CHANNEL_VALUE, {});
}

void TevoReceive::recieveMessageFromAndroid(const std::string& data) {
    // The host's text is outside input: a malformed message must never escape this callback.
    std::string error;
    // On failure the parser returns nothing and the reason lands in error, which the warning logs
    // together with the raw text.
    auto message = ParseHostMessage(data, &error);
    if (!message) {
        engine::Log::Warning("Host message ignored (" + error + "): " + data);
        return;
    }
    // Dowork runs listener code, including game callbacks that may throw. A std::exception stops
    // here and is logged with the message number, so it does not travel back into the host's
    // delivery call.
    try {
        Dowork(message->type, message->msg);
    } catch (const std::exception& e) {
        engine::Log::Exception("host message " + std::to_string(message->type), e);
    }
}

// Each listener slot is tested before use, since it may never have been filled or its object may
// be gone; the message is then dropped. Initialisation and login results are logged even when
// nobody listens.
void TevoReceive::Dowork(std::int32_t Type, const std::string& msg) {
    switch (Type) {
    case FromAndroid::InitSDKSuccessful:
        engine::Log::Info("InitSDKSuccessful" + SDK_BANNER + "调用成功");
        if (loginListener) loginListener->InitSDKSuccessful();
        break;
    case FromAndroid::InitSDKFail:
        engine::Log::Info("InitSDKFail" + SDK_BANNER + "调用失败");
        if (loginListener) loginListener->InitSDKFail();
        break;
    case FromAndroid::LoginSuccess:
        engine::Log::Info("LoginSuccess" + SDK_BANNER + "调用成功");
        if (loginListener) loginListener->LoginSuccess();
        break;
    case FromAndroid::LoginFail:
        engine::Log::Info("LoginFail" + SDK_BANNER + "调用失败");
        if (loginListener) loginListener->LoginFail();
        break;
    case FromAndroid::onResult:
        // The code is passed on uninterpreted. With TevoSdkADListener in the slot, "1" becomes
        // true and any other text, such as "0" or an empty one, becomes false.
        if (adListener) adListener->RewardVideo(msg);
        break;
    case FromAndroid::onResourceResult:
        if (QueryGameDataListener) QueryGameDataListener->onResourceResult(msg);
        break;
    default: // Exit (4) and unlisted types are ignored.
        break;
    }
}

} // namespace game
