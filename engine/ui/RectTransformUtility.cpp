/*
 * Casts a ray through a screen point, meets it with the rectangle's plane, carries the hit into
 * the rectangle's local space and tests it there, each step returning false when the one before it
 * fails.
 */
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(const Camera* cam, Vector2 sp) {
    if (cam) return cam->ScreenPointToRay({sp.x, sp.y, 0});
    // Without a camera the ray runs straight along z from far in front of the canvas, so the hit
    // keeps the x and y of the screen point.
    return Ray({sp.x, sp.y, -100000.0f}, Vector3::forward());
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 sp, const Camera* cam,
                                                              Vector3& world) {
    world = Vector3::zero();
    if (!rect) return false;
    Ray ray = ScreenPointToRay(cam, sp);
    Plane plane(rect->rotation() * Vector3::back(), rect->position());
    float enter = 0;
    if (!plane.Raycast(ray, enter)) return false;
    world = ray.GetPoint(enter);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 sp, const Camera* cam,
                                                              Vector2& local) {
    local = Vector2::zero();
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, sp, cam, world)) return false;
    Vector3 l = rect->InverseTransformPoint(world);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 sp, const Camera* cam,
                                                        Vector4 padding) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, sp, cam, local)) return false;
    Rect r = rect->rect();
    // Positive padding shrinks the rectangle: x left, y bottom, z right, w top. With x from -50 to
    // 50 and padding.x of 10, a point at -45 is outside.
    r = Rect::MinMaxRect(r.xMin() + padding.x, r.yMin() + padding.y, r.xMax() - padding.z, r.yMax() - padding.w);
    return r.Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 world) {
    if (!cam) return {world.x, world.y};
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

} // namespace engine
