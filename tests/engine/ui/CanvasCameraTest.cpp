#include "UIFixture.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace uitest {
namespace {

class CanvasTest : public UITest {};

TEST_F(CanvasTest, ScalerMatchesTheReferenceResolution) {
    struct Case {
        std::int32_t w, h;
        CanvasScaler::ScreenMatchMode mode;
        float match, scale;
    } cases[] = {
        {1080, 1920, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1.0f},
        {540, 960, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 0.5f},
        {1440, 2560, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1.3333334f},
        {1080, 2400, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1.0f},
        {1080, 2400, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 1.25f},
        {2160, 1920, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.4142135f},
        {1080, 2400, CanvasScaler::ScreenMatchMode::Expand, 0, 1.0f},
        {1080, 2400, CanvasScaler::ScreenMatchMode::Shrink, 0, 1.25f},
    };
    auto go = MakeCanvas("Canvas");
    auto scaler = go->AddComponent<CanvasScaler>();
    scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->set_referenceResolution({1080, 1920});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match));
        Screen::SetResolution(c.w, c.h);
        scaler->set_screenMatchMode(c.mode);
        scaler->set_matchWidthOrHeight(c.match);
        Canvas::ForceUpdateCanvases();
        auto canvas = go->GetComponent<Canvas>();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        // The canvas covers the screen: its size times the scale is the screen size.
        Rect r = RT(go)->rect();
        EXPECT_NEAR(r.width * c.scale, static_cast<float>(c.w), 1e-2f);
        EXPECT_NEAR(r.height * c.scale, static_cast<float>(c.h), 1e-2f);
        ExpectV3(RT(go)->position(), c.w * 0.5f, c.h * 0.5f, 0);
    }
}

TEST_F(CanvasTest, CameraCanvasFillsTheCameraViewAtThePlaneDistance) {
    auto camGo = GameObject::Create("UICamera");
    camGo->transformPtr()->set_position({5, 10, -50});
    auto cam = camGo->AddComponent<Camera>();
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        cam->orthographic = ortho;
        cam->orthographicSize = 9.6f;
        auto go = MakeCanvas(ortho ? "Ortho" : "Persp");
        auto canvas = go->GetComponent<Canvas>();
        canvas->set_renderMode(RenderMode::ScreenSpaceCamera);
        canvas->set_worldCamera(cam);
        canvas->set_planeDistance(400);
        ExpectV3(RT(go)->position(), 5, 10, 350);
        auto w = RT(go)->GetWorldCorners();
        Vector3 bl = cam->WorldToScreenPoint(w[0]), tr = cam->WorldToScreenPoint(w[2]);
        ExpectV3(bl, 0, 0, 400, 0.05f);
        ExpectV3(tr, 1080, 1920, 400, 0.05f);
        EXPECT_EQ(canvas->eventCamera(), cam.get());
        Object::DestroyImmediate(Ref<Object>(go.get()));
    }
}

TEST_F(CanvasTest, SortingLayersAreOrderedByDefinition) {
    SortingLayer::Define({"Defualt", "UILow", "UIMid", "UIHeight", "UITop", "UINotice"});
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Default"), 0);
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Defualt"), 1);
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("UINotice"), 6);
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Nope"), 0);
}

TEST_F(CanvasTest, GroupAlphaMultipliesDownToAGroupIgnoringItsParents) {
    auto canvas = MakeCanvas("Canvas");
    auto outer = MakeBox("Outer", canvas, {10, 10});
    auto inner = MakeBox("Inner", outer, {10, 10});
    auto leaf = MakeBox("Leaf", inner, {10, 10});
    auto g1 = outer->AddComponent<CanvasGroup>();
    auto g2 = inner->AddComponent<CanvasGroup>();
    auto img = leaf->AddComponent<Image>();
    img->set_color({1, 1, 1, 0.8f});
    g1->set_alpha(0.5f);
    g2->set_alpha(0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::GetGroupAlpha(leaf->transformPtr()), 0.25f);
    EXPECT_FLOAT_EQ(img->finalColor().a, 0.2f);
    g2->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::GetGroupAlpha(leaf->transformPtr()), 0.5f);
    g2->set_enabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::GetGroupAlpha(leaf->transformPtr()), 0.5f);
}

class CameraTest : public UITest {};

TEST_F(CameraTest, PerspectiveConversions) {
    auto go = GameObject::Create("Cam");
    auto cam = go->AddComponent<Camera>();
    cam->fieldOfView = 90;
    Screen::SetResolution(1000, 500);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    // At distance 10 a 90-degree view is 20 high and 40 wide.
    ExpectV3(cam->WorldToScreenPoint({0, 0, 10}), 500, 250, 10);
    ExpectV3(cam->WorldToScreenPoint({20, 10, 10}), 1000, 500, 10);
    ExpectV3(cam->WorldToViewportPoint({-20, -10, 10}), 0, 0, 10);
    ExpectV3(cam->ScreenToWorldPoint({1000, 500, 10}), 20, 10, 10);
    ExpectV3(cam->ViewportToWorldPoint({0.5f, 1, 4}), 0, 4, 4);
    Ray ray = cam->ScreenPointToRay({1000, 250, 0});
    ExpectV3(ray.direction, 2 / std::sqrt(5.0f), 0, 1 / std::sqrt(5.0f));
    ExpectV3(ray.origin, 0.6f, 0, 0.3f);
    // A turned and moved camera: 90 degrees about y looks along +x.
    go->transformPtr()->set_position({1, 2, 3});
    go->transformPtr()->set_rotation(Quaternion::Euler(0, 90, 0));
    ExpectV3(cam->WorldToScreenPoint({11, 2, 3}), 500, 250, 10);
    Vector3 w = cam->ScreenToWorldPoint({123, 321, 7});
    ExpectV3(cam->WorldToScreenPoint(w), 123, 321, 7);
}

TEST_F(CameraTest, OrthographicConversionsAndPixelRect) {
    auto go = GameObject::Create("Cam");
    auto cam = go->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 960;
    cam->rect = Rect(0.5f, 0, 0.5f, 1); // right half of a 1080 x 1920 screen
    ExpectRect(cam->pixelRect(), 540, 0, 540, 1920);
    ExpectV3(cam->WorldToScreenPoint({0, 0, 5}), 810, 960, 5);
    ExpectV3(cam->WorldToScreenPoint({270, 960, 5}), 1080, 1920, 5);
    Ray ray = cam->ScreenPointToRay({540, 0, 0});
    ExpectV3(ray.direction, 0, 0, 1);
    ExpectV3(ray.origin, -270, -960, 0.3f);
    cam->targetTexture = std::make_shared<RenderTexture>(200, 100);
    ExpectRect(cam->pixelRect(), 100, 0, 100, 100);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    auto a = GameObject::Create("A");
    a->AddComponent<Camera>();
    EXPECT_FALSE(Camera::main());
    auto b = GameObject::Create("B");
    b->set_tag("MainCamera");
    auto cb = b->AddComponent<Camera>();
    auto c = GameObject::Create("C");
    c->set_tag("MainCamera");
    auto cc = c->AddComponent<Camera>();
    EXPECT_EQ(Camera::main().get(), cb.get());
    cb->set_enabled(false);
    EXPECT_EQ(Camera::main().get(), cc.get());
    EXPECT_EQ(Camera::allCameras().size(), 2u);
}

TEST_F(CameraTest, TemporaryRenderTargetsAreReusedBySizeDepthAndFormat) {
    RenderTexture::ReleaseAllTemporary();
    auto a = RenderTexture::GetTemporary(300, 200, 16, RenderTextureFormat::ARGBFloat);
    EXPECT_EQ(a->width(), 300);
    EXPECT_EQ(a->height(), 200);
    EXPECT_EQ(a->depth, 16);
    EXPECT_EQ(a->format, RenderTextureFormat::ARGBFloat);
    EXPECT_NE(RenderTexture::GetTemporary(300, 200, 16, RenderTextureFormat::ARGBFloat), a); // a is still in use

    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(a); // a second release does not put it in the pool twice
    EXPECT_NE(RenderTexture::GetTemporary(300, 200), a); // another depth and format
    EXPECT_EQ(RenderTexture::GetTemporary(300, 200, 16, RenderTextureFormat::ARGBFloat), a);
    EXPECT_NE(RenderTexture::GetTemporary(300, 200, 16, RenderTextureFormat::ARGBFloat), a);

    RenderTexture::ReleaseTemporary(std::make_shared<RenderTexture>(300, 200, 16)); // not a temporary: ignored
    RenderTexture::ReleaseTemporary(nullptr);
    EXPECT_THROW(RenderTexture::GetTemporary(0, 10), std::invalid_argument);
    RenderTexture::ReleaseAllTemporary();
}

} // namespace
} // namespace uitest
