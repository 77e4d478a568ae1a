/*
 * Keeps the sorting layer list and the registry of enabled canvases, and fits root canvases to the
 * screen or to their camera. UpdateRect is the centre: enabling a canvas, its setters, its scaler
 * and ForceUpdateCanvases all lead there, and it pulls the scale factor from an active
 * CanvasScaler before it sizes the rectangle. Nested canvases are found by walking up the parents,
 * and they take render mode and camera from their root. Canvas groups use the same upward walk to
 * combine alpha and to gate input.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

// ---- SortingLayer ----

namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> l{"Default"};
    return l;
}
// Holds raw pointers, which stay valid because OnEnable adds a canvas and OnDisable takes it out
// again. nextIndex only grows, so a canvas enabled again gets a new, higher index and goes to the
// end of the list.
struct CanvasRegistry {
    std::vector<Canvas*> enabled;
    std::int32_t nextIndex = 0;
};
CanvasRegistry& CR() {
    static CanvasRegistry r;
    return r;
}
} // namespace

const std::vector<std::string>& SortingLayer::layers() { return Layers(); }

// Duplicates keep their first place: {"UI", "Default", "UI"} gives UI, Default, while {"Back"}
// gives Default, Back.
void SortingLayer::Define(const std::vector<std::string>& names) {
    auto& l = Layers();
    l.clear();
    if (std::find(names.begin(), names.end(), "Default") == names.end()) l.push_back("Default");
    for (auto& n : names)
        if (std::find(l.begin(), l.end(), n) == l.end()) l.push_back(n);
}

void SortingLayer::Add(const std::string& name) {
    auto& l = Layers();
    if (std::find(l.begin(), l.end(), name) == l.end()) l.push_back(name);
}

bool SortingLayer::Exists(const std::string& name) {
    auto& l = Layers();
    return std::find(l.begin(), l.end(), name) != l.end();
}

int SortingLayer::GetLayerValueFromName(const std::string& name) {
    auto& l = Layers();
    auto it = std::find(l.begin(), l.end(), name);
    // This second search succeeds because the list starts with "Default", Define puts it back and
    // Add only appends.
    if (it == l.end()) it = std::find(l.begin(), l.end(), "Default");
    return static_cast<int>(it - l.begin());
}

// ---- Canvas ----

int Canvas::sortingLayerValue() const { return SortingLayer::GetLayerValueFromName(sortingLayerName_); }

void Canvas::set_scaleFactor(float s) {
    // Written as a negated test so that NaN is refused along with zero and negative values;
    // UpdateRect divides by this factor. An accepted value reaches the rectangle at the next
    // UpdateRect, where an active scaler replaces it.
    if (!(s > 0) || !std::isfinite(s)) return;
    scaleFactor_ = s;
}

Canvas* Canvas::CanvasOf(const Transform* t) {
    for (; t; t = t->parentPtr())
        for (Canvas* c : ActiveComponents<Canvas>(t->owner())) return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    Transform* p = owner()->transformPtr()->parentPtr();
    // The search starts at the parent, since starting at this object would find the canvas itself.
    return CanvasOf(p) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Canvas* c = CanvasOf(owner()->transformPtr()->parentPtr()); c; c = CanvasOf(c->owner()->transformPtr()->parentPtr()))
        root = c;
    return root;
}

// Climbs until a canvas overrides sorting or has no canvas above it. With root A, overriding B
// below it and plain C below B, C sorts with B.
const Canvas* Canvas::sortingCanvas() const {
    const Canvas* c = this;
    while (!c->overrideSorting_) {
        Canvas* p = CanvasOf(c->owner()->transformPtr()->parentPtr());
        if (!p) break;
        c = p;
    }
    return c;
}

bool Canvas::isScreenSpaceOverlay() const {
    // The root's mode decides, so a nested canvas's own renderMode_ has no effect here.
    const Canvas* root = rootCanvas();
    return root->renderMode_ == RenderMode::ScreenSpaceOverlay ||
           (root->renderMode_ == RenderMode::ScreenSpaceCamera && !root->worldCamera_);
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->isScreenSpaceOverlay()) return nullptr;
    // Only a world-space root falls back to the main camera; a camera-space root without a camera
    // already returned as an overlay.
    if (root->renderMode_ == RenderMode::WorldSpace && !root->worldCamera_) return Camera::main().get();
    return root->worldCamera_.get();
}

void Canvas::UpdateRect() {
    if (!owner() || !isActiveAndEnabled() || !isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // Runs before the world-space exit, so a scaler updates scaleFactor_ for world-space canvases
    // too, although their rectangle is left alone.
    if (auto scalers = ActiveComponents<CanvasScaler>(owner()); !scalers.empty()) {
        scaleFactor_ = scalers.front()->ComputeScaleFactor(
            {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    }
    if (renderMode_ == RenderMode::WorldSpace) return;
    float s = scaleFactor_;
    Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.get() : nullptr;
    Rect px = cam ? cam->pixelRect() : Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // The size is in canvas units: 1920x1080 pixels at s = 2 gives 960x540, and the scale set
    // below brings it back to the full pixel size.
    rt->SetLayout(Vector2::zero(), Vector2::zero(), Vector2(px.width / s, px.height / s), rt->anchoredPosition());
    // The position set below is the centre of the pixel rect, which fills it only with a centred
    // pivot.
    rt->set_pivot({0.5f, 0.5f});
    Transform* parent = rt->parentPtr();
    Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
    // Dividing by the parent's world scale cancels it, so the canvas ends up at the intended world
    // scale. A parent axis scaled to zero yields 0 instead of infinity.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    if (!cam) {
        rt->set_rotation(Quaternion::identity());
        rt->set_localScale({div(s, ps.x), div(s, ps.y), div(s, ps.z)});
        rt->set_position({px.x + px.width * 0.5f, px.y + px.height * 0.5f, 0});
        return;
    }
    Transform* ct = cam->owner()->transformPtr();
    // orthographicSize is half the view height, hence the doubling. In perspective the height
    // grows with distance: 60 degrees at distance 100 gives about 115.5 world units.
    float viewHeight = cam->orthographic ? cam->orthographicSize * 2.0f
                                         : 2.0f * planeDistance_ * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Makes px.height / s canvas units span viewHeight. With a view height of 10, 1000 pixels and
    // s = 2, a unit is 0.02, and 500 units cover 10.
    float worldPerUnit = px.height > 0 ? viewHeight * s / px.height : 0.0f;
    rt->set_rotation(ct->rotation());
    rt->set_localScale({div(worldPerUnit, ps.x), div(worldPerUnit, ps.y), div(worldPerUnit, ps.z)});
    // Centre of the camera's pixel rect at the plane distance.
    Vector3 centre = cam->ScreenToWorldPoint({px.x + px.width * 0.5f, px.y + px.height * 0.5f, planeDistance_});
    rt->set_position(centre);
}

void Canvas::OnEnable() {
    ui_detail::EnsureFramePass();
    enableIndex_ = CR().nextIndex++;
    CR().enabled.push_back(this);
    UpdateRect();
}

void Canvas::OnDisable() {
    auto& v = CR().enabled;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

std::vector<Canvas*> Canvas::enabledCanvases() { return CR().enabled; }

void Canvas::ForceUpdateCanvases() {
    // Iterates over a copy made of Refs, so a change to the registry during the loop does no harm
    // and a canvas destroyed meanwhile is skipped.
    std::vector<Ref<Canvas>> list(CR().enabled.begin(), CR().enabled.end());
    for (auto& c : list)
        if (c && c->isRootCanvas()) c->UpdateRect();
}

// ---- CanvasScaler ----

void CanvasScaler::set_matchWidthOrHeight(float m) {
    match_ = Mathf::Clamp01(m);
    Handle();
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constantScale_ > 0 ? constantScale_ : 1.0f;
    // Guards the divisions and the logarithms below: a zero or negative size on either side gives
    // a neutral factor of 1.
    if (reference_.x <= 0 || reference_.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    float rw = screen.x / reference_.x, rh = screen.y / reference_.y;
    switch (matchMode_) {
    case ScreenMatchMode::Expand: return std::min(rw, rh);
    case ScreenMatchMode::Shrink: return std::max(rw, rh);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
        // Blending logarithms makes opposite ratios cancel: 2 and 0.5 at match 0.5 give 1, where a
        // plain average gives 1.25.
        float lw = std::log2(rw), lh = std::log2(rh);
        return std::pow(2.0f, Mathf::Lerp(lw, lh, match_));
    }
    }
}

void CanvasScaler::Handle() {
    if (!owner()) return;
    // The factor is not passed along; UpdateRect computes it from the canvas's first active
    // scaler. On a nested canvas UpdateRect returns early, so nothing changes there.
    for (Canvas* c : ActiveComponents<Canvas>(owner())) c->UpdateRect();
}

// ---- CanvasGroup ----

float CanvasGroup::GetGroupAlpha(const Transform* t) {
    float a = 1.0f;
    for (; t; t = t->parentPtr()) {
        // The walk stops only after all groups on this object are counted. A child at 0.5 under a
        // parent at 0.2 gives 0.1, or 0.5 if the child ignores parent groups.
        bool stop = false;
        for (CanvasGroup* g : ActiveComponents<CanvasGroup>(t->owner())) {
            a *= g->alpha_;
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return a;
}

bool CanvasGroup::BlocksRaycasts(const Transform* t) {
    for (; t; t = t->parentPtr()) {
        bool stop = false;
        for (CanvasGroup* g : ActiveComponents<CanvasGroup>(t->owner())) {
            // A blocking refusal wins over ignoreParentGroups on the same object, as that flag
            // only cuts off the objects above.
            if (!g->blocksRaycasts) return false;
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

// With no group on the way up the answer is true, so interaction is allowed by default.
bool CanvasGroup::AllowsInteraction(const Transform* t) {
    for (; t; t = t->parentPtr()) {
        bool stop = false;
        for (CanvasGroup* g : ActiveComponents<CanvasGroup>(t->owner())) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

} // namespace engine
