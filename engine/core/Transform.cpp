/*
 * Links transforms into a tree and converts between local and world space. Position, rotation and
 * scale are stored relative to the parent, and world values are computed on demand by walking up
 * the parents. Transforms without a parent use the runtime's root list as their sibling list.
 * SetParent joins the two sides: it reads the world values, relinks the transform, then derives
 * new local values.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/detail/Runtime.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
using detail::RT;
using detail::SceneOps;

namespace {
// An axis with zero scale gives 0 instead of infinity or NaN; the coordinate on that axis is lost.
float SafeDiv(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
std::vector<Transform*>& SiblingList(Transform* t) {
    return t->parentPtr() ? const_cast<std::vector<Transform*>&>(t->parentPtr()->children()) : RT().roots;
}
} // namespace

void Transform::SetParent(const Ref<Transform>& parentRef, bool worldPositionStays) {
    Transform* np = parentRef.get();
    if (np == parent_) return;
    // A loop in the tree would make the walks up parent_ endless, so it is refused before anything
    // changes.
    if (np && (np == this || np->IsChildOf(Ref<Transform>(this)))) {
        Log::Error("Cannot make '" + name() + "' a child of itself or of its own descendant.");
        return;
    }
    // The world values and the old root's flag must be read now: both depend on parent_, which
    // changes below.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    bool rootKept = false;
    {
        Transform* r = this;
        while (r->parent_) r = r->parent_;
        rootKept = SceneOps::Kept(r->owner());
    }
    SceneOps::DetachFromParent(this);
    parent_ = np;
    (np ? np->children_ : RT().roots).push_back(this);
    // Kept-ness belongs to roots: a new root stays in the scene its old root was in.
    SceneOps::Kept(owner()) = np ? false : rootKept;
    // Otherwise the local values stay and the object may jump in the world. Under an unrotated
    // parent at x 10 with scale 2, a child at world x 14 gets local x 2, and its world scale 1
    // becomes local 0.5.
    if (worldPositionStays) {
        if (np) {
            localPosition_ = np->InverseTransformPoint(wp);
            localRotation_ = Quaternion::Inverse(np->rotation()) * wr;
            Vector3 ps = np->lossyScale();
            localScale_ = {SafeDiv(ws.x, ps.x), SafeDiv(ws.y, ps.y), SafeDiv(ws.z, ps.z)};
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    OnParentChanged();
    SceneOps::Propagate(owner(), np ? np->owner()->activeInHierarchy() : true);
}

Ref<Transform> Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return Ref<Transform>(const_cast<Transform*>(t));
}

// A transform counts as a child of itself; an empty reference gives false.
bool Transform::IsChildOf(const Ref<Transform>& other) const {
    const Transform* o = other.get();
    if (!o) return false;
    for (const Transform* t = this; t; t = t->parent_)
        if (t == o) return true;
    return false;
}

Ref<Transform> Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) throw std::out_of_range("Transform child out of bounds");
    return Ref<Transform>(children_[static_cast<std::size_t>(index)]);
}

// Takes the first direct child that matches each path segment and does not go back to a later
// namesake if the rest fails. Empty segments are skipped, so "a//b" equals "a/b" and an empty path
// gives this transform. A missing name gives an empty reference.
Ref<Transform> Transform::Find(const std::string& path) const {
    const Transform* t = this;
    std::size_t start = 0;
    while (t && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) {
            const Transform* next = nullptr;
            for (Transform* c : t->children_)
                if (c->name() == part) { next = c; break; }
            t = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return Ref<Transform>(const_cast<Transform*>(t));
}

int Transform::GetSiblingIndex() const {
    auto& list = SiblingList(const_cast<Transform*>(this));
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList(this);
    // Removed first, so the index is the final position: in A, B, C, moving A to 1 gives B, A, C.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    int n = static_cast<int>(list.size());
    index = std::clamp(index, 0, n);
    list.insert(list.begin() + index, this);
}

// The size still counts this transform: with three siblings, 3 is passed and clamped to 2.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList(this).size())); }

Vector3 Transform::TransformPoint(Vector3 p) const {
    // Scale, then rotation, then offset: with scale 2, no rotation and position 10, x 1 becomes 12
    // in the parent's space.
    Vector3 local = localRotation_ * Vector3::Scale(localScale_, p) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 w) const {
    // Undoes TransformPoint in reverse order, so the outermost parent comes first.
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(w) : w;
    Vector3 v = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    return {SafeDiv(v.x, localScale_.x), SafeDiv(v.y, localScale_.y), SafeDiv(v.z, localScale_.z)};
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::set_position(Vector3 world) {
    set_localPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::set_rotation(Quaternion world) {
    set_localRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world);
}

// Multiplies axis by axis and ignores the rotations in between, so it is inexact below a rotated
// child of an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

} // namespace engine
