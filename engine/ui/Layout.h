#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"

#include <cstdint>
#include <vector>

namespace engine {

// Something with layout sizes: minimum, preferred and flexible per axis (-1: no opinion).
// The component with the highest priority that has an opinion wins; ties take the largest.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

// Something that places rectangles during the layout pass: first every horizontal pass, then
// every vertical one (a vertical size may depend on the width, as wrapped text does).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
// A controller that places its children.
class ILayoutGroup : public ILayoutController {};
// A controller that sizes its own rectangle; it runs before the other controllers on the object.
class ILayoutSelfController : public ILayoutController {};
// An element that layout groups leave out.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

struct RectOffset {
    std::int32_t left = 0, right = 0, top = 0, bottom = 0;
    std::int32_t horizontal() const { return left + right; }
    std::int32_t vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis); // at least the minimum
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* r) { return GetMinSize(r, 0); }
    static float GetMinHeight(const RectTransform* r) { return GetMinSize(r, 1); }
    static float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
    static float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
    static float GetFlexibleWidth(const RectTransform* r) { return GetFlexibleSize(r, 0); }
    static float GetFlexibleHeight(const RectTransform* r) { return GetFlexibleSize(r, 1); }
};

// The layout pass. Changes mark the outermost enclosing layout root dirty; the frame's UI pass
// (before rendering) rebuilds the dirty roots once, in the order they were marked.
class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(const Ref<RectTransform>& rect);
    // Rebuilds the layout of `rect` and everything below it now.
    static void ForceRebuildLayoutImmediate(const Ref<RectTransform>& rect);
    // Rebuilds every dirty root (the frame's UI pass calls it).
    static void RebuildDirty();
    // A rectangle changed size or place in the hierarchy.
    static void NotifyRectChanged(RectTransform* rect);
    static bool rebuilding();
};

// Base of the layout groups: padding, child alignment and the children taking part (active
// rectangle children not ignoring layout, in sibling order).
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& padding() const { return padding_; }
    void set_padding(RectOffset p) { Set(padding_, p); }
    TextAnchor childAlignment() const { return childAlignment_; }
    void set_childAlignment(TextAnchor a) { Set(childAlignment_, a); }

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    RectTransform* rectTransform() const { return static_cast<RectTransform*>(owner()->transformPtr()); }
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
    void SetDirty();
    // The children taking part right now (what a rebuild would collect).
    std::vector<RectTransform*> CollectChildren() const;
    // Layout change detection by polling: children taking part and own size.
    std::vector<std::int32_t> Signature() const;
    std::vector<std::int32_t> lastSignature;

protected:
    void OnEnable() override;
    void OnDisable() override;

    template <typename T>
    void Set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Start of content of `requiredSpaceWithoutPadding` on the axis, from padding and alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places a child from the top-left corner: `pos` in from the left or down from the top.
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos) const;
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) const;

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> rectChildren_; // valid during a layout pass only

private:
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

// Children in a row or a column.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void set_spacing(float v) { Set(spacing_, v); }
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    void set_childForceExpandWidth(bool v) { Set(forceExpand_[0], v); }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void set_childForceExpandHeight(bool v) { Set(forceExpand_[1], v); }
    bool childControlWidth() const { return control_[0]; }
    void set_childControlWidth(bool v) { Set(control_[0], v); }
    bool childControlHeight() const { return control_[1]; }
    void set_childControlHeight(bool v) { Set(control_[1], v); }
    bool reverseArrangement() const { return reverse_; }
    void set_reverseArrangement(bool v) { Set(reverse_, v); }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
    float spacing_ = 0;
    bool forceExpand_[2] = {true, true};
    bool control_[2] = {true, true};
    bool reverse_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

// Children in cells of a fixed size, filled row by row (or column by column) from a corner.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner startCorner() const { return startCorner_; }
    void set_startCorner(Corner c) { Set(startCorner_, c); }
    Axis startAxis() const { return startAxis_; }
    void set_startAxis(Axis a) { Set(startAxis_, a); }
    Vector2 cellSize() const { return cellSize_; }
    void set_cellSize(Vector2 v) { Set(cellSize_, v); }
    Vector2 spacing() const { return spacing_; }
    void set_spacing(Vector2 v) { Set(spacing_, v); }
    Constraint constraint() const { return constraint_; }
    void set_constraint(Constraint c) { Set(constraint_, c); }
    std::int32_t constraintCount() const { return constraintCount_; }
    void set_constraintCount(std::int32_t n) { Set(constraintCount_, n < 1 ? 1 : n); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    // The placement passes: horizontal sizes the cells, vertical places them.
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

protected:
    void SetCellsAlongAxis(int axis);

private:
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Vector2 cellSize_{100, 100};
    Vector2 spacing_{0, 0};
    Constraint constraint_ = Constraint::Flexible;
    std::int32_t constraintCount_ = 2;
};

// Sizes its own rectangle to the minimum or preferred size of its content.
class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit() const { return fit_[0]; }
    void set_horizontalFit(FitMode m);
    FitMode verticalFit() const { return fit_[1]; }
    void set_verticalFit(FitMode m);
    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    void SetDirty();

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    void Fit(int axis);
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

// Overrides the layout sizes of its object (priority 1), or takes it out of layout.
class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout() const override { return ignore_; }
    void set_ignoreLayout(bool v) { Set(ignore_, v); }
    float minWidth() const override { return v_[0]; }
    void set_minWidth(float v) { Set(v_[0], v); }
    float minHeight() const override { return v_[1]; }
    void set_minHeight(float v) { Set(v_[1], v); }
    float preferredWidth() const override { return v_[2]; }
    void set_preferredWidth(float v) { Set(v_[2], v); }
    float preferredHeight() const override { return v_[3]; }
    void set_preferredHeight(float v) { Set(v_[3], v); }
    float flexibleWidth() const override { return v_[4]; }
    void set_flexibleWidth(float v) { Set(v_[4], v); }
    float flexibleHeight() const override { return v_[5]; }
    void set_flexibleHeight(float v) { Set(v_[5], v); }
    int layoutPriority() const override { return priority_; }
    void set_layoutPriority(int p) { Set(priority_, p); }
    void SetDirty();

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    template <typename T>
    void Set(T& f, T v) {
        if (f == v) return;
        f = v;
        SetDirty();
    }
    bool ignore_ = false;
    float v_[6] = {-1, -1, -1, -1, -1, -1};
    int priority_ = 1;
};

} // namespace engine
