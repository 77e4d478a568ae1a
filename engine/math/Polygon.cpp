/*
 * Checks a point against the polygon's edges in turn, returning true at once on the boundary and
 * otherwise counting the edges crossed by a ray towards +x.
 */
#include "engine/math/Polygon.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool OnSegment(Vector2 a, Vector2 b, Vector2 p) {
    // Collinear within a relative tolerance and inside the segment's box.
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    float len = std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    if (std::fabs(cross) > 1e-5f * std::max(1.0f, len * len)) return false;
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
           p.y <= std::max(a.y, b.y);
}
} // namespace

bool PolygonContainsPoint(const std::vector<Vector2>& pts, Vector2 p) {
    const std::size_t n = pts.size();
    if (n < 3) return false;
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        Vector2 a = pts[i], b = pts[j];
        if (OnSegment(a, b, p)) return true;
        // Treating a corner level with p as below it counts a boundary passing through that corner
        // once, not twice. Horizontal edges drop out, so b.y - a.y is nonzero in the division.
        if ((a.y > p.y) != (b.y > p.y)) {
            float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

} // namespace engine
