/*
 * Maps rectangle anchors and pivots to named presets and back, and builds slash-separated paths
 * through a transform hierarchy. The forward tables return nothing for a preset they don't know,
 * which lets the setters in the header skip the write. The reverse lookups compare against those
 * same tables, so a preset has one definition for both directions. The path builders climb from a
 * node through its parents and differ in how they treat the starting node and a failed search.
 */
#include "framework/core/TransformUtils.h"

namespace game {

using engine::Vector2;

// Pairs are (minimum, maximum), with y growing upwards. The nine point presets use one corner
// twice; a stretch preset spans 0 to 1 on its stretched axis, as VertStretchLeft does with (0,0)
// and (0,1).
std::optional<std::pair<Vector2, Vector2>> RectTransformExtensions::Anchors(AnchorPresets p) {
    using R = RectTransformExtensions;
    switch (p) {
    case AnchorPresets::TopLeft: return std::pair{R::vTopLeft, R::vTopLeft};
    case AnchorPresets::TopCenter: return std::pair{R::vTopCenter, R::vTopCenter};
    case AnchorPresets::TopRight: return std::pair{R::vTopRight, R::vTopRight};
    case AnchorPresets::MiddleLeft: return std::pair{R::vMidLeft, R::vMidLeft};
    case AnchorPresets::MiddleCenter: return std::pair{R::vMidCenter, R::vMidCenter};
    case AnchorPresets::MiddleRight: return std::pair{R::vMidRight, R::vMidRight};
    case AnchorPresets::BottomLeft: return std::pair{R::vBottomLeft, R::vBottomLeft};
    case AnchorPresets::BottomCenter: return std::pair{R::vBottomCenter, R::vBottomCenter};
    case AnchorPresets::BottomRight: return std::pair{R::vBottomRight, R::vBottomRight};
    case AnchorPresets::VertStretchLeft: return std::pair{Vector2(0, 0), Vector2(0, 1)};
    case AnchorPresets::VertStretchRight: return std::pair{Vector2(1, 0), Vector2(1, 1)};
    case AnchorPresets::VertStretchCenter: return std::pair{Vector2(0.5f, 0), Vector2(0.5f, 1)};
    case AnchorPresets::HorStretchTop: return std::pair{Vector2(0, 1), Vector2(1, 1)};
    case AnchorPresets::HorStretchMiddle: return std::pair{Vector2(0, 0.5f), Vector2(1, 0.5f)};
    case AnchorPresets::HorStretchBottom: return std::pair{Vector2(0, 0), Vector2(1, 0)};
    case AnchorPresets::StretchAll: return std::pair{Vector2(0, 0), Vector2(1, 1)};
    // SetAnchor then leaves the anchors alone, but it has already written the anchored position.
    default: return std::nullopt;
    }
}

std::optional<Vector2> RectTransformExtensions::Pivot(PivotPresets p) {
    switch (p) {
    case PivotPresets::TopLeft: return vTopLeft;
    case PivotPresets::TopCenter: return vTopCenter;
    case PivotPresets::TopRight: return vTopRight;
    case PivotPresets::MiddleLeft: return vMidLeft;
    case PivotPresets::MiddleCenter: return vMidCenter;
    case PivotPresets::MiddleRight: return vMidRight;
    case PivotPresets::BottomLeft: return vBottomLeft;
    case PivotPresets::BottomCenter: return vBottomCenter;
    case PivotPresets::BottomRight: return vBottomRight;
    default: return std::nullopt;
    }
}

AnchorPresets RectTransformExtensions::PresetOf(Vector2 min, Vector2 max) {
    // Every preset listed here must have an entry in Anchors, because the loop dereferences the
    // result unchecked. BottomStretch has none and so must stay out.
    static const AnchorPresets order[] = {
        AnchorPresets::TopLeft, AnchorPresets::TopCenter, AnchorPresets::TopRight, AnchorPresets::MiddleLeft,
        AnchorPresets::MiddleCenter, AnchorPresets::MiddleRight, AnchorPresets::BottomLeft, AnchorPresets::BottomCenter,
        AnchorPresets::BottomRight, AnchorPresets::HorStretchTop, AnchorPresets::HorStretchMiddle,
        AnchorPresets::HorStretchBottom, AnchorPresets::VertStretchLeft, AnchorPresets::VertStretchCenter,
        AnchorPresets::VertStretchRight, AnchorPresets::StretchAll};
    for (AnchorPresets p : order) {
        auto a = Anchors(p);
        // Same allows for rounding: 0.500001 matches 0.5 (squared difference about 1e-12), 0.5001
        // does not (about 1e-8).
        if (Same(min, a->first) && Same(max, a->second)) return p;
    }
    // Also the answer for anchors that fit no preset, such as (0.2,0.2) to (0.8,0.8), so this
    // result alone does not prove a match.
    return AnchorPresets::MiddleCenter;
}

PivotPresets RectTransformExtensions::PivotPresetOf(Vector2 pivot) {
    // Relies on the pivot presets being numbered 0 to 8 without gaps and on Pivot knowing each of
    // them.
    for (int i = 0; i <= 8; ++i) {
        auto p = static_cast<PivotPresets>(i);
        if (Same(pivot, *Pivot(p))) return p;
    }
    return PivotPresets::MiddleCenter;
}

void BrumelUtlis::ResetTransform(engine::Transform& target) {
    target.set_localEulerAngles(engine::Vector3(0, 0, 0));
    target.set_localPosition(engine::Vector3(0, 0, 0));
    target.set_localScale(engine::Vector3(1, 1, 1));
}

// For C under B under root A, firstIn replaces the given path with the target's name and gives
// "A/B/C". Without it the target's name is left out and the ancestors go before the given path:
// "x" gives "A/B/x", and an empty path gives "A/B/" with its closing slash.
std::string BrumelUtlis::GetHierarchyPath(const engine::Ref<engine::Transform>& target, std::string path, bool firstIn) {
    if (!target) return path;
    if (firstIn) path = target->name();
    for (auto cur = target->parent(); cur; cur = cur->parent()) path = cur->name() + "/" + path;
    return path;
}

std::string BrumelUtlis::GetHierarchyPath(const engine::Ref<engine::Transform>& target,
                                          std::optional<std::stack<engine::Ref<engine::Transform>>>& nodes) {
    // A stack supplied by the caller is taken as already holding the lower nodes, so the target is
    // not pushed. The optional still holds its emptied stack on return; reset it before using it
    // for another target.
    if (!nodes) {
        nodes.emplace();
        nodes->push(target);
    }
    for (auto cur = target ? target->parent() : engine::Ref<engine::Transform>(); cur; cur = cur->parent()) nodes->push(cur);
    // A root on its own therefore gives "", where the string form with firstIn gives its name.
    if (nodes->size() < 2) {
        while (!nodes->empty()) nodes->pop();
        return "";
    }
    std::string out;
    while (!nodes->empty()) {
        // Pops run from the last ancestor pushed, the root, down to the target, which puts the
        // names in reading order.
        auto t = nodes->top();
        nodes->pop();
        out += (out.empty() ? "" : "/") + (t ? t->name() : std::string());
    }
    return out;
}

std::string BrumelUtlis::GetSearchHierarchyPath(const engine::Ref<engine::Transform>& from,
                                                const engine::Ref<engine::Transform>& to) {
    if (!to) throw std::runtime_error("从from无法找到to节点");
    std::string path = to->name();
    for (auto cur = to; cur;) {
        auto parent = cur->parent();
        if (!parent) break;
        // Tested before the parent's name is added, which keeps from out of the path: from A to C
        // in A/B/C gives "B/C". A null from never matches, since a null parent ends the loop
        // first, and so ends in the throw.
        if (parent == from) return path;
        path = parent->name() + "/" + path;
        cur = parent;
    }
    throw std::runtime_error("从from无法找到to节点");
}

} // namespace game
