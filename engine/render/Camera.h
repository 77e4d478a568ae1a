#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

#include <memory>
#include <vector>

namespace engine {

// A view into the scene. Screen coordinates are pixels with the origin at the bottom-left of
// the screen (or of the target texture) and y up; viewport coordinates run 0..1 over the
// camera's rect. The camera looks along its transform's forward (+z). Screen and viewport
// points carry in z the distance in world units in front of the camera.
class Camera : public Behaviour {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera tagged "MainCamera", or none.
    static Ref<Camera> main();
    // Enabled cameras in the order they were enabled.
    static std::vector<Ref<Camera>> allCameras();

    float fieldOfView = 60.0f; // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;             // draw order among cameras
    Rect rect{0, 0, 1, 1};          // normalised viewport rect on the target
    std::shared_ptr<RenderTexture> targetTexture;

    // Width over height of the pixel rect, unless set explicitly (ResetAspect returns to that).
    float aspect() const;
    void set_aspect(float a) { aspect_ = a; }
    void ResetAspect() { aspect_ = 0; }
    Rect pixelRect() const;
    std::int32_t pixelWidth() const;
    std::int32_t pixelHeight() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // A ray from the near plane through the screen point.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const { return ScreenPointToRay(ViewportToScreenPoint(viewport)); }

    // Matrices for a renderer: world to camera space (right-handed, looking down -z) and the
    // projection to clip space.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float aspect_ = 0;
    // Half extents of the view at unit distance (perspective) or absolute (orthographic).
    Vector2 HalfExtents(float distance) const;
};

} // namespace engine
