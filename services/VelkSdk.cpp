/*
 * Gives the game one entry point to the platform and keeps track of the rewarded video in
 * progress. Instance creates the component and runs Init, which builds the Android adapter and the
 * analytics front end when the switch and platform allow it. Calls then pass through if the switch
 * is on and the adapter exists; otherwise they do nothing or answer false, with HasVideo and
 * ShowVideo behaving differently when the switch is off. ShowVideo stores the two handlers and
 * marks the request pending, and the adapter later reports the result to OnVideoCallBack, which
 * runs one of them.
 */
#include "services/VelkSdk.h"

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "data/config/AppConfig.h"

namespace game {
namespace {
bool On() { return AppConfig::SDK_ON; }
} // namespace

engine::Event<>& VelkSdk::OnVideoRewardSuccessEvent() {
    // Belongs to no particular facade, so subscriptions survive SetInstanceNull and the creation
    // of another instance.
    static engine::Event<> event;
    return event;
}

std::recursive_mutex& VelkSdk::_lock() {
    // Recursive, so the thread that is creating the facade can take the lock again, for example
    // through SetInstanceNull, without blocking itself.
    static std::recursive_mutex lock;
    return lock;
}

engine::Ref<VelkSdk>& VelkSdk::_instance() {
    static auto* slot = new engine::Ref<VelkSdk>(); // never destroyed: outlives every scene object
    return *slot;
}

engine::Ref<VelkSdk> VelkSdk::Instance() {
    if (_instance()) return _instance();
    std::lock_guard lock(_lock());
    // Tested again under the lock, because another thread may have created the facade between the
    // first test and the lock.
    if (!_instance()) {
        auto object = engine::GameObject::Create("VelkSdk");
        // The slot is filled before Init runs, so a call to Instance() from inside Init gets this
        // facade and does not create a second one.
        _instance() = object->AddComponent<VelkSdk>();
        _instance()->Init();
    }
    return _instance();
}

bool VelkSdk::HasInstance() { return static_cast<bool>(_instance()); }

void VelkSdk::SetInstanceNull() {
    std::lock_guard lock(_lock());
    _instance() = nullptr;
}

void VelkSdk::OnDestroy() {
    // The analytics front end holds a plain pointer to the adapter, so it goes first. Destroying
    // the adapter then also removes its listener object.
    ShuShu.reset();
    _tevoSdk.reset();
}

void VelkSdk::Init() {
    engine::Object::DontDestroyOnLoad(gameObject());
    // Leaving here keeps _tevoSdk and ShuShu null, which the methods below treat as the feature
    // being absent.
    if (!On() || engine::Device::Platform() != engine::RuntimePlatform::Android) return;
    auto sdk = std::make_unique<TevoSdkInstance>(AppConfig::SDK_ON);
    // Set before the front end exists, since each analytics report goes through this creator.
    sdk->_reportDataCreator = std::make_unique<ReportDataCreator>();
    sdk->Initilize([this](bool success) { OnVideoCallBack(success); });
    _tevoSdk = std::move(sdk);
    // Qualified with game:: because the member ShuShu hides the class of the same name here. The
    // front end borrows the adapter, which _tevoSdk owns.
    ShuShu = std::make_unique<game::ShuShu>(_tevoSdk.get());
}

bool VelkSdk::IsEnable() const { return On(); }

bool VelkSdk::HasVideo() {
    // With the switch off this answers true, unlike the other Has methods, because ShowVideo then
    // grants the reward at once. With the switch on but no adapter it answers false.
    if (!On()) return true;
    return _tevoSdk && _tevoSdk->getVideoFlag();
}

// With the switch on, neither handler runs inside this call; they wait for the host's result. If
// the request is declined, no result is awaited and neither handler is run.
void VelkSdk::ShowVideo(VideoSceneName, std::function<void()> success, std::function<void()> fail) {
    if (!On()) {
        _videoSuccessHandle = nullptr;
        _videoFailHandle = nullptr;
        _videoPending = false;
        // Runs after the state is cleared, so the handler may itself request another video.
        // OnVideoRewardSuccessEvent is not raised on this path.
        if (success) success();
        return;
    }
    // The latest request wins.
    _videoSuccessHandle = std::move(success);
    // Handlers of an earlier request still waiting are replaced without being called.
    _videoFailHandle = std::move(fail);
    // Only a request the host took awaits a result: a stray or late result after a declined
    // request pays nothing.
    _videoPending = _tevoSdk && _tevoSdk->ShowVideo();
}

void VelkSdk::OnVideoCallBack(bool success) {
    // The flag is cleared by the first result, so if the host reports success twice for one video,
    // the second report ends here and pays nothing.
    if (!_videoPending) {
        engine::Log::Warning("Rewarded-video result without a pending request ignored");
        return;
    }
    if (success) InvokeVideoSuccess();
    else InvokeVideoFail();
}

void VelkSdk::InvokeVideoSuccess() {
    // The handler is moved to a local and the state cleared before it is called. It may then call
    // ShowVideo again, and the new request's handlers and pending flag are not wiped when this
    // call continues.
    auto success = std::move(_videoSuccessHandle);
    _videoSuccessHandle = nullptr;
    _videoFailHandle = nullptr;
    _videoPending = false;
    if (success) success();
    // Raised after the request's own handler, so subscribers see the reward already handled.
    if (!OnVideoRewardSuccessEvent().Empty()) OnVideoRewardSuccessEvent().Invoke();
}

void VelkSdk::InvokeVideoFail() {
    // Same order as on success: clear first, then call, so that fail can start a new request. No
    // event is raised for a failure.
    auto fail = std::move(_videoFailHandle);
    _videoSuccessHandle = nullptr;
    _videoFailHandle = nullptr;
    _videoPending = false;
    if (fail) fail();
}

void VelkSdk::ShowBanner(BannerType type) {
    if (On() && _tevoSdk) _tevoSdk->ShowBanner(type);
}
void VelkSdk::HideBanner() {
    if (On() && _tevoSdk) _tevoSdk->HideBanner();
}
bool VelkSdk::HasInters() { return On() && _tevoSdk && _tevoSdk->getIntersFlag(); }
void VelkSdk::ShowInters(IntersSceneName) {
    if (On() && _tevoSdk) _tevoSdk->ShowInters();
}
bool VelkSdk::HasBigNative() { return On() && _tevoSdk && _tevoSdk->getBigNativeFlag(); }
void VelkSdk::ShowBigNative() {
    if (On() && _tevoSdk) _tevoSdk->showBigNative();
}
void VelkSdk::HideBigNative() {
    if (On() && _tevoSdk) _tevoSdk->hideBigNative();
}
// When the adapter exists but the channel name is absent, this is true, as the adapter treats an
// unknown channel as allowed.
bool VelkSdk::HasProtocol() { return On() && _tevoSdk && _tevoSdk->HasProtocol(); }
void VelkSdk::OpenProtocol() {
    if (On() && _tevoSdk) _tevoSdk->openProtocol();
}
bool VelkSdk::HasMorGameButton() { return On() && _tevoSdk && _tevoSdk->HasMoreGameButton(); }
void VelkSdk::OpenMoreGame() {
    if (On() && _tevoSdk) _tevoSdk->OpenMoreGame();
}
bool VelkSdk::HasExit() { return On() && _tevoSdk && _tevoSdk->isSupportExit(); }
void VelkSdk::Exit() {
    if (On() && _tevoSdk) _tevoSdk->Exit();
}
bool VelkSdk::HasContactUs() { return On() && _tevoSdk && _tevoSdk->HasContactUs(); }
bool VelkSdk::HasGameCounsel() { return On() && _tevoSdk && _tevoSdk->HasGameCounsel(); }

void VelkSdk::ShuShuDotEvent(ShuShuEventName eventName, ShuShuFieldName field, const std::string& value) {
    // ShuShu is null when no adapter was built, and the report is then dropped without a log
    // entry.
    if (On() && ShuShu) ShuShu->DotEvent(eventName, field, value);
}
void VelkSdk::ShuShuDotEvent(ShuShuEventName eventName, ShuShuFieldName field, std::int32_t value) {
    if (On() && ShuShu) ShuShu->DotEvent(eventName, field, value);
}
void VelkSdk::ShuShuDotEvent(ShuShuEventName eventName, ShuShuFieldName field, float value) {
    if (On() && ShuShu) ShuShu->DotEvent(eventName, field, value);
}

} // namespace game
