/*
 * Sizes and places the rectangles of a UI tree from what their elements report. Changes mark the
 * outermost affected layout root in a shared dirty list, and RebuildDirty later works that list
 * off, together with groups whose polled signature has changed. A rebuild runs four passes over
 * the root: measure widths, apply widths, measure heights, apply heights. Measuring goes from
 * children to parents and applying from parents to children, so the groups can rely on totals and
 * child lists stored by the earlier pass. Marks made while a rebuild runs are dropped, since the
 * rebuild itself moves rectangles.
 */
#include "engine/ui/Layout.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace engine {

void ReportListenerFault(const std::exception& e) { Log::Exception("UI listener", e); }

namespace {

struct LayoutState {
    // Roots waiting for RebuildDirty, without duplicates, as MarkLayoutForRebuild checks before it
    // adds.
    std::vector<Ref<RectTransform>> dirty;
    // Plain pointers, valid only because OnDisable takes each group out again.
    std::vector<LayoutGroup*> groups; // enabled groups, in enable order
    // While true, MarkLayoutForRebuild and NotifyRectChanged return at once.
    bool rebuilding = false;
};
// The state is built on first use, so it exists even for a caller that runs during static
// initialisation.
LayoutState& LS() {
    static LayoutState s;
    return s;
}

// Null when the object has a plain Transform. The component must already have an owner.
RectTransform* RectOf(const Component* c) { return dynamic_cast<RectTransform*>(c->owner()->transformPtr()); }

// With groupOnly, asks for a group that arranges children; otherwise any layout controller will
// do, including one that only sizes its own rectangle.
bool HasActive(const RectTransform* rt, bool groupOnly) {
    if (!rt || !rt->owner()) return false;
    if (groupOnly) return !ActiveComponents<ILayoutGroup>(rt->owner()).empty();
    return !ActiveComponents<ILayoutController>(rt->owner()).empty();
}

// Picks one value from all active layout elements on the object: the highest priority wins, and
// the largest value wins among equals. A negative value means "no opinion" and doesn't claim its
// priority. With 50 and 80 at priority 0 and -1 at priority 1 the result is 80; if the last were
// 20, the result would be 20. A null rect gives 0, not defaultValue.
template <typename F>
float GetLayoutProperty(const RectTransform* rect, F&& prop, float defaultValue) {
    if (!rect) return 0;
    float value = defaultValue;
    int maxPriority = INT_MIN;
    for (ILayoutElement* e : ActiveComponents<ILayoutElement>(rect->owner())) {
        int priority = e->layoutPriority();
        if (priority < maxPriority) continue;
        float p = prop(e);
        if (p < 0) continue;
        if (priority > maxPriority) {
            value = p;
            maxPriority = priority;
        } else if (p > value) {
            value = p;
        }
    }
    return value;
}

// Measures children before their parent, because a group's totals are built from its children's
// sizes. The descent stops at an object with neither an element nor a group, so layouts below such
// an object are not reached from here.
void Calculate(RectTransform* rect, int axis) {
    if (!rect->owner()->activeInHierarchy()) return;
    auto elements = ActiveComponents<ILayoutElement>(rect->owner());
    if (elements.empty() && ActiveComponents<ILayoutGroup>(rect->owner()).empty()) return;
    // Holds a copy of the child list, since the calls below may run component code that changes
    // the hierarchy.
    std::vector<Ref<Transform>> kids(rect->children().begin(), rect->children().end());
    for (auto& k : kids)
        if (auto* rc = dynamic_cast<RectTransform*>(k.get())) Calculate(rc, axis);
    for (ILayoutElement* e : elements) axis == 0 ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
}

// Applies sizes from the parent down, so that a nested group divides a rectangle its parent has
// already set. An object without an active controller ends the descent.
void Control(RectTransform* rect, int axis) {
    if (!rect->owner()->activeInHierarchy()) return;
    auto controllers = ActiveComponents<ILayoutController>(rect->owner());
    if (controllers.empty()) return;
    // Self-fitting first, so that groups place children in the final rectangle.
    for (ILayoutController* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c)) axis == 0 ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
    for (ILayoutController* c : controllers)
        if (!dynamic_cast<ILayoutSelfController*>(c)) axis == 0 ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
    std::vector<Ref<Transform>> kids(rect->children().begin(), rect->children().end());
    for (auto& k : kids)
        if (auto* rc = dynamic_cast<RectTransform*>(k.get())) Control(rc, axis);
}

// The horizontal axis is finished before the vertical one is measured, because heights can depend
// on final widths: wrapped text needs its width to know its line count, and a grid needs it to
// count its columns.
void Rebuild(RectTransform* root) {
    if (!root || !root->owner()->activeInHierarchy()) return;
    auto& s = LS();
    // The earlier value is put back at the end, so a rebuild nested in another one doesn't switch
    // marking on again too soon.
    bool was = s.rebuilding;
    s.rebuilding = true;
    try {
        Calculate(root, 0);
        Control(root, 0);
        Calculate(root, 1);
        Control(root, 1);
    } catch (const std::exception& e) {
        Log::Exception("Layout rebuild of '" + root->name() + "'", e);
    }
    s.rebuilding = was;
}

} // namespace

// ---- LayoutUtility ----

float LayoutUtility::GetMinSize(const RectTransform* r, int axis) {
    return axis == 0 ? GetLayoutProperty(r, [](ILayoutElement* e) { return e->minWidth(); }, 0)
                     : GetLayoutProperty(r, [](ILayoutElement* e) { return e->minHeight(); }, 0);
}
// The preferred size never falls below the minimum: a minimum of 120 with a preferred 80 gives
// 120. Both are looked up separately, so they may come from different elements.
float LayoutUtility::GetPreferredSize(const RectTransform* r, int axis) {
    if (axis == 0)
        return std::max(GetLayoutProperty(r, [](ILayoutElement* e) { return e->minWidth(); }, 0),
                        GetLayoutProperty(r, [](ILayoutElement* e) { return e->preferredWidth(); }, 0));
    return std::max(GetLayoutProperty(r, [](ILayoutElement* e) { return e->minHeight(); }, 0),
                    GetLayoutProperty(r, [](ILayoutElement* e) { return e->preferredHeight(); }, 0));
}
// Elements that return -1 are passed over, so an object with no flexible element counts as 0 and
// takes no share of spare space.
float LayoutUtility::GetFlexibleSize(const RectTransform* r, int axis) {
    return axis == 0 ? GetLayoutProperty(r, [](ILayoutElement* e) { return e->flexibleWidth(); }, 0)
                     : GetLayoutProperty(r, [](ILayoutElement* e) { return e->flexibleHeight(); }, 0);
}

// ---- LayoutRebuilder ----

bool LayoutRebuilder::rebuilding() { return LS().rebuilding; }

// Finds the root by climbing through an unbroken chain of parents with active groups. For a text
// in group B inside group A, A is marked, as a new text size can change B and then A. A parent
// without a group ends the climb, even if a group sits above it.
void LayoutRebuilder::MarkLayoutForRebuild(const Ref<RectTransform>& rectRef) {
    RectTransform* rect = rectRef.get();
    auto& s = LS();
    if (!rect || s.rebuilding || !rect->owner()->activeInHierarchy()) return;
    RectTransform* root = rect;
    for (RectTransform* p = rect->parentRectTransform(); p && HasActive(p, true); p = p->parentRectTransform()) root = p;
    // With no group above and no controller on the rectangle itself, a rebuild would have nothing
    // to apply.
    if (root == rect && !HasActive(rect, false)) return;
    for (auto& d : s.dirty)
        if (d.get() == root) return;
    s.dirty.emplace_back(root);
}

// Placing children changes their rectangles too; without the rebuilding test, those changes would
// mark the layout again.
void LayoutRebuilder::NotifyRectChanged(RectTransform* rect) {
    if (LS().rebuilding || !rect || !rect->owner()) return;
    MarkLayoutForRebuild(Ref<RectTransform>(rect));
}

// Starts at the given rectangle without climbing to an outer group, and leaves the dirty list
// alone, so a root already marked is still rebuilt by RebuildDirty.
void LayoutRebuilder::ForceRebuildLayoutImmediate(const Ref<RectTransform>& rect) { Rebuild(rect.get()); }

// Besides explicit marks, this polls each enabled group, which catches added, removed or reordered
// children and a changed group size even if nobody called SetDirty.
void LayoutRebuilder::RebuildDirty() {
    auto& s = LS();
    // Works on a copy, because component code run by a rebuild may enable or disable groups and so
    // change the shared list.
    std::vector<Ref<LayoutGroup>> groups(s.groups.begin(), s.groups.end());
    for (auto& g : groups)
        if (g && g->Signature() != g->lastSignature) MarkLayoutForRebuild(Ref<RectTransform>(g->rectTransform()));
    // Takes the list out before the loop, so a mark made between two rebuilds goes into a fresh
    // list and can't disturb the iteration.
    auto dirty = std::move(s.dirty);
    s.dirty.clear();
    for (auto& d : dirty)
        if (d) Rebuild(d.get());
    for (auto& g : groups)
        if (g) g->lastSignature = g->Signature();
}

// ---- LayoutGroup ----

void LayoutGroup::OnEnable() {
    LS().groups.push_back(this);
    SetDirty();
}

// The parent is marked rather than this group, which no longer arranges anything; the parent may
// need to lay out its children anew. Clearing the signature makes a re-enabled group differ from
// it, as a real signature holds at least the two size entries.
void LayoutGroup::OnDisable() {
    auto& v = LS().groups;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    lastSignature.clear();
    if (RectTransform* p = rectTransform()->parentRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(Ref<RectTransform>(p));
}

void LayoutGroup::SetDirty() {
    if (owner() && isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(Ref<RectTransform>(rectTransform()));
}

// Returns the children to arrange, in sibling order. Inactive ones are left out, and a single
// active ignorer that says so is enough to exclude a child.
std::vector<RectTransform*> LayoutGroup::CollectChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : rectTransform()->children()) {
        auto* rc = dynamic_cast<RectTransform*>(t);
        if (!rc || !rc->owner()->activeInHierarchy()) continue;
        bool ignored = false;
        for (ILayoutIgnorer* ig : ActiveComponents<ILayoutIgnorer>(rc->owner()))
            if (ig->ignoreLayout()) ignored = true;
        if (!ignored) out.push_back(rc);
    }
    return out;
}

// Child IDs in order, followed by the bits of the group's width and height; two children give four
// entries. A child's own size is not part of it, so such a change has to be marked explicitly.
std::vector<std::int32_t> LayoutGroup::Signature() const {
    std::vector<std::int32_t> sig;
    for (RectTransform* r : CollectChildren()) sig.push_back(r->GetInstanceID());
    Rect own = rectTransform()->rect();
    float size[2] = {own.width, own.height};
    for (float f : size) {
        std::int32_t bits;
        static_assert(sizeof(bits) == sizeof(f));
        // Copies the raw bits, so that even the smallest size change shows, where a conversion to
        // int would turn 100.2 and 100.7 into the same 100.
        std::memcpy(&bits, &f, sizeof(bits));
        sig.push_back(bits);
    }
    return sig;
}

// The list gathered here serves all four passes. The vertical calculation doesn't gather it again,
// so the horizontal one must run first.
void LayoutGroup::CalculateLayoutInputHorizontal() { rectChildren_ = CollectChildren(); }

void LayoutGroup::SetLayoutInputForAxis(float tMin, float tPref, float tFlex, int axis) {
    totalMin_[axis] = tMin;
    totalPreferred_[axis] = tPref;
    totalFlexible_[axis] = tFlex;
}

// Reads the alignment as a cell in a 3 by 3 grid, row by row, and returns 0, 0.5 or 1 from the
// left or top. Value 5 gives 5 % 3 = 2, so 1 horizontally, and 5 / 3 = 1, so 0.5 vertically.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Distance from the left or top edge to the first child. With width 200, padding 10 on both sides
// and 100 required, the surplus is 80; centred, the start is 10 + 40 = 50. A negative surplus
// moves the start outwards, so overflow is also shared by alignment.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    Rect r = rectTransform()->rect();
    float available = axis == 0 ? r.width : r.height;
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

// Places the child without changing its size. Here pos is the distance of its near edge from the
// group's left or top edge.
void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) const {
    if (!rect) return;
    Vector2 aMin = rect->anchorMin(), aMax = rect->anchorMax(), sd = rect->sizeDelta(), ap = rect->anchoredPosition();
    Vector2 pv = rect->pivot();
    // Anchored at the top-left corner of the group.
    aMin = aMax = Vector2(0, 1);
    if (axis == 0)
        ap.x = pos + sd.x * pv.x;
    else
        ap.y = -pos - sd.y * (1.0f - pv.y);
    rect->SetLayout(aMin, aMax, sd, ap);
}

// Sets size and position on one axis and keeps the other axis's values. Positions count downwards
// from the top while anchored y grows upwards, hence the minus signs: pos 20, size 40 and pivot
// 0.5 give y = -20 - 20 = -40. As both anchors lie on one point, sizeDelta is the size itself.
void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) const {
    if (!rect) return;
    Vector2 sd = rect->sizeDelta(), ap = rect->anchoredPosition();
    Vector2 pv = rect->pivot();
    if (axis == 0) {
        sd.x = size;
        ap.x = pos + size * pv.x;
    } else {
        sd.y = size;
        ap.y = -pos - size * (1.0f - pv.y);
    }
    rect->SetLayout(Vector2(0, 1), Vector2(0, 1), sd, ap);
}

// ---- HorizontalOrVerticalLayoutGroup ----

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                    float& flexible) const {
    // An uncontrolled child keeps its own size, so that size serves as both minimum and preferred.
    if (!control_[axis]) {
        min = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Forced expansion gives at least one flexible share, also to an uncontrolled child, which
    // then gets a larger slot but not a larger size.
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the stacking direction: the width of a vertical group or the
    // height of a horizontal one. Across, the largest child counts; along, the sizes add up.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float mn, pr, fl;
        GetChildSizes(child, axis, mn, pr, fl);
        if (alongOtherAxis) {
            totalMin = std::max(mn + combinedPadding, totalMin);
            totalPreferred = std::max(pr + combinedPadding, totalPreferred);
            totalFlexible = std::max(fl, totalFlexible);
        } else {
            totalMin += mn + spacing_;
            totalPreferred += pr + spacing_;
            totalFlexible += fl;
        }
    }
    // The loop adds a spacing after each child, so the one after the last is taken off. Three
    // children of 50 with spacing 10 and total padding 20 give 20 + 180 - 10 = 190.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Relies on the child list and on the totals CalcAlongAxis stored for the same axis.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    Rect r = rectTransform()->rect();
    float size = axis == 0 ? r.width : r.height;
    bool alongOtherAxis = isVertical ^ (axis == 1);
    float combinedPadding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    // Reverses a copy, as rectChildren_ is used again by later passes and must keep its order.
    std::vector<RectTransform*> kids = rectChildren_;
    if (reverse_) std::reverse(kids.begin(), kids.end());
    if (alongOtherAxis) {
        float innerSize = size - combinedPadding;
        for (RectTransform* child : kids) {
            float mn, pr, fl;
            GetChildSizes(child, axis, mn, pr, fl);
            // A flexible child fills the inner space, another stops at its preferred size. With
            // size 200, padding 20 and preferred 100, the slot is 180 or 100.
            float required = Mathf::Clamp(innerSize, mn, fl > 0 ? size : pr); // a minimum beyond the maximum wins
            float start = GetStartOffset(axis, required);
            if (control_[axis]) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                // The child keeps its size and is aligned inside its slot.
                SetChildAlongAxis(child, axis, start + (required - own) * GetAlignmentOnAxis(axis));
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    float itemFlexibleMultiplier = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    // Spare space either shifts the whole block by the alignment or, if any child is flexible, is
    // split by share: 300 available, 200 preferred and 2 shares give 50 per share.
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
        else if (GetTotalFlexibleSize(axis) > 0)
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Between minimum and preferred, all children grow at the same rate. With totals 100 and 200
    // and a size of 150 the factor is 0.5, so a child with 40 and 80 gets 60. Equal totals would
    // divide by zero; the factor then stays 0, which is right because each child's minimum equals
    // its preferred size.
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (RectTransform* child : kids) {
        float mn, pr, fl;
        GetChildSizes(child, axis, mn, pr, fl);
        float childSize = Mathf::Lerp(mn, pr, minMaxLerp) + fl * itemFlexibleMultiplier;
        if (control_[axis]) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            SetChildAlongAxis(child, axis, pos + (childSize - own) * GetAlignmentOnAxis(axis));
        }
        pos += childSize + spacing_;
    }
}

// ---- GridLayoutGroup ----

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(rectChildren_.size());
    int minColumns, preferredColumns;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // Subtracting 0.001 keeps a rounding error from adding a column to an exact quotient; 7
        // children in 3 rows still give 3 columns.
        minColumns = preferredColumns = static_cast<int>(std::ceil(static_cast<float>(n) / constraintCount_ - 0.001f));
    } else {
        minColumns = 1;
        // Aims at a roughly square grid: 10 children prefer 4 columns. With no children this is 0,
        // and GetPreferredSize lifts the result to the minimum.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float pad = static_cast<float>(padding_.horizontal());
    SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren_.size());
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(static_cast<float>(n) / constraintCount_ - 0.001f));
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        // This width was already set by the horizontal pass. One spacing is added because the last
        // column has none after it: width 320, cell 100 and spacing 10 give 330 / 110 = 3 columns,
        // so 7 children need 3 rows.
        float width = rectTransform()->rect().width;
        int cellCountX = std::max(1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) /
                                                                 (cellSize_.x + spacing_.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(n) / cellCountX));
    }
    float minSpace = static_cast<float>(padding_.vertical()) + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    // The horizontal pass only sizes the cells; the vertical one places them, as the final
    // rectangle is known by then.
    if (axis == 0) {
        for (RectTransform* child : rectChildren_)
            child->SetLayout(Vector2(0, 1), Vector2(0, 1), cellSize_, child->anchoredPosition());
        return;
    }
    int n = static_cast<int>(rectChildren_.size());
    Rect r = rectTransform()->rect();
    float width = r.width, height = r.height;
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
    } else {
        // A step of zero or less can't be divided by, so the count is unlimited here and is cut
        // down to the children present further below.
        cellCountX = cellSize_.x + spacing_.x <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) /
                                                                   (cellSize_.x + spacing_.x))));
        cellCountY = cellSize_.y + spacing_.y <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor((height - padding_.vertical() + spacing_.y + 0.001f) /
                                                                   (cellSize_.y + spacing_.y))));
    }
    // The corner's lowest bit stands for the right side and the next for the bottom, so value 3
    // mirrors both axes.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts the cells really occupied, not those that would fit, so that alignment works on
        // the visible block: room for 5 columns with 3 children gives 3.
        actualX = std::clamp(cellCountX, 1, std::max(1, n));
        actualY = std::clamp(cellCountY, 1, std::max(1, static_cast<int>(std::ceil(static_cast<float>(n) / cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, std::max(1, n));
        actualX = std::clamp(cellCountX, 1, std::max(1, static_cast<int>(std::ceil(static_cast<float>(n) / cellsPerMainAxis))));
    }
    Vector2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x, actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int posX, posY;
        if (startAxis_ == Axis::Horizontal) {
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        // Mirrors within the occupied columns: of 3, index 0 becomes 2.
        if (cornerX == 1) posX = actualX - 1 - posX;
        if (cornerY == 1) posY = actualY - 1 - posY;
        RectTransform* child = rectChildren_[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * posX, cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * posY, cellSize_.y);
    }
}

// ---- ContentSizeFitter ----

void ContentSizeFitter::set_horizontalFit(FitMode m) {
    if (fit_[0] == m) return;
    fit_[0] = m;
    SetDirty();
}
void ContentSizeFitter::set_verticalFit(FitMode m) {
    if (fit_[1] == m) return;
    fit_[1] = m;
    SetDirty();
}
void ContentSizeFitter::SetDirty() {
    if (owner() && owner()->activeInHierarchy()) LayoutRebuilder::MarkLayoutForRebuild(Ref<RectTransform>(RectOf(this)));
}
// An unconstrained axis is left as it is. The axis number is cast straight to RectTransform::Axis,
// so 0 must remain horizontal and 1 vertical there.
void ContentSizeFitter::Fit(int axis) {
    RectTransform* rt = RectOf(this);
    if (!rt || fit_[axis] == FitMode::Unconstrained) return;
    float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

// ---- LayoutElement ----

void LayoutElement::SetDirty() {
    if (!owner() || !owner()->activeInHierarchy()) return;
    if (RectTransform* rt = RectOf(this)) LayoutRebuilder::MarkLayoutForRebuild(Ref<RectTransform>(rt));
}

} // namespace engine
