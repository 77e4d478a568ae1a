#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/Shader.h"
#include "framework/core/ComponentBuilder.h"
#include "framework/core/Interfaces.h"
#include "framework/ui/CanvasGroupExtension.h"
#include "framework/ui/Toolkit.h"
#include "framework/ui/UIAssets.h"
#include "framework/ui/UIConfig.h"

#include <cstdint>
#include <memory>

namespace game {

// The UI camera's component: keeps the camera of its own object.
class UICamera : public engine::Behaviour, public IBuildBind<> {
public:
    engine::Ref<game::Camera> Camera;
    void OnBuildBindSuccess() override { Camera = GetComponent<game::Camera>(); }

    static engine::Ref<UICamera> CreateInstance(const UIAssets::Template& source);
};

// One canvas layer: its canvas and scaler set from its record, rendered by the UI camera.
class UICanvas : public engine::Behaviour, public IBuildBind<const CanvasInfo&, const engine::Ref<UICamera>&> {
public:
    engine::Ref<game::Canvas> Canvas;
    engine::Ref<game::CanvasScaler> Scaler;
    game::CanvasType CanvasType = game::CanvasType::Cache;
    bool OnlyShowOne = true;

    void OnBuildBindSuccess(const CanvasInfo& info, const engine::Ref<UICamera>& camera) override;

    static engine::Ref<UICanvas> CreateInstance(const UIAssets::Template& source, const CanvasInfo& info,
                                                const engine::Ref<UICamera>& camera);
};

// The counted loading spinner: shown while at least one load is running, turning its image at
// 60 degrees per second in the negative direction.
class UILoadingTips : public engine::Behaviour, public IBuildBind<> {
public:
    static constexpr float ROTA_SPEED = 60.0f;
    static constexpr float RESET_ANGLE = 3600000.0f;

    engine::Ref<game::CanvasGroup> CanvasGroup;
    engine::Ref<engine::Transform> LoadingImg;
    std::int32_t LoadingCounter = 0;
    bool isLoading = false;

    void OnBuildBindSuccess() override;
    void LoadingStart();
    void LoadingDone();

    static engine::Ref<UILoadingTips> CreateInstance(const UIAssets::Template& source);

protected:
    void Update() override;

private:
    void Refresh();
};

// The material of disabled images and the shader of the own-material colour widgets.
class UIShaderLibrary {
public:
    static std::shared_ptr<Material>& GrayMat();
    // The engine's "UI/Default" shader, taken by Build.
    static std::shared_ptr<engine::Shader>& UIDefaultShader();
    // Takes the default UI shader and loads the gray material; a failed load leaves GrayMat
    // empty without error.
    static engine::Task<> Build();
};

} // namespace game
