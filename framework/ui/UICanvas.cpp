/*
 * Creates the UI camera, canvas layers and loading spinner, each by instantiating a template and
 * passing the object to ComponentBuilder::BuildBind. The camera comes first, because binding a
 * canvas reads the Camera held by UICamera. The spinner counts running loads and turns its image
 * in Update while that count is positive. The shared gray material and default shader stay empty
 * until UIShaderLibrary::Build has run.
 */
#include "framework/ui/UICanvas.h"

#include "engine/core/Time.h"

#include <cmath>

namespace game {

engine::Ref<UICamera> UICamera::CreateInstance(const UIAssets::Template& source) {
    engine::Ref<engine::GameObject> obj = UIAssets::Current().Instantiate(source, nullptr);
    return ComponentBuilder::BuildBind<UICamera>(obj);
}

void UICanvas::OnBuildBindSuccess(const CanvasInfo& info, const engine::Ref<UICamera>& camera) {
    Canvas = GetComponent<game::Canvas>();
    Scaler = GetComponent<game::CanvasScaler>();
    Canvas->set_worldCamera(camera->Camera);
    Canvas->set_sortingLayerName(info.SortingLayer);
    Canvas->set_planeDistance(static_cast<float>(info.PlaneDistance));
    Scaler->set_referenceResolution(engine::Vector2(static_cast<float>(info.Width), static_cast<float>(info.Height)));
    Scaler->set_matchWidthOrHeight(info.MatchWidthOrHeight);
    CanvasType = info.CanvasType;
    OnlyShowOne = info.OnlyShowOne;
}

engine::Ref<UICanvas> UICanvas::CreateInstance(const UIAssets::Template& source, const CanvasInfo& info,
                                               const engine::Ref<UICamera>& camera) {
    engine::Ref<engine::GameObject> obj = UIAssets::Current().Instantiate(source, nullptr);
    return ComponentBuilder::BuildBind<UICanvas>(obj, info, camera);
}

void UILoadingTips::OnBuildBindSuccess() {
    CanvasGroup = GetComponent<game::CanvasGroup>();
    LoadingImg = transform()->Find("Panel/Img_Loading");
}

engine::Ref<UILoadingTips> UILoadingTips::CreateInstance(const UIAssets::Template& source) {
    engine::Ref<engine::GameObject> obj = UIAssets::Current().Instantiate(source, nullptr);
    return ComponentBuilder::BuildBind<UILoadingTips>(obj);
}

void UILoadingTips::LoadingStart() {
    ++LoadingCounter;
    Refresh();
}

void UILoadingTips::LoadingDone() {
    --LoadingCounter;
    Refresh();
}

void UILoadingTips::Refresh() {
    if (LoadingCounter > 0) {
        isLoading = true;
        CanvasGroupExtension::Valid(CanvasGroup);
    } else {
        // Drops a surplus LoadingDone. Left at -1, the counter would reach just 0 on the next
        // LoadingStart and that load would show no spinner.
        LoadingCounter = 0;
        isLoading = false;
        CanvasGroupExtension::Invalid(CanvasGroup);
    }
}

void UILoadingTips::Update() {
    if (!isLoading || !LoadingImg) return;
    float z = LoadingImg->localEulerAngles().z + engine::Time::deltaTime() * -ROTA_SPEED;
    // RESET_ANGLE is 10000 full turns, so the remainder shows the same rotation and the wrap
    // causes no jump. With a frame of 0.5 s, z goes from 10 to 10 - 30 = -20; fmod keeps the sign.
    z = std::fmod(z, RESET_ANGLE);
    LoadingImg->set_localEulerAngles(engine::Vector3(0, 0, z));
}

std::shared_ptr<Material>& UIShaderLibrary::GrayMat() {
    // Allocated once and never deleted, so the reference stays valid until the process ends.
    static auto* mat = new std::shared_ptr<Material>();
    return *mat;
}

std::shared_ptr<engine::Shader>& UIShaderLibrary::UIDefaultShader() {
    static auto* shader = new std::shared_ptr<engine::Shader>();
    return *shader;
}

engine::Task<> UIShaderLibrary::Build() {
    UIDefaultShader() = engine::Shader::Find("UI/Default");
    std::shared_ptr<Material> gray;
    try {
        // GrayMat is written after the load ends, so readers see its former value while the task
        // is suspended.
        gray = co_await UIAssets::Current().LoadMaterial(UIConfig::IMAGE_GRAY_MAT);
    } catch (const std::exception&) {
        gray = nullptr; // a missing gray material only leaves disabled images ungrayed
    }
    GrayMat() = std::move(gray);
}

} // namespace game
