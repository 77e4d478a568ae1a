/*
 * Keeps a UI rectangle's local position and anchored position in agreement when either one is
 * written. Sync derives the anchored position from the local one, ApplyLocal goes the other way,
 * and both measure from AnchorReference. Changes of anchors, pivot or size pass through
 * ChangeRect, which syncs against the old values, alters the fields, then places this rectangle
 * and the rectangles below it again and notifies layout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Layout.h"

namespace engine {

namespace {
Vector2 XY(Vector3 v) { return {v.x, v.y}; }
} // namespace

RectTransform* RectTransform::parentRectTransform() const { return dynamic_cast<RectTransform*>(parentPtr()); }

Rect RectTransform::parentRect() const {
    RectTransform* p = parentRectTransform();
    return p ? p->rect() : Rect();
}

// The point in the parent's space where the anchored position is zero. With parent x -100 and
// width 200, anchors 0.25 to 0.75 and pivot 0.5 give a.x = 0.5 and a reference x of 0.
Vector2 RectTransform::AnchorReference() const {
    Rect p = parentRect();
    Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x, anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {p.x + p.width * a.x, p.y + p.height * a.y};
}

void RectTransform::Sync() const {
    Vector2 lp = XY(localPosition());
    if (synced_ && lp == writtenLocal_) return;
    anchored_ = lp - AnchorReference();
    writtenLocal_ = lp;
    synced_ = true;
}

void RectTransform::ApplyLocal() {
    Vector2 ref = AnchorReference();
    Vector3 lp = localPosition();
    lp.x = anchored_.x + ref.x;
    lp.y = anchored_.y + ref.y;
    // While this is set OnTransformChanged leaves synced_ alone, so our own write is not taken for
    // an outside move.
    writing_ = true;
    set_localPosition(lp);
    writing_ = false;
    writtenLocal_ = {lp.x, lp.y};
    synced_ = true;
}

void RectTransform::OnTransformChanged() {
    if (!writing_) synced_ = false;
}

// Reparenting keeps the local position: the anchored position is derived again, now against the
// new parent's rectangle.
void RectTransform::OnParentChanged() {
    synced_ = false;
    Sync();
    ReapplyChildren();
    RectChanged();
    if (RectTransform* p = parentRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(Ref<RectTransform>(p));
}

template <typename F>
void RectTransform::ChangeRect(F&& change) {
    // Must precede change(): a pending outside move has to be measured with the old anchors and
    // pivot, or the change itself would leak into anchored_.
    Sync();
    // The children's references depend on this rectangle, so their pending moves are also taken in
    // before it changes.
    for (Transform* c : children())
        if (auto* rc = dynamic_cast<RectTransform*>(c)) rc->Sync();
    change();
    ApplyLocal();
    ReapplyChildren();
    RectChanged();
}

void RectTransform::ReapplyChildren() {
    for (Transform* c : children())
        if (auto* rc = dynamic_cast<RectTransform*>(c)) {
            rc->Sync();
            rc->ApplyLocal();
            rc->ReapplyChildren();
            rc->RectChanged();
        }
}

void RectTransform::RectChanged() {
    LayoutRebuilder::NotifyRectChanged(this);
    if (!owner()) return;
    for (UIBehaviour* b : ActiveComponents<UIBehaviour>(owner())) b->OnRectTransformDimensionsChange();
}

void RectTransform::set_anchorMin(Vector2 v) {
    if (v == anchorMin_) return;
    ChangeRect([&] { anchorMin_ = v; });
}
void RectTransform::set_anchorMax(Vector2 v) {
    if (v == anchorMax_) return;
    ChangeRect([&] { anchorMax_ = v; });
}
void RectTransform::set_pivot(Vector2 v) {
    if (v == pivot_) return;
    ChangeRect([&] { pivot_ = v; });
}
void RectTransform::set_sizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    ChangeRect([&] { sizeDelta_ = v; });
}

void RectTransform::SetLayout(Vector2 aMin, Vector2 aMax, Vector2 size, Vector2 pos) {
    // A direct move may have left anchored_ stale, and the comparison below needs the current
    // value.
    Sync();
    if (aMin == anchorMin_ && aMax == anchorMax_ && size == sizeDelta_ && pos == anchored_) return;
    ChangeRect([&] {
        anchorMin_ = aMin;
        anchorMax_ = aMax;
        sizeDelta_ = size;
        anchored_ = pos;
    });
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchored_;
}

// Children need no new placement here, since rect() does not depend on the anchored position.
void RectTransform::set_anchoredPosition(Vector2 v) {
    Sync();
    anchored_ = v;
    ApplyLocal();
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::set_anchoredPosition3D(Vector3 v) {
    Sync();
    anchored_ = {v.x, v.y};
    Vector3 lp = localPosition();
    lp.z = v.z;
    writing_ = true;
    set_localPosition(lp);
    writing_ = false;
    // Reads the local position back, so the z just written survives while x and y are replaced.
    ApplyLocal();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

// Moves the lower-left corner and leaves offsetMax where it is. With pivot 0.5, size 100 and
// position 0, going from -50 to -70 gives size 120 and position -10, so offsetMax stays 50.
void RectTransform::set_offsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    Vector2 pos = anchoredPosition() + Vector2::Scale(offset, Vector2::one() - pivot_);
    SetLayout(anchorMin_, anchorMax_, sizeDelta_ - offset, pos);
}

void RectTransform::set_offsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    Vector2 pos = anchoredPosition() + Vector2::Scale(offset, pivot_);
    SetLayout(anchorMin_, anchorMax_, sizeDelta_ + offset, pos);
}

// Anchors that are apart stretch with the parent: width 200, anchors 0 to 1 and sizeDelta -20 give
// 180, starting at -90 for pivot 0.5.
Rect RectTransform::rect() const {
    Rect p = parentRect();
    Vector2 size{p.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, p.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    for (auto& p : c) p = TransformPoint(p);
    return c;
}

void RectTransform::GetLocalCorners(Vector3 (&out)[4]) const {
    auto c = GetLocalCorners();
    for (int i = 0; i < 4; ++i) out[i] = c[static_cast<std::size_t>(i)];
}

void RectTransform::GetWorldCorners(Vector3 (&out)[4]) const {
    auto c = GetWorldCorners();
    for (int i = 0; i < 4; ++i) out[i] = c[static_cast<std::size_t>(i)];
}

// Removes the stretched part from the wanted size: 150 under a parent 200 wide with anchors 0 to 1
// stores a sizeDelta of -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Rect p = parentRect();
    Vector2 sd = sizeDelta_;
    if (i == 0)
        sd.x = size - p.width * (anchorMax_.x - anchorMin_.x);
    else
        sd.y = size - p.height * (anchorMax_.y - anchorMin_.y);
    set_sizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    Vector2 aMin = anchorMin_, aMax = anchorMax_, sd = sizeDelta_, pos = anchoredPosition();
    if (axis == 0) {
        aMin.x = aMax.x = anchor;
        sd.x = size;
        // From the right edge the position is negative: inset 10, size 50 and pivot 0.5 give -35,
        // which puts the rectangle's right side at -10.
        pos.x = end ? -inset - size * (1.0f - pivot_.x) : inset + size * pivot_.x;
    } else {
        aMin.y = aMax.y = anchor;
        sd.y = size;
        pos.y = end ? -inset - size * (1.0f - pivot_.y) : inset + size * pivot_.y;
    }
    SetLayout(aMin, aMax, sd, pos);
}

} // namespace engine
