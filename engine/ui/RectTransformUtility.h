#pragma once
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Conversions between screen points and rectangles. `cam` is the canvas's event camera: none
// for an overlay canvas, whose world space is the screen in pixels.
class RectTransformUtility {
public:
    static Ray ScreenPointToRay(const Camera* cam, Vector2 screenPoint);
    // Where the screen point's ray meets the rectangle's plane; false when it does not (parallel
    // or behind the camera).
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                                   Vector3& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                                   Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                             Vector4 padding = {});
    static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 worldPoint);
};

} // namespace engine
