#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Polygon.h"

#include <vector>

namespace engine {

// A 2D polygon in its object's local x/y plane, for hit tests of irregular shapes. Tests work
// in the world x/y plane (z ignored), as 2D physics does.
class PolygonCollider2D : public Behaviour {
public:
    std::vector<Vector2> points; // local corners, in order
    Vector2 offset;

    // The corners in world x/y.
    std::vector<Vector2> WorldPoints() const;
    // True when the world point's x/y lies inside (edges included) and the collider is active.
    bool OverlapPoint(Vector2 worldPoint) const;
};

} // namespace engine
