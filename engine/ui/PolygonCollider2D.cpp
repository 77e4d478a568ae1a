/*
 * Carries the polygon's corners into world space afresh for every hit test, so no cached points
 * can go stale when the object moves; an inactive collider is never hit.
 */
#include "engine/ui/PolygonCollider2D.h"

namespace engine {

std::vector<Vector2> PolygonCollider2D::WorldPoints() const {
    std::vector<Vector2> out;
    out.reserve(points.size());
    Transform* t = owner()->transformPtr();
    for (Vector2 p : points) {
        Vector3 w = t->TransformPoint(Vector3(p.x + offset.x, p.y + offset.y, 0));
        out.emplace_back(w.x, w.y);
    }
    return out;
}

bool PolygonCollider2D::OverlapPoint(Vector2 worldPoint) const {
    if (!isActiveAndEnabled()) return false;
    return PolygonContainsPoint(WorldPoints(), worldPoint);
}

} // namespace engine
