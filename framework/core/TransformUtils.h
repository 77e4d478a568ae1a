#pragma once
// Transform, rectangle-transform and vector helpers, layer and sorting-layer names, bit-set
// layer values. The rectangle helpers work on any rectangle transform type offering
// anchorMin/anchorMax/pivot/anchoredPosition with set_ forms.
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <optional>
#include <stack>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

enum class AnchorPresets : std::int32_t {
    TopLeft = 0, TopCenter = 1, TopRight = 2, MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    BottomLeft = 6, BottomCenter = 7, BottomRight = 8, BottomStretch = 9, VertStretchLeft = 10,
    VertStretchRight = 11, VertStretchCenter = 12, HorStretchTop = 13, HorStretchMiddle = 14,
    HorStretchBottom = 15, StretchAll = 16,
};

enum class PivotPresets : std::int32_t {
    TopLeft = 0, TopCenter = 1, TopRight = 2, MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    BottomLeft = 6, BottomCenter = 7, BottomRight = 8,
};

class RectTransformExtensions {
public:
    static constexpr engine::Vector2 vTopLeft{0, 1}, vMidLeft{0, 0.5f}, vBottomLeft{0, 0}, vTopRight{1, 1},
        vMidRight{1, 0.5f}, vBottomRight{1, 0}, vTopCenter{0.5f, 1}, vMidCenter{0.5f, 0.5f}, vBottomCenter{0.5f, 0};

    // The (minimum, maximum) anchors of a preset; none for BottomStretch and unknown values.
    static std::optional<std::pair<engine::Vector2, engine::Vector2>> Anchors(AnchorPresets p);
    static std::optional<engine::Vector2> Pivot(PivotPresets p);
    // Squared distance below 9.9999994e-11.
    static bool Same(engine::Vector2 a, engine::Vector2 b) {
        float dx = a.x - b.x, dy = a.y - b.y;
        return dx * dx + dy * dy < 9.9999994e-11f;
    }
    static AnchorPresets PresetOf(engine::Vector2 min, engine::Vector2 max);
    static PivotPresets PivotPresetOf(engine::Vector2 pivot);

    // Position (offsetX, offsetY) first, then the minimum and the maximum anchor.
    template <typename RT>
    static void SetAnchor(RT& source, AnchorPresets allign, int offsetX = 0, int offsetY = 0) {
        source.set_anchoredPosition(engine::Vector2(static_cast<float>(offsetX), static_cast<float>(offsetY)));
        if (auto a = Anchors(allign)) {
            source.set_anchorMin(a->first);
            source.set_anchorMax(a->second);
        }
    }
    template <typename RT>
    static void SetPivot(RT& source, PivotPresets preset) {
        if (auto p = Pivot(preset)) source.set_pivot(*p);
    }
    template <typename RT>
    static AnchorPresets GetAnchorPresets(const RT& source) { return PresetOf(source.anchorMin(), source.anchorMax()); }
    template <typename RT>
    static PivotPresets GetPivotPresets(const RT& source) { return PivotPresetOf(source.pivot()); }
};

class RectTransformExtension {
public:
    template <typename RT>
    static void SetAnchoredPositionX(RT& rectTransform, float x) {
        auto p = rectTransform.anchoredPosition();
        rectTransform.set_anchoredPosition(engine::Vector2(x, p.y));
    }
    template <typename RT>
    static void SetAnchoredPositionY(RT& rectTransform, float y) {
        auto p = rectTransform.anchoredPosition();
        rectTransform.set_anchoredPosition(engine::Vector2(p.x, y));
    }
};

class TransformExtension {
public:
    static void SetLocalPositionX(engine::Transform& t, float v) { auto p = t.localPosition(); p.x = v; t.set_localPosition(p); }
    static void SetLocalPositionY(engine::Transform& t, float v) { auto p = t.localPosition(); p.y = v; t.set_localPosition(p); }
    static void SetLocalPositionZ(engine::Transform& t, float v) { auto p = t.localPosition(); p.z = v; t.set_localPosition(p); }
    static void SetPositionX(engine::Transform& t, float v) { auto p = t.position(); p.x = v; t.set_position(p); }
    static void SetPositionY(engine::Transform& t, float v) { auto p = t.position(); p.y = v; t.set_position(p); }
    static void SetPositionZ(engine::Transform& t, float v) { auto p = t.position(); p.z = v; t.set_position(p); }
};

struct Vector2Extension {
    static void SetX(engine::Vector2& v, float x) { v.x = x; }
    static void SetY(engine::Vector2& v, float y) { v.y = y; }
};
struct Vector3Extension {
    static void SetX(engine::Vector3& v, float x) { v.x = x; }
    static void SetY(engine::Vector3& v, float y) { v.y = y; }
    static void SetZ(engine::Vector3& v, float z) { v.z = z; }
};

class BrumelUtlis {
public:
    // Local rotation angles (0,0,0), then local position (0,0,0), then local scale (1,1,1).
    static void ResetTransform(engine::Transform& target);
    static void ResetTransform(const engine::Ref<engine::Transform>& target) {
        if (target) ResetTransform(*target);
    }
    // The nearest strict ancestor holding a T; none for a root or when no ancestor has one.
    template <typename T>
    static engine::Ref<T> GetParentComponent(const engine::Ref<engine::Transform>& t) {
        if (!t) return {};
        for (auto p = t->parent(); p; p = p->parent())
            if (auto c = p->gameObject()->template GetComponent<T>()) return c;
        return {};
    }
    static std::string GetHierarchyPath(const engine::Ref<engine::Transform>& target, std::string path, bool firstIn);
    // The stack form: pushes the target (when `nodes` holds no stack) and its ancestors, then
    // pops them into "A/B/C"; fewer than two entries give "". The stack is left empty.
    static std::string GetHierarchyPath(const engine::Ref<engine::Transform>& target,
                                        std::optional<std::stack<engine::Ref<engine::Transform>>>& nodes);
    // The path from `from` (excluded) down to `to`; throws "从from无法找到to节点" when `to` is not
    // below `from` (or is `from`).
    static std::string GetSearchHierarchyPath(const engine::Ref<engine::Transform>& from,
                                              const engine::Ref<engine::Transform>& to);
};

struct Layers {
    static constexpr int Default = 0, TransparentFX = 1, IgnoreRaycast = 2, Water = 4, UI = 5, Bloom = 6, UImodel = 7;
};

struct SortingLayers {
    static constexpr const char* Defualt = "Defualt";
    static constexpr const char* UILow = "UILow";
    static constexpr const char* UIMid = "UIMid";
    static constexpr const char* UIHeight = "UIHeight";
    static constexpr const char* UITop = "UITop";
    static constexpr const char* UINotice = "UINotice";
};

// Bit sets over a layer mask, held in LayerValue (0 unless given to the constructor).
template <typename V>
class LayerValueBits {
public:
    V LayerValue = 0;
    LayerValueBits() = default;
    explicit LayerValueBits(V value) : LayerValue(value) {}
    void Open(V v) { LayerValue = static_cast<V>(LayerValue | v); }
    void Close(V v) { LayerValue = static_cast<V>(LayerValue & ~v); }
    void OpenAll() { LayerValue = static_cast<V>(-1); }
    void CloseAll() { LayerValue = 0; }
    bool IsMatch(V v) const { return LayerValue == v; }
    bool LayerIsOn(V v) const { return (LayerValue & v) == v; }
};
// LayerIsClose: no bit of the value is set.
class IntLayerValue : public LayerValueBits<std::int32_t> {
public:
    using LayerValueBits::LayerValueBits;
    bool LayerIsClose(std::int32_t v) const { return (LayerValue & v) == 0; }
};
// LayerIsClose: at least one bit of the value is clear.
class LongLayerValue : public LayerValueBits<std::int64_t> {
public:
    using LayerValueBits::LayerValueBits;
    bool LayerIsClose(std::int64_t v) const { return (LayerValue & v) != v; }
};
struct LayerValueUtlis {
    static bool LayerIsOn(std::int32_t layerValue, std::int32_t check) { return (layerValue & check) == check; }
    static bool LayerIsOn(std::int64_t layerValue, std::int64_t check) { return (layerValue & check) == check; }
    static bool LayerIsClose(std::int32_t layerValue, std::int32_t check) { return (layerValue & check) != check; }
    static bool LayerIsClose(std::int64_t layerValue, std::int64_t check) { return (layerValue & check) != check; }
};

// A table of named layers. Layers starts as 32 empty slots; ResetLayer fills them with the
// layers 0 to 31 without names.
class LayerCalculator : public engine::Behaviour {
public:
    struct LayerInfo {
        int Layer = 0;
        std::string Name;
        std::int32_t LayerValue() const { return static_cast<std::int32_t>(1u << (static_cast<unsigned>(Layer) & 31u)); }
        bool IsValid() const { return Name.find_first_not_of(" \t\r\n\v\f") != std::string::npos; }
    };
    std::vector<std::optional<LayerInfo>> Layers = std::vector<std::optional<LayerInfo>>(32);
    std::optional<std::string> EnumClassName;
    void ResetLayer() {
        Layers.assign(32, std::nullopt);
        for (int i = 0; i < 32; ++i) Layers[static_cast<std::size_t>(i)] = LayerInfo{i, std::string()};
    }
};

} // namespace game
