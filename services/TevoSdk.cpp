/*
 * Adapts the platform operations the game asks for to messages and queries on the TevoReceive
 * bridge. Most methods fetch the bridge anew and forward one call, so the adapter holds no host
 * state of its own. A rewarded-video result travels back from the bridge to TevoSdkADListener,
 * then to OnVideoCallBack and on to the handler given to Initilize. The owner must set
 * _reportDataCreator before the first analytics report. Store-channel features are decided here by
 * comparing the channel name.
 */
#include "services/TevoSdk.h"

#include "engine/platform/Device.h"
#include "services/VelkSdk.h"

namespace game {

void TevoSdkADListener::RewardVideo(const std::string& code) {
    // The handler is empty before Initialize and after the adapter's destructor has cleared it; a
    // result arriving then is dropped.
    if (_videoCallBackHandle) _videoCallBackHandle(code == "1");
}

void ExitBtnChecker::Update() {
    // Leaves early so that the host is queried only in frames where the back key went down.
    if (!engine::Device::BackKeyDown()) return;
    auto sdk = VelkSdk::Instance();
    // Exit sends its message without checking for support, so the question has to come first.
    if (sdk->HasExit()) sdk->Exit();
}

TevoSdkInstance::TevoSdkInstance(bool isEnable) : AndroidSdk(isEnable) {}

TevoSdkInstance::~TevoSdkInstance() {
    // Nothing to take down when Initilize never ran or the listener object has already been
    // destroyed.
    if (!_adListener) return;
    // The listener's handler captures this adapter, so it is cut before the object is destroyed.
    _adListener->_videoCallBackHandle = nullptr;
    engine::Object::DestroyImmediate(_adListener->gameObject());
}

void TevoSdkInstance::Initilize(std::function<void(bool)> videoCallBack) {
    // Stored before the listener is registered, so a result that comes through finds its handler
    // in place.
    _videoCallBackHandle = std::move(videoCallBack);
    auto object = engine::GameObject::Create("TevoSdkADListener");
    engine::Object::DontDestroyOnLoad(object);
    _adListener = object->AddComponent<TevoSdkADListener>();
    object->AddComponent<ExitBtnChecker>();
    _adListener->Initialize([this](bool success) { OnVideoCallBack(success); });
    // Fills the bridge's single rewarded-video slot, replacing any listener registered there
    // earlier.
    TevoReceive::GetInstance()->adListener = _adListener;
}

void TevoSdkInstance::OnVideoCallBack(bool success) {
    if (_videoCallBackHandle) _videoCallBackHandle(success);
}

void TevoSdkInstance::ShowBanner(BannerType arg) {
    // The host receives the enumeration value as decimal text: a banner type with value 2 goes out
    // as "2".
    TevoReceive::GetInstance()->ShowBanner(std::to_string(static_cast<std::int32_t>(arg)));
}
void TevoSdkInstance::HideBanner() { TevoReceive::GetInstance()->HideBanner(); }
bool TevoSdkInstance::getIntersFlag() { return TevoReceive::GetInstance()->getIntersFlag(); }
void TevoSdkInstance::ShowInters() { TevoReceive::GetInstance()->ShowInters(); }
void TevoSdkInstance::ShowInters(const std::string&) {}
bool TevoSdkInstance::getVideoFlag() { return TevoReceive::GetInstance()->getVideoFlag(); }
// The scene name is not sent, and whether the host took the request is not reported; use the
// overload without arguments when that matters.
void TevoSdkInstance::ShowVideo(const std::string&) { TevoReceive::GetInstance()->ShowReward(); }
bool TevoSdkInstance::ShowVideo() { return TevoReceive::GetInstance()->ShowReward(); }
void TevoSdkInstance::Exit() { TevoReceive::GetInstance()->Exit(); }
bool TevoSdkInstance::isSupportExit() { return TevoReceive::GetInstance()->isSupportExit(); }
void TevoSdkInstance::openProtocol() { TevoReceive::GetInstance()->openProtocol(); }
std::optional<std::string> TevoSdkInstance::getChannelName() { return TevoReceive::GetInstance()->getChannelName(); }
void TevoSdkInstance::OpenMoreGame() { TevoReceive::GetInstance()->OpenMoreGame(); }
bool TevoSdkInstance::getBigNativeFlag() { return TevoReceive::GetInstance()->getBigNativeFlag(); }
void TevoSdkInstance::showBigNative() { TevoReceive::GetInstance()->showBigNative(); }
void TevoSdkInstance::hideBigNative() { TevoReceive::GetInstance()->hideBigNative(); }

// Store-channel features; the channel id is asked for anew each time.
bool TevoSdkInstance::HasMoreGameButton() { return getChannelName() == TevoSdkChannelName::OPPO; }
bool TevoSdkInstance::HasContactUs() {
    auto ch = getChannelName();
    // An unknown channel counts as allowed. With no host this gives true, while HasMoreGameButton
    // gives false, because an absent name never equals a channel constant.
    return !ch || (*ch != TevoSdkChannelName::XIAO_MI && *ch != TevoSdkChannelName::HUA_WEI_FOREIGN);
}
bool TevoSdkInstance::HasProtocol() {
    auto ch = getChannelName();
    return !ch || *ch != TevoSdkChannelName::HUA_WEI_FOREIGN;
}
bool TevoSdkInstance::HasGameCounsel() {
    auto ch = getChannelName();
    return !ch || *ch != TevoSdkChannelName::HUA_WEI_FOREIGN;
}

void TevoSdkInstance::ShuShuDotEvent(const std::string& eventName, const std::string& data, const std::string& value) {
    // Needs _reportDataCreator to be set, as it is dereferenced unchecked. Here data is the field
    // name, not a finished JSON text. The three overloads keep the value's type in the report: the
    // text "5" stays a JSON string, the integer 5 a JSON number.
    TevoReceive::GetInstance()->reportPointEvent(_reportDataCreator->CreateReportJson(eventName, data, value));
}
void TevoSdkInstance::ShuShuDotEvent(const std::string& eventName, const std::string& data, float value) {
    TevoReceive::GetInstance()->reportPointEvent(_reportDataCreator->CreateReportJson(eventName, data, value));
}
void TevoSdkInstance::ShuShuDotEvent(const std::string& eventName, const std::string& data, std::int32_t value) {
    TevoReceive::GetInstance()->reportPointEvent(_reportDataCreator->CreateReportJson(eventName, data, value));
}

} // namespace game
