#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "services/SdkTypes.h"
#include "services/ShuShu.h"
#include "services/TevoSdk.h"

#include <functional>
#include <memory>
#include <mutex>

namespace game {

// The single gateway to the host platform: ads, rewarded videos, analytics, store-channel features
// and the exit dialog. With the platform-services switch off the game runs with no host: rewarded
// videos succeed at once and every other feature reports itself absent. With the switch on, the
// Android adapter is built only on Android; elsewhere every feature reports itself absent too.
// A component on the scene object "VelkSdk", kept across scene loads, with a singleton of its own.
class VelkSdk : public engine::Behaviour {
public:
    static constexpr const char* KEY_VIDEO_AD_PLAY_SUCCESS = "KEY_VIDEO_AD_PLAY_SUCCESS";
    static constexpr const char* KEY_HAS_VIDEO_AD = "KEY_HAS_VIDEO_AD";

    // Raised after every rewarded video that the host reports as successful.
    static engine::Event<>& OnVideoRewardSuccessEvent();

    // Creates the facade on first use (under a lock) and returns it.
    static engine::Ref<VelkSdk> Instance();
    static bool HasInstance();
    // Forgets the facade without destroying its object; the next Instance() builds another.
    static void SetInstanceNull();
    static bool ToggleTestVideoPlaySuccess() { return false; }
    static bool ToggleTestHasVideo() { return false; }

    bool IsEnable() const;
    SdkChannel Channel() const { return SdkChannel::Tevo; }
    void Build() {}

    bool HasVideo();
    // Shows a rewarded video. The result pays at most once: the first result the host reports
    // runs success or fail and clears both; later or unasked-for results, and any result after a
    // request the host declined (no video ready), are ignored.
    void ShowVideo(VideoSceneName scene, std::function<void()> success, std::function<void()> fail);
    void ShowBanner(BannerType type);
    void HideBanner();
    bool HasInters();
    void ShowInters(IntersSceneName scene);
    bool HasBigNative();
    void ShowBigNative();
    void HideBigNative();
    bool HasProtocol();
    void OpenProtocol();
    bool HasMorGameButton();
    void OpenMoreGame();
    bool HasExit();
    void Exit();
    bool HasContactUs();
    bool HasGameCounsel();

    void ShuShuDotEvent(ShuShuEventName eventName, ShuShuFieldName field, const std::string& value);
    void ShuShuDotEvent(ShuShuEventName eventName, ShuShuFieldName field, const char* value) {
        ShuShuDotEvent(eventName, field, std::string(value ? value : ""));
    }
    void ShuShuDotEvent(ShuShuEventName eventName, ShuShuFieldName field, std::int32_t value);
    void ShuShuDotEvent(ShuShuEventName eventName, ShuShuFieldName field, float value);

    void InvokeVideoSuccess();
    void InvokeVideoFail();

    // Analytics front end over the adapter; absent when no adapter was built.
    std::unique_ptr<game::ShuShu> ShuShu;

protected:
    // The adapter goes with the facade's object.
    void OnDestroy() override;

private:
    // The lazy singleton and the lock of its creation.
    static engine::Ref<VelkSdk>& _instance();
    static std::recursive_mutex& _lock();
    void Init();
    void OnVideoCallBack(bool success);

    std::function<void()> _videoSuccessHandle;
    std::function<void()> _videoFailHandle;
    bool _videoPending = false;
    std::unique_ptr<TevoSdkInstance> _tevoSdk;
    bool _enabled = false;
};

} // namespace game
