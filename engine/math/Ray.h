#pragma once
#include "engine/math/Vector.h"

#include <cmath>

namespace engine {

// A half-line from origin along a unit direction.
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};
    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// An infinite plane: points p with Dot(normal, p) + distance == 0.
struct Plane {
    Vector3 normal{0, 0, 1};
    float distance = 0;
    Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint) : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    // Distance along the ray to the plane; false when the ray is parallel to it (within 1e-6 of
    // the unit direction, enter 0) or points away (enter is then the negative distance).
    bool Raycast(const Ray& ray, float& enter) const {
        float a = Vector3::Dot(ray.direction, normal);
        float num = -Vector3::Dot(ray.origin, normal) - distance;
        if (std::fabs(a) < 1e-6f) {
            enter = 0.0f;
            return false;
        }
        enter = num / a;
        return enter > 0.0f;
    }
};

} // namespace engine
