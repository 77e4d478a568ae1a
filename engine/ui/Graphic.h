#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

namespace engine {

class Canvas;

// Decides whether a screen point may hit the graphics on its object and below (masks, custom
// hit areas). Checked on the hit graphic's object and all its ancestors.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) const = 0;
};

struct UIVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;
};

// The geometry a graphic draws, as vertices and triangles, for mesh effects to edit.
class VertexHelper {
public:
    void Clear() { verts_.clear(); indices_.clear(); }
    int currentVertCount() const { return static_cast<int>(verts_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }
    void AddVert(const UIVertex& v) { verts_.push_back(v); }
    void AddVert(Vector3 position, Color32 color, Vector2 uv0) { verts_.push_back({position, color, uv0}); }
    void AddTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
    // Four corners in order; two triangles (0,1,2) and (2,3,0).
    void AddUIVertexQuad(const UIVertex (&quad)[4]);
    void PopulateUIVertex(UIVertex& v, int i) const { v = verts_.at(static_cast<std::size_t>(i)); }
    void SetUIVertex(const UIVertex& v, int i) { verts_.at(static_cast<std::size_t>(i)) = v; }
    // Every triangle's three vertices in order, and the reverse (replacing the contents).
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
    const std::vector<UIVertex>& vertices() const { return verts_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    std::vector<UIVertex> verts_;
    std::vector<int> indices_;
};

// Edits a graphic's geometry after the graphic built it (gradients, outlines).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

// The per-object colour a renderer multiplies with the graphic's colour; cross-fades animate it.
struct CanvasRenderer {
    Color color = Color::white();
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    float GetAlpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
};

// Something drawn on a canvas: a colour, a material (none: the default UI material), whether
// it takes pointer hits, and its geometry. Subclasses build the geometry in OnPopulateMesh.
// OnEnable registers the graphic for drawing and hits: an override must call it.
class Graphic : public UIBehaviour, public ICanvasRaycastFilter {
public:
    // The shared default UI material ("UI/Default").
    static MaterialPtr defaultGraphicMaterial();

    virtual Color color() const { return color_; }
    virtual void set_color(Color c);
    // The material drawn with: the assigned one, else the default.
    virtual MaterialPtr material() const { return material_ ? material_ : defaultGraphicMaterial(); }
    virtual void set_material(MaterialPtr m);
    // The assigned material only (none when the default is used).
    const MaterialPtr& assignedMaterial() const { return material_; }
    virtual TexturePtr mainTexture() const { return nullptr; }

    bool raycastTarget() const { return raycastTarget_; }
    void set_raycastTarget(bool v) { raycastTarget_ = v; }
    Vector4 raycastPadding; // left, bottom, right, top: shrinks the hit rectangle

    CanvasRenderer& canvasRenderer() { return renderer_; }
    const CanvasRenderer& canvasRenderer() const { return renderer_; }

    // Animates the renderer colour to `target` over `duration` seconds of unscaled (or scaled)
    // frame time, from the next frame on; alpha and colour channels only as asked. A duration of
    // 0, or an inactive graphic, sets it at once. A new fade replaces a running one.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool isFading() const { return fade_.running; }

    // Whether a screen point hits this graphic: active, a raycast target, inside the rectangle
    // and accepted by every raycast filter on the object and its ancestors (canvas groups that
    // don't block, masks, custom hit areas).
    virtual bool Raycast(Vector2 screenPoint, Camera* eventCamera) const;
    // The custom hit test; the default accepts every point inside the rectangle.
    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) const override;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // Drawing order within the canvas, from the last collection (-1 before).
    int depth() const { return depth_; }

    // Dirty notifications: geometry, material and layout. Overridable by graphics that don't draw.
    virtual void SetAllDirty();
    virtual void SetVerticesDirty() { ++verticesDirtyCount; }
    virtual void SetMaterialDirty() { ++materialDirtyCount; }
    virtual void SetLayoutDirty();
    int verticesDirtyCount = 0, materialDirtyCount = 0;

    // The geometry in local space, after the mesh modifiers on the object.
    VertexHelper BuildMesh() const;
    // The colour a renderer uses: colour x renderer colour, alpha x the canvas groups' alpha.
    Color finalColor() const;

    // Advances a running fade (the frame's UI pass).
    void TickFade(float scaledDt, float unscaledDt);
    void set_depth(int d) { depth_ = d; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Default geometry: the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh) const;
    void AddRectQuad(VertexHelper& vh, Rect r, Rect uv = Rect(0, 0, 1, 1)) const;

    Color color_ = Color::white();
    MaterialPtr material_;
    bool raycastTarget_ = true;
    CanvasRenderer renderer_;
    int depth_ = -1;

    struct Fade {
        Color from, to;
        float duration = 0, elapsed = 0;
        bool ignoreTimeScale = true, useAlpha = true, useRGB = true, running = false;
    } fade_;
};

// Something whose own mesh effect edits the graphic on its object.
class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Draws the graphic again behind itself, shifted by effectDistance in the four diagonal
// directions, in effectColor (times the graphic's alpha when useGraphicAlpha).
class Outline : public BaseMeshEffect {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    bool useGraphicAlpha = true;
    void ModifyMesh(VertexHelper& vh) override;
};

// A sprite, simple, nine-sliced, tiled or filled.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const SpritePtr& sprite() const { return sprite_; }
    void set_sprite(SpritePtr s);
    Type type() const { return type_; }
    void set_type(Type t);
    float fillAmount() const { return fillAmount_; }
    void set_fillAmount(float f);
    FillMethod fillMethod() const { return fillMethod_; }
    void set_fillMethod(FillMethod m);
    int fillOrigin() const { return fillOrigin_; }
    void set_fillOrigin(int o);
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect() const { return preserveAspect_; }
    void set_preserveAspect(bool v);
    float pixelsPerUnitMultiplier = 1.0f;

    TexturePtr mainTexture() const override { return sprite_ ? sprite_->texture : nullptr; }
    // Sizes the rectangle to the sprite's pixel size (anchors closed onto anchorMin).
    void SetNativeSize();
    float pixelsPerUnit() const;

    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

protected:
    void OnPopulateMesh(VertexHelper& vh) const override;

private:
    SpritePtr sprite_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool preserveAspect_ = false;
};

// A texture drawn as it is, with a UV rectangle.
class RawImage : public Graphic {
public:
    const TexturePtr& texture() const { return texture_; }
    void set_texture(TexturePtr t);
    Rect uvRect() const { return uvRect_; }
    void set_uvRect(Rect r);
    TexturePtr mainTexture() const override { return texture_; }
    void SetNativeSize();

protected:
    void OnPopulateMesh(VertexHelper& vh) const override;

private:
    TexturePtr texture_;
    Rect uvRect_{0, 0, 1, 1};
};

// Deterministic text measurement, the same headless and on the desktop until a font renderer
// replaces it: a character is half the font size wide (a full font size for CJK and other wide
// scripts), a line is the font size times the line spacing high.
class TextMetrics {
public:
    // Visible text: rich-text tags such as <color=#fff>, <b> or </size> removed.
    static std::string StripTags(const std::string& text);
    static float Advance(char32_t codepoint, float fontSize);
    static float LineWidth(const std::string& line, float fontSize);
    // Lines after breaking at "\n" and, when maxWidth > 0, wrapping at spaces (a word wider
    // than maxWidth is broken between characters).
    static std::vector<std::string> Lines(const std::string& visibleText, float fontSize, float maxWidth);
    static Vector2 PreferredSize(const std::string& visibleText, float fontSize, float lineSpacing, float wrapWidth);
};

// Plain text.
class Text : public Graphic, public ILayoutElement {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    const std::string& text() const { return text_; }
    virtual void set_text(std::string t);
    int fontSize() const { return fontSize_; }
    void set_fontSize(int s);
    std::string font = "Arial";
    TextAnchor alignment() const { return alignment_; }
    void set_alignment(TextAnchor a);
    float lineSpacing() const { return lineSpacing_; }
    void set_lineSpacing(float s);
    bool supportRichText() const { return richText_; }
    void set_supportRichText(bool v);
    HorizontalWrapMode horizontalOverflow() const { return hWrap_; }
    void set_horizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    // The text as drawn (tags removed when rich text is on).
    std::string visibleText() const;
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    // Height of the text wrapped to the current width (when wrapping).
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

protected:
    void OnPopulateMesh(VertexHelper& vh) const override;
    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    HorizontalWrapMode hWrap_ = HorizontalWrapMode::Wrap;
};

// A rich-text label: tags are markup and never measured.
class Label : public Text {
public:
    Label() {
        fontSize_ = 36;
        richText_ = true;
    }
    bool enableWordWrapping() const { return hWrap_ == HorizontalWrapMode::Wrap; }
    void set_enableWordWrapping(bool v) { set_horizontalOverflow(v ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow); }
    bool richText() const { return supportRichText(); }
    void set_richText(bool v) { set_supportRichText(v); }
    // Size of `text` laid out in a box of that width (0: unbounded).
    Vector2 GetPreferredValues(const std::string& text, float width = 0) const;
    Vector2 GetPreferredValues() const { return {preferredWidth(), preferredHeight()}; }
};

// Clips pointer hits (and drawing) to its rectangle.
class Mask : public UIBehaviour, public ICanvasRaycastFilter {
public:
    bool showMaskGraphic = true;
    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) const override;
};
class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) const override;
};

} // namespace engine
