#pragma once
#include "engine/math/Vector.h"

namespace engine {

// Axis-aligned rectangle given by its corner (x, y) and size. Width and height may be negative;
// xMin/xMax (and yMin/yMax) are then the raw edges x and x + width, not sorted.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    constexpr bool operator==(const Rect&) const = default;

    static constexpr Rect zero() { return {}; }
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    // Setting one edge keeps the opposite edge in place.
    void xMin(float v) { float mx = xMax(); x = v; width = mx - v; }
    void yMin(float v) { float my = yMax(); y = v; height = my - v; }
    void xMax(float v) { width = v - x; }
    void yMax(float v) { height = v - y; }

    constexpr Vector2 position() const { return {x, y}; }
    void position(Vector2 p) { x = p.x; y = p.y; }
    constexpr Vector2 size() const { return {width, height}; }
    void size(Vector2 s) { width = s.x; height = s.y; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Moves the rectangle so that its centre is c; the size stays.
    void center(Vector2 c) { x = c.x - width * 0.5f; y = c.y - height * 0.5f; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // Inside the half-open box [xMin, xMax) x [yMin, yMax). With allowInverse, a rectangle of
    // negative size is treated as its flipped, positive-size equivalent.
    constexpr bool Contains(Vector2 p, bool allowInverse = false) const {
        if (!allowInverse) return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
        Rect n = Normalized();
        return p.x >= n.xMin() && p.x < n.xMax() && p.y >= n.yMin() && p.y < n.yMax();
    }
    // Ignores z.
    constexpr bool Contains(Vector3 p, bool allowInverse = false) const { return Contains(Vector2{p.x, p.y}, allowInverse); }
    // True when the interiors intersect (touching edges do not overlap).
    constexpr bool Overlaps(const Rect& o, bool allowInverse = false) const {
        Rect a = allowInverse ? Normalized() : *this;
        Rect b = allowInverse ? o.Normalized() : o;
        return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
    }

private:
    constexpr Rect Normalized() const {
        Rect r = *this;
        if (r.width < 0) { r.x += r.width; r.width = -r.width; }
        if (r.height < 0) { r.y += r.height; r.height = -r.height; }
        return r;
    }
};

} // namespace engine
