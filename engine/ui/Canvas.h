#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

namespace engine {

// The project's sorting layers, in drawing order (later layers draw on top). "Default" is
// there from the start; a game defines its own at start-up.
class SortingLayer {
public:
    static const std::vector<std::string>& layers();
    // Replaces the list (names in drawing order); "Default" is added first if missing.
    static void Define(const std::vector<std::string>& names);
    // Appends a layer if it is not known yet.
    static void Add(const std::string& name);
    static bool Exists(const std::string& name);
    // Drawing position of the layer; an unknown name counts as "Default".
    static int GetLayerValueFromName(const std::string& name);
};

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. A root canvas in screen space covers the screen: its rectangle is the
// screen size divided by the scale factor, scaled back up by it. In camera space it stands
// planeDistance in front of its camera, facing it and filling its view; without a camera it
// behaves as an overlay. Canvases draw (and take pointer hits) by sorting layer, then sorting
// order; a nested canvas uses its parent's sorting unless it overrides sorting.
class Canvas : public Behaviour {
public:
    RenderMode renderMode() const { return renderMode_; }
    void set_renderMode(RenderMode m) { renderMode_ = m; UpdateRect(); }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void set_sortingLayerName(std::string n) { sortingLayerName_ = std::move(n); }
    int sortingLayerValue() const;
    int sortingOrder() const { return sortingOrder_; }
    void set_sortingOrder(int o) { sortingOrder_ = o; }
    Ref<Camera> worldCamera() const { return worldCamera_; }
    void set_worldCamera(const Ref<Camera>& c) { worldCamera_ = c; UpdateRect(); }
    float planeDistance() const { return planeDistance_; }
    void set_planeDistance(float d) { planeDistance_ = d; UpdateRect(); }
    bool overrideSorting() const { return overrideSorting_; }
    void set_overrideSorting(bool v) { overrideSorting_ = v; }
    float scaleFactor() const { return scaleFactor_; }
    void set_scaleFactor(float s);
    float referencePixelsPerUnit = 100.0f;

    bool isRootCanvas() const;
    // The outermost enabled canvas above (or this one).
    Canvas* rootCanvas() const;
    // The canvas whose sorting this one draws with: itself if root or overriding, else its parent's.
    const Canvas* sortingCanvas() const;
    // The camera pointer positions are taken through: none for overlays.
    Camera* eventCamera() const;
    bool isScreenSpaceOverlay() const;
    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(owner()->transformPtr()); }

    // Places and sizes every enabled root canvas for the current screen and cameras (the
    // frame's UI pass does this before layout).
    static void ForceUpdateCanvases();
    // Enabled canvases in enable order.
    static std::vector<Canvas*> enabledCanvases();
    // The nearest enabled canvas at or above `t`.
    static Canvas* CanvasOf(const Transform* t);

    void UpdateRect();
    std::int32_t enableIndex() const { return enableIndex_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
    std::int32_t enableIndex_ = 0;
};

// Sets the scale factor of the canvas on its object. ScaleWithScreenSize matches a reference
// resolution: with MatchWidthOrHeight the scale is 2^lerp(log2(w/refW), log2(h/refH), match),
// Expand takes the smaller ratio and Shrink the larger.
class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    // Setters re-apply the scale to the canvas at once.
    ScaleMode uiScaleMode() const { return mode_; }
    void set_uiScaleMode(ScaleMode m) { mode_ = m; Handle(); }
    Vector2 referenceResolution() const { return reference_; }
    void set_referenceResolution(Vector2 r) { reference_ = r; Handle(); }
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void set_screenMatchMode(ScreenMatchMode m) { matchMode_ = m; Handle(); }
    float matchWidthOrHeight() const { return match_; }
    void set_matchWidthOrHeight(float m);
    float scaleFactor() const { return constantScale_; } // for ConstantPixelSize
    void set_scaleFactor(float s) { constantScale_ = s; Handle(); }
    float referencePixelsPerUnit = 100.0f;

    // The scale factor for a screen of that size.
    float ComputeScaleFactor(Vector2 screenSize) const;
    // Applies the scale to the canvas now.
    void Handle();

protected:
    void OnEnable() override { Handle(); }

private:
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    Vector2 reference_{800, 600};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float constantScale_ = 1.0f;
    float match_ = 0;
};

// Fades and gates a subtree: alpha multiplies down the hierarchy (up to a group that ignores
// its parents), a group not blocking raycasts lets pointers through its graphics, and a group
// not interactable disables the selectables below it.
class CanvasGroup : public Behaviour {
public:
    float alpha() const { return alpha_; }
    void set_alpha(float a) { alpha_ = Mathf::Clamp01(a); }
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Product of the alphas of the enabled groups on `t` and above.
    static float GetGroupAlpha(const Transform* t);
    // False when an enabled group on `t` or above does not block raycasts.
    static bool BlocksRaycasts(const Transform* t);
    // False when an enabled group on `t` or above is not interactable.
    static bool AllowsInteraction(const Transform* t);

private:
    float alpha_ = 1.0f;
};

} // namespace engine
