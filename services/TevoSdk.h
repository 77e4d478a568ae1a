#pragma once
#include "services/AndroidSdk.h"
#include "services/SdkTypes.h"
#include "services/ShuShu.h"
#include "services/TevoReceive.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {

// The capabilities of the Android platform adapter, one concern per group.
class ITevoSdk : public IShuShuDotEventCaller {
public:
    using IShuShuDotEventCaller::ShuShuDotEvent;
    virtual void ShowBanner(BannerType arg) = 0;
    virtual void HideBanner() = 0;
    virtual bool getIntersFlag() = 0;
    virtual void ShowInters() = 0;
    virtual void ShowInters(const std::string& sceneName) = 0;
    virtual bool getVideoFlag() = 0;
    virtual void ShowVideo(const std::string& sceneName) = 0;
    // True when the request went to the host (it reported a video ready).
    virtual bool ShowVideo() = 0;
    virtual void Exit() = 0;
    virtual bool isSupportExit() = 0;
    virtual void openProtocol() = 0;
    virtual std::optional<std::string> getChannelName() = 0;
    virtual bool HasMoreGameButton() = 0;
    virtual void OpenMoreGame() = 0;
    virtual bool getBigNativeFlag() = 0;
    virtual void showBigNative() = 0;
    virtual void hideBigNative() = 0;
    virtual bool HasContactUs() = 0;
    virtual bool HasProtocol() = 0;
    virtual bool HasGameCounsel() = 0;
};

// Takes the host's rewarded-video results: code "1" is success, anything else failure.
class TevoSdkADListener : public ADListener {
public:
    void Initialize(std::function<void(bool)> handler) { _videoCallBackHandle = std::move(handler); }
    void RewardVideo(const std::string& code) override;

    std::function<void(bool)> _videoCallBackHandle;
};

// Maps the device's back key to the host's exit dialog: every frame in which the back key went
// down, opens it when the host offers one. The game never quits by itself.
class ExitBtnChecker : public engine::Behaviour {
protected:
    void Update() override;
};

// The Android adapter: each operation is one message or query of the host message bridge.
class TevoSdkInstance final : public AndroidSdk, public ITevoSdk {
public:
    explicit TevoSdkInstance(bool isEnable);
    // Takes the listener object down with the adapter, so no listener calls into a dead adapter.
    ~TevoSdkInstance() override;

    // Stores the facade's rewarded-video result handler, creates the listener object
    // "TevoSdkADListener" (kept across scene loads, with the exit-key checker) and registers the
    // listener with the bridge.
    void Initilize(std::function<void(bool)> videoCallBack);
    void OnVideoCallBack(bool success);

    void ShowBanner(BannerType arg) override;
    void HideBanner() override;
    bool getIntersFlag() override;
    void ShowInters() override;
    void ShowInters(const std::string& sceneName) override;
    bool getVideoFlag() override;
    void ShowVideo(const std::string& sceneName) override;
    bool ShowVideo() override;
    void Exit() override;
    bool isSupportExit() override;
    void openProtocol() override;
    std::optional<std::string> getChannelName() override;
    bool HasMoreGameButton() override;
    void OpenMoreGame() override;
    bool getBigNativeFlag() override;
    void showBigNative() override;
    void hideBigNative() override;
    bool HasContactUs() override;
    bool HasProtocol() override;
    bool HasGameCounsel() override;

    void ShuShuDotEvent(const std::string& eventName, const std::string& data, const std::string& value) override;
    void ShuShuDotEvent(const std::string& eventName, const std::string& data, float value) override;
    void ShuShuDotEvent(const std::string& eventName, const std::string& data, std::int32_t value) override;

    std::function<void(bool)> _videoCallBackHandle;
    engine::Ref<TevoSdkADListener> _adListener;
    std::unique_ptr<ReportDataCreator> _reportDataCreator;
};

} // namespace game
