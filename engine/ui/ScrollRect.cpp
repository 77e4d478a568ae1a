/*
 * Keeps a content rectangle over its view by measuring both in the view's local space and
 * computing the shift that closes a gap at an edge. Drag and scroll handlers move the content at
 * once; LateUpdate then springs it back, glides it on or measures its velocity during a drag, and
 * reports changes last. viewBounds_ and contentBounds_ are shared working state: CalculateOffset
 * reads them as they stand, so UpdateBounds has to run first.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Time.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>
#include <limits>

namespace engine {

RectTransform* ScrollRect::viewRect() const {
    if (viewport) return viewport.get();
    return dynamic_cast<RectTransform*>(owner()->transformPtr());
}

// Grows more slowly the farther the pull goes and stays below viewSize. For over = 100 and
// viewSize = 100, 1 - 1 / 1.55 is about 0.355, so the result is 35.5.
float ScrollRect::RubberDelta(float over, float viewSize) {
    return (1.0f - (1.0f / ((std::fabs(over) * 0.55f / viewSize) + 1.0f))) * viewSize * Mathf::Sign(over);
}

Bounds ScrollRect::GetBounds() const {
    if (!content) return Bounds();
    RectTransform* view = viewRect();
    auto corners = content->GetWorldCorners();
    // The extremes start inverted, so the first corner replaces both. Boxing the corners in view
    // space also covers scaled or rotated content.
    Vector3 mn(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    Vector3 mx = -mn;
    for (auto& c : corners) {
        Vector3 p = view->InverseTransformPoint(c);
        mn = Vector3::Min(mn, p);
        mx = Vector3::Max(mx, p);
    }
    Bounds b;
    b.SetMinMax(mn, mx);
    return b;
}

void ScrollRect::UpdateBounds() const {
    RectTransform* view = viewRect();
    Rect vr = view->rect();
    viewBounds_ = Bounds(Vector3(vr.center().x, vr.center().y, 0), Vector3(vr.width, vr.height, 0));
    contentBounds_ = GetBounds();
    if (!content) return;
    // Content smaller than the view is treated as filling it, placed by its pivot.
    Vector3 size = contentBounds_.size(), pos = contentBounds_.center;
    Vector2 pivot = content->pivot();
    Vector3 excess = viewBounds_.size() - size;
    // The box grows away from the pivot's side. View -50..50, content -50..10 with pivot.x 0: the
    // excess of 40 moves the centre from -20 to 0, so the box fills the view and CalculateOffset
    // finds no gap.
    if (excess.x > 0) {
        pos.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds_.size().x;
    }
    if (excess.y > 0) {
        pos.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds_.size().y;
    }
    contentBounds_.size(size);
    contentBounds_.center = pos;
}

// Returns the shift that brings the content back over the view after a move by delta. View
// -50..50, content -50..150, delta.x 10: the left edge lands at -40, so offset.x is -10.
// UpdateBounds makes the content box at least as large as the view, so an axis has a gap on one
// side at most.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 mn{contentBounds_.min().x, contentBounds_.min().y}, mx{contentBounds_.max().x, contentBounds_.max().y};
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        float maxOffset = viewBounds_.max().x - mx.x, minOffset = viewBounds_.min().x - mn.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        float maxOffset = viewBounds_.max().y - mx.y, minOffset = viewBounds_.min().y - mn.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    Vector2 cur = content->anchoredPosition();
    if (!horizontal) position.x = cur.x;
    if (!vertical) position.y = cur.y;
    if (position != cur) {
        content->set_anchoredPosition(position);
        // Measured again after a move, so later code in the same call sees the new place.
        UpdateBounds();
    }
}

// The next LateUpdate then records its state without invoking onValueChanged.
void ScrollRect::OnEnable() { hasPrev_ = false; }
void ScrollRect::OnDisable() {
    dragging_ = scrolling_ = false;
    velocity_ = Vector2::zero();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content) return;
    UpdateBounds();
    pointerStartLocalCursor_ = Vector2::zero();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), pointerStartLocalCursor_);
    // Both starting points are kept, so OnDrag works from the total pointer travel and clamping
    // doesn't add up between events.
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), local)) return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // Puts the content at the edge it was pulled past. Elastic then gives back part of the pull:
    // 100 past the left edge of a view 100 wide makes offset.x -100, and subtracting RubberDelta's
    // -35.5 leaves it 35.5 past the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x = position.x - RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y = position.y - RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    delta.y *= -1; // scrolling down moves the content up
    // With one axis enabled, the stronger wheel direction drives it, so a vertical wheel can
    // scroll a horizontal list.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    // Triples the spring's smoothing time in the next LateUpdate, which clears the flag.
    scrolling_ = true;
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::zero());
    if (!dragging_ && (offset != Vector2::zero() || velocity_ != Vector2::zero()) && dt > 0) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& pos = axis == 0 ? position.x : position.y;
            float& vel = axis == 0 ? velocity_.x : velocity_.y;
            float off = axis == 0 ? offset.x : offset.y;
            if (movementType == MovementType::Elastic && off != 0) {
                float speed = vel;
                float smoothTime = elasticity * (scrolling_ ? 3.0f : 1.0f);
                pos = Mathf::SmoothDamp(pos, pos + off, speed, smoothTime, Mathf::Infinity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                vel = speed;
            } else if (inertia) {
                // The power of dt makes the slowdown independent of frame rate: at 0.135, a speed
                // of 1000 is 135 after one second however many frames it took.
                vel *= std::pow(decelerationRate, dt);
                if (std::fabs(vel) < 1) vel = 0;
                pos += vel * dt;
            } else {
                vel = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            offset = CalculateOffset(position - content->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        Vector2 newVelocity = (content->anchoredPosition() - prevPosition_) / dt;
        // Moves by a share of dt * 10 towards the measured speed, so one jerky frame counts less:
        // at dt 0.02 the share is 20%. This velocity carries the glide after the drag.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
    }
    if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        content->anchoredPosition() != prevPosition_) {
        bool first = !hasPrev_;
        // Stored before the event, so a move made by a handler is noticed in the next LateUpdate.
        UpdatePrevData();
        if (!first) onValueChanged.Invoke(normalizedPosition());
    }
    scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content ? content->anchoredPosition() : Vector2::zero();
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
}

float ScrollRect::horizontalNormalizedPosition() const {
    if (!content) return 0;
    UpdateBounds();
    float cs = contentBounds_.size().x, vs = viewBounds_.size().x;
    // There is no hidden length to divide by, so the answer is one of the two ends.
    if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min().x > contentBounds_.min().x ? 1.0f : 0.0f;
    return (viewBounds_.min().x - contentBounds_.min().x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() const {
    if (!content) return 0;
    UpdateBounds();
    float cs = contentBounds_.size().y, vs = viewBounds_.size().y;
    if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min().y > contentBounds_.min().y ? 1.0f : 0.0f;
    return (viewBounds_.min().y - contentBounds_.min().y) / (cs - vs);
}

void ScrollRect::set_normalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!content) return;
    // Pending layout may still resize the content, so it runs before measuring.
    LayoutRebuilder::RebuildDirty();
    UpdateBounds();
    float cs = axis == 0 ? contentBounds_.size().x : contentBounds_.size().y;
    float vs = axis == 0 ? viewBounds_.size().x : viewBounds_.size().y;
    float hidden = cs - vs;
    // Where the content's lower edge must go. With the view's edge at -50, 100 hidden and value
    // 0.25 it is -75; the local position then moves by the difference from the present edge.
    float contentMin = (axis == 0 ? viewBounds_.min().x : viewBounds_.min().y) - value * hidden;
    Vector3 lp = content->localPosition();
    float cur = axis == 0 ? lp.x : lp.y;
    float target = cur + contentMin - (axis == 0 ? contentBounds_.min().x : contentBounds_.min().y);
    if (std::fabs(cur - target) > 0.01f) {
        (axis == 0 ? lp.x : lp.y) = target;
        content->set_localPosition(lp);
        (axis == 0 ? velocity_.x : velocity_.y) = 0;
        UpdateBounds();
    }
}

} // namespace engine
