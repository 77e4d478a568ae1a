#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"

#include <array>

namespace engine {

// A transform with a rectangle for the UI. The rectangle is placed relative to the parent's
// rectangle (a parent without one counts as a zero rectangle at its origin):
//   anchor points  = parent.rect.min + parent.rect.size * anchorMin / anchorMax
//   rect.size      = parent.rect.size * (anchorMax - anchorMin) + sizeDelta
//   rect           = (-pivot * size, size)   in own local space
//   localPosition.xy = parent.rect.min + parent.rect.size * Lerp(anchorMin, anchorMax, pivot) + anchoredPosition
//   offsetMin      = anchoredPosition - sizeDelta * pivot
//   offsetMax      = anchoredPosition + sizeDelta * (1 - pivot)
// Changing anchors, pivot or size keeps the anchored position (the rectangle moves); children
// keep theirs when this rectangle changes. Setting localPosition (or position) directly moves
// the anchored position with it.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    Vector2 anchorMin() const { return anchorMin_; }
    void set_anchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void set_anchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void set_pivot(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void set_sizeDelta(Vector2 v);
    Vector2 anchoredPosition() const;
    void set_anchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void set_anchoredPosition3D(Vector3 v);
    Vector2 offsetMin() const;
    void set_offsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void set_offsetMax(Vector2 v);

    Rect rect() const;
    // Corners in local space, then in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    void GetLocalCorners(Vector3 (&out)[4]) const;
    void GetWorldCorners(Vector3 (&out)[4]) const;

    // Makes the rectangle `size` long on the axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one parent edge, `inset` from it, `size` long on that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's rectangle in the parent's local space (zero without a rectangle parent).
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;

    // Several properties in one change, for layout code: anchors, size and position.
    void SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta, Vector2 anchoredPosition);

protected:
    void OnTransformChanged() override;
    void OnParentChanged() override;

private:
    Vector2 AnchorReference() const;
    void Sync() const;           // refresh the anchored position if the local position moved behind our back
    void ApplyLocal();           // local position from the anchored position
    template <typename F> void ChangeRect(F&& change);
    void ReapplyChildren();
    void RectChanged();          // notify layout of a size change

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f}, sizeDelta_{100, 100};
    mutable Vector2 anchored_{};
    mutable Vector2 writtenLocal_{};
    mutable bool synced_ = false;
    bool writing_ = false;
};

} // namespace engine
