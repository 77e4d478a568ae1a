/*
 * Converts between element index, view position and scroll value using the struct's fields alone.
 * ContentPosition and ElementIndexAt are inverses, so their signs per axis and direction must
 * match, and be opposite to the scroll-axis sign in CellPosition.
 */
#include "framework/ui/UILoopListLayout.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <stdexcept>

namespace game {

using engine::Vector2;

namespace {
// Being noreturn, it lets the functions below end after their switch without a return value.
[[noreturn]] void BadAxis() { throw std::out_of_range("StartAxis"); }
} // namespace

float UILoopListLayout::Pitch() const {
    switch (StartAxis) {
    case UILoopListAxis::Horizontal: return CellSize.x + Spacing.x;
    case UILoopListAxis::Vertical: return CellSize.y + Spacing.y;
    }
    BadAxis();
}

// Pitch throws for an unknown axis first, so the last return means Vertical. With width 100,
// spacing (10, 0) and zero Offset, element 2 sits at x 220, or -220 reversed.
Vector2 UILoopListLayout::CellPosition(std::int32_t e) const {
    float p = Pitch();
    auto fe = static_cast<float>(e);
    if (StartAxis == UILoopListAxis::Horizontal)
        return {IsReverse ? Offset.x - fe * p : Offset.x + fe * p, Offset.y + fe * Spacing.y};
    return {Offset.x + fe * Spacing.x, IsReverse ? Offset.y + fe * p : Offset.y - fe * p};
}

float UILoopListLayout::ContentPosition(std::int32_t e) const {
    float p = Pitch();
    auto fe = static_cast<float>(e);
    if (StartAxis == UILoopListAxis::Horizontal) return IsReverse ? fe * p : -fe * p;
    return IsReverse ? -fe * p : fe * p;
}

std::int32_t UILoopListLayout::ElementIndexAt(float v) const {
    float p = Pitch();
    float q = StartAxis == UILoopListAxis::Horizontal ? (IsReverse ? v / p : -v / p) : (IsReverse ? -v / p : v / p);
    // Round half to even, independent of the floating-point rounding mode.
    double r = std::round(static_cast<double>(q));
    // std::round takes halves away from zero, so an odd result steps back: 2.5 gives 3, then 2;
    // 1.5 gives 2 and stays.
    if (std::fabs(static_cast<double>(q) - std::trunc(static_cast<double>(q))) == 0.5 && std::fmod(r, 2.0) != 0.0)
        r -= (q > 0 ? 1.0 : -1.0);
    return static_cast<std::int32_t>(r);
}

float UILoopListLayout::ScrollValueOf(Vector2 anchored) const {
    switch (StartAxis) {
    case UILoopListAxis::Horizontal: return anchored.x;
    case UILoopListAxis::Vertical: return anchored.y;
    }
    BadAxis();
}

Vector2 UILoopListLayout::WithScrollValue(Vector2 anchored, float value) const {
    switch (StartAxis) {
    case UILoopListAxis::Horizontal: anchored.x = value; return anchored;
    case UILoopListAxis::Vertical: anchored.y = value; return anchored;
    }
    BadAxis();
}

std::int32_t UILoopListLayout::DataIndex(std::int32_t elementIndex, std::int32_t count) {
    if (count <= 0) return -1;
    // The remainder keeps the sign of the dividend: -1 % 5 is -1, which becomes 4.
    std::int32_t m = elementIndex % count;
    return m < 0 ? m + count : m;
}

// Easing toward 1.1 lets progress pass 1 instead of only approaching it: from 0 with dt 0.02 and
// speed 5 it goes to 0.11, then 0.209. The cap stops a long frame from overshooting 1.1.
float UILoopListLayout::SettleStep(float tweenTime, float dt, float tweenSpeed) {
    return tweenTime + (1.1f - tweenTime) * engine::Mathf::Min(1.0f, dt * tweenSpeed);
}

} // namespace game
