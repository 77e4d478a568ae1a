#pragma once
#include "engine/math/Vector.h"

#include <vector>

namespace engine {

// Point-in-polygon test for a simple or self-intersecting polygon given by its corners in
// order (closed implicitly). Uses the even-odd rule; a point on an edge or a corner counts as
// inside. Fewer than three corners contain nothing.
bool PolygonContainsPoint(const std::vector<Vector2>& points, Vector2 p);

} // namespace engine
