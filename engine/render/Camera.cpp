/*
 * Converts points between world, viewport and screen space and keeps the list of enabled cameras.
 * The conversions are built from three pieces: pixelRect for the area on the target, aspect for
 * its shape and HalfExtents for the size of the view at a distance. The two directions are
 * inverses of each other and must change together, and projectionMatrix has to describe the same
 * view, or picked points would drift from drawn ones.
 */
#include "engine/render/Camera.h"

#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Raw pointers that own nothing: OnEnable adds a camera and OnDisable must remove it before it is
// destroyed. Order matters, as main takes the first match; a camera that is disabled and enabled
// again moves to the end.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> v;
    return v;
}
} // namespace

Ref<Camera> Camera::main() {
    for (Camera* c : Enabled())
        if (c->owner() && c->owner()->CompareTag(kMainCameraTag)) return Ref<Camera>(c);
    return {};
}

std::vector<Ref<Camera>> Camera::allCameras() {
    std::vector<Ref<Camera>> out;
    for (Camera* c : Enabled()) out.emplace_back(c);
    return out;
}

void Camera::OnEnable() { Enabled().push_back(this); }
void Camera::OnDisable() {
    auto& v = Enabled();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Rect Camera::pixelRect() const {
    float tw = targetTexture ? static_cast<float>(targetTexture->width()) : static_cast<float>(Screen::width());
    float th = targetTexture ? static_cast<float>(targetTexture->height()) : static_cast<float>(Screen::height());
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return Rect(x0 * tw, y0 * th, (x1 - x0) * tw, (y1 - y0) * th);
}

std::int32_t Camera::pixelWidth() const { return static_cast<std::int32_t>(pixelRect().width); }
std::int32_t Camera::pixelHeight() const { return static_cast<std::int32_t>(pixelRect().height); }

float Camera::aspect() const {
    if (aspect_ > 0) return aspect_;
    Rect r = pixelRect();
    // An area without height has no ratio; 1 avoids the division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// Orthographic views ignore the distance. In perspective, 60 degrees at distance 10 gives a half
// height of tan(30) * 10, about 5.77.
Vector2 Camera::HalfExtents(float distance) const {
    if (orthographic) return {orthographicSize * aspect(), orthographicSize};
    float h = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * distance;
    return {h * aspect(), h};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Transform* t = owner()->transformPtr();
    // Undoes position and rotation but not scale, so z stays a distance in world units. It is
    // negative behind a perspective camera, where x and y come out mirrored; callers need to look
    // at z.
    Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
    Vector2 he = HalfExtents(orthographic ? 1.0f : local.z);
    // A point on the camera plane of a perspective camera has no projection; keep it finite.
    float hx = he.x != 0 ? he.x : 1e-20f, hy = he.y != 0 ? he.y : 1e-20f;
    return {(local.x / hx + 1.0f) * 0.5f, (local.y / hy + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    return {r.width != 0 ? (s.x - r.x) / r.width : 0.0f, r.height != 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Transform* t = owner()->transformPtr();
    Vector2 he = HalfExtents(orthographic ? 1.0f : v.z);
    // Maps 0..1 to -1..1 and scales by the half extents: 0.75 with a half width of 5 gives 2.5 to
    // the right.
    Vector3 local{(v.x * 2.0f - 1.0f) * he.x, (v.y * 2.0f - 1.0f) * he.y, v.z};
    return t->position() + t->rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

// The z of the given point is ignored in favour of the near plane. Perspective rays need a nonzero
// near distance, since at 0 the start would coincide with the camera and leave no direction.
Ray Camera::ScreenPointToRay(Vector3 s) const {
    Transform* t = owner()->transformPtr();
    Vector3 onNear = ScreenToWorldPoint({s.x, s.y, nearClipPlane});
    if (orthographic) return Ray(onNear, t->forward());
    return Ray(onNear, onNear - t->position());
}

// Built with unit scale, so scaling the owner does not distort the view. The flip is applied last:
// a point 10 units ahead goes from z = 10 to z = -10.
Matrix4x4 Camera::worldToCameraMatrix() const {
    Transform* t = owner()->transformPtr();
    Matrix4x4 flip = Matrix4x4::Scale({1, 1, -1});
    return flip * Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        float a = aspect();
        return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                                nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

} // namespace engine
