/*
 * Builds the geometry, colours, hit tests and text measurements of UI graphics. Setters store a
 * changed value and mark vertices, material or layout dirty; BuildMesh later has OnPopulateMesh
 * fill a VertexHelper and lets the active mesh modifiers rewrite it. A graphic's own colour goes
 * into its vertices, while fades work on a separate renderer colour that finalColor combines with
 * the canvas-group alpha. Raycast checks the rectangle first and then walks up the ancestors,
 * where groups, masks and other filters can reject the point. Text sizes come from fixed advances
 * per character and feed the preferred sizes.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

// ---- VertexHelper ----

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    // Indices are offset by what the helper already holds. After one quad the next gets triangles
    // (4,5,6) and (6,7,4), which share the diagonal from its first to its third corner.
    int start = currentVertCount();
    for (const auto& v : quad) AddVert(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

// Expands shared vertices: a quad of 4 vertices and 6 indices becomes 6 stream entries, so that an
// effect can change triangles independently. An index out of range throws from at().
void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    for (int i : indices_) stream.push_back(verts_.at(static_cast<std::size_t>(i)));
}

// Replaces the helper's contents. Vertices are no longer shared, and one or two left over at the
// end are dropped: 7 entries give two triangles.
void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    Clear();
    for (std::size_t i = 0; i + 2 < stream.size(); i += 3) {
        int s = currentVertCount();
        AddVert(stream[i]);
        AddVert(stream[i + 1]);
        AddVert(stream[i + 2]);
        AddTriangle(s, s + 1, s + 2);
    }
}

// ---- Graphic ----

MaterialPtr Graphic::defaultGraphicMaterial() {
    // Created on the first call and then shared by the callers, so a change to it shows on every
    // graphic that uses it.
    static MaterialPtr m = Shader::Find("UI/Default")->NewMaterial();
    return m;
}

// Colour is written into the vertices by AddRectQuad and has no effect on size, so the layout is
// left alone. An equal value returns early and saves a rebuild.
void Graphic::set_color(Color c) {
    if (c == color_) return;
    color_ = c;
    SetVerticesDirty();
}

void Graphic::set_material(MaterialPtr m) {
    if (m == material_) return;
    material_ = std::move(m);
    SetMaterialDirty();
}

// Null when there is no owner or when its transform is not a RectTransform; callers have to check.
RectTransform* Graphic::rectTransform() const { return owner() ? dynamic_cast<RectTransform*>(owner()->transformPtr()) : nullptr; }
Canvas* Graphic::canvas() const { return owner() ? Canvas::CanvasOf(owner()->transformPtr()) : nullptr; }

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::SetLayoutDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(Ref<RectTransform>(rt));
}

void Graphic::OnEnable() {
    ui_detail::RegisterGraphic(this);
    SetAllDirty();
}

void Graphic::OnDisable() {
    ui_detail::UnregisterGraphic(this);
    // A running fade stops where it is; the renderer colour is neither finished nor reset.
    fade_.running = false;
    SetLayoutDirty();
}

// Fades the renderer colour, not color(). Channels that are not selected keep their current value:
// from (1,1,1,1), CrossFadeAlpha to 0 aims at (1,1,1,0), whatever RGB it passes.
void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    if (!useAlpha && !useRGB) return;
    Color current = renderer_.color;
    Color to = target;
    if (!useRGB) to = Color(current.r, current.g, current.b, target.a);
    if (!useAlpha) to.a = current.a;
    // Already at the goal, but an earlier fade may still be heading elsewhere and has to be
    // stopped.
    if (current == to) {
        fade_.running = false;
        return;
    }
    // Besides applying the colour at once, this keeps zero durations away from the division in
    // TickFade.
    if (duration <= 0 || !isActiveAndEnabled()) {
        fade_.running = false;
        renderer_.color = to;
        return;
    }
    // Replaces a running fade and starts from the colour shown now, so an interrupted fade does
    // not jump.
    fade_ = Fade{current, to, duration, 0, ignoreTimeScale, useAlpha, useRGB, true};
    ui_detail::RegisterFade(this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::TickFade(float scaledDt, float unscaledDt) {
    if (!fade_.running) return;
    fade_.elapsed += fade_.ignoreTimeScale ? unscaledDt : scaledDt;
    // With a duration of 0.5 and 0.125 elapsed, t is 0.25; the clamp keeps a long frame from
    // overshooting the target.
    float t = Mathf::Clamp01(fade_.elapsed / fade_.duration);
    renderer_.color = Color::Lerp(fade_.from, fade_.to, t);
    if (t >= 1.0f) {
        // Assigned directly so that the end colour is exact, free of rounding from the
        // interpolation.
        renderer_.color = fade_.to;
        fade_.running = false;
    }
}

bool Graphic::IsRaycastLocationValid(Vector2, Camera*) const { return true; }

bool Graphic::Raycast(Vector2 sp, Camera* cam) const {
    if (!isActiveAndEnabled() || !raycastTarget_) return false;
    RectTransform* rt = rectTransform();
    if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(rt, sp, cam, raycastPadding)) return false;
    // Turns false once a group ignores its parents. Groups met after that are skipped, but raycast
    // filters further up, such as masks, still apply.
    bool groupsApply = true;
    for (const Transform* t = rt; t; t = t->parentPtr()) {
        GameObject* go = t->owner();
        bool stopAfter = false;
        for (auto& c : go->components()) {
            if (!IsActiveComponent(c.get())) continue;
            if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) {
                if (!groupsApply) continue;
                if (!g->blocksRaycasts) return false;
                if (g->ignoreParentGroups) groupsApply = false;
                continue;
            }
            if (auto* f = dynamic_cast<ICanvasRaycastFilter*>(c.get()))
                if (!f->IsRaycastLocationValid(sp, cam)) return false;
            // A canvas with its own sorting cuts the graphic off from what lies above it. The flag
            // is acted on after the loop, so groups and filters on the canvas object itself still
            // count.
            if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->overrideSorting()) stopAfter = true;
        }
        if (stopAfter) break;
    }
    return true;
}

Color Graphic::finalColor() const {
    Color c = color() * renderer_.color;
    c.a *= CanvasGroup::GetGroupAlpha(owner()->transformPtr());
    return c;
}

// Corners run bottom-left, top-left, top-right, bottom-right. Just color() goes into the vertices;
// the renderer colour and group alpha are multiplied in when drawing and would count twice if they
// were added here.
void Graphic::AddRectQuad(VertexHelper& vh, Rect r, Rect uv) const {
    Color32 c(color());
    UIVertex q[4] = {{Vector3(r.xMin(), r.yMin(), 0), c, Vector2(uv.xMin(), uv.yMin())},
                     {Vector3(r.xMin(), r.yMax(), 0), c, Vector2(uv.xMin(), uv.yMax())},
                     {Vector3(r.xMax(), r.yMax(), 0), c, Vector2(uv.xMax(), uv.yMax())},
                     {Vector3(r.xMax(), r.yMin(), 0), c, Vector2(uv.xMax(), uv.yMin())}};
    vh.AddUIVertexQuad(q);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) const {
    if (RectTransform* rt = rectTransform()) AddRectQuad(vh, rt->rect());
}

VertexHelper Graphic::BuildMesh() const {
    VertexHelper vh;
    OnPopulateMesh(vh);
    // Modifiers work on the output of the one before, so effects stack. Two outlines on a plain
    // quad turn 6 stream vertices into 30 and then 150.
    for (IMeshModifier* m : ActiveComponents<IMeshModifier>(owner())) m->ModifyMesh(vh);
    return vh;
}

// An effect changes the mesh from outside the graphic, which therefore has to be told to rebuild;
// the same holds when the effect goes away in OnDisable.
void BaseMeshEffect::OnEnable() {
    for (Graphic* g : ActiveComponents<Graphic>(owner())) g->SetVerticesDirty();
}
void BaseMeshEffect::OnDisable() {
    for (Graphic* g : ActiveComponents<Graphic>(owner())) g->SetVerticesDirty();
}

// Adds four copies of the geometry, shifted to the diagonal corners at effectDistance, so a mesh
// ends up with five times its triangles.
void Outline::ModifyMesh(VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    std::vector<UIVertex> stream, out;
    vh.GetUIVertexStream(stream);
    const Vector2 shifts[] = {{effectDistance.x, effectDistance.y}, {effectDistance.x, -effectDistance.y},
                              {-effectDistance.x, effectDistance.y}, {-effectDistance.x, -effectDistance.y}};
    for (Vector2 d : shifts)
        for (UIVertex v : stream) {
            v.position += Vector3(d.x, d.y, 0);
            Color c = effectColor;
            // Lets the outline fade with the graphic: an effect alpha of 0.5 on a vertex alpha of
            // 51 gives 0.5 * 51 / 255 = 0.1.
            if (useGraphicAlpha) c.a *= static_cast<float>(v.color.a) / 255.0f;
            v.color = Color32(c);
            out.push_back(v);
        }
    // The original goes last so that it is drawn over its outline.
    out.insert(out.end(), stream.begin(), stream.end());
    vh.AddUIVertexTriangleStream(out);
}

// ---- Image ----

void Image::set_sprite(SpritePtr s) {
    if (s == sprite_) return;
    sprite_ = std::move(s);
    // The preferred size is read from the sprite, so layout is marked along with vertices and
    // material.
    SetAllDirty();
}
void Image::set_type(Type t) {
    if (t == type_) return;
    type_ = t;
    SetVerticesDirty();
}
void Image::set_fillAmount(float f) {
    // Clamped before the comparison, so setting 1.5 on a full image changes nothing and causes no
    // rebuild.
    f = Mathf::Clamp01(f);
    if (f == fillAmount_) return;
    fillAmount_ = f;
    SetVerticesDirty();
}
void Image::set_fillMethod(FillMethod m) {
    if (m == fillMethod_) return;
    fillMethod_ = m;
    // An origin number means a different side for each method, so it goes back to 0. Set the
    // method first and the origin after it.
    fillOrigin_ = 0;
    SetVerticesDirty();
}
void Image::set_fillOrigin(int o) {
    if (o == fillOrigin_) return;
    fillOrigin_ = o;
    SetVerticesDirty();
}
void Image::set_preserveAspect(bool v) {
    if (v == preserveAspect_) return;
    preserveAspect_ = v;
    SetVerticesDirty();
}

// Sprite pixels per canvas unit. A sprite at 200 on a canvas whose reference is 100 gives 2, so
// 400 sprite pixels cover 200 units. Without a sprite, or with a density that is not positive, 100
// stands in.
float Image::pixelsPerUnit() const {
    float spritePPU = sprite_ && sprite_->pixelsPerUnit() > 0 ? sprite_->pixelsPerUnit() : 100.0f;
    Canvas* c = canvas();
    float refPPU = c ? c->referencePixelsPerUnit : 100.0f;
    return spritePPU / refPPU * pixelsPerUnitMultiplier;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite_ || !rt) return;
    float ppu = pixelsPerUnit();
    Vector2 size{sprite_->rect().width / ppu, sprite_->rect().height / ppu};
    // Passing anchorMin for both anchors puts them on one point, so the size no longer stretches
    // with the parent.
    rt->SetLayout(rt->anchorMin(), rt->anchorMin(), size, rt->anchoredPosition());
    SetAllDirty();
}

float Image::preferredWidth() const {
    if (!sprite_) return 0;
    // A sliced or tiled image can shrink its middle to nothing, so just the left and right borders
    // count: 12 and 8 pixels at 2 pixels per unit give 10.
    if (type_ == Type::Sliced || type_ == Type::Tiled) return (sprite_->border().x + sprite_->border().z) / pixelsPerUnit();
    return sprite_->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    if (!sprite_) return 0;
    // As for the width, but with the bottom and top borders.
    if (type_ == Type::Sliced || type_ == Type::Tiled) return (sprite_->border().y + sprite_->border().w) / pixelsPerUnit();
    return sprite_->rect().height / pixelsPerUnit();
}

void Image::OnPopulateMesh(VertexHelper& vh) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    // The height tests guard the two divisions below.
    if (preserveAspect_ && sprite_ && sprite_->rect().height > 0 && r.height != 0 && (type_ == Type::Simple || type_ == Type::Filled)) {
        float spriteRatio = sprite_->rect().width / sprite_->rect().height;
        float rectRatio = r.width / r.height;
        Vector2 pv = rt->pivot();
        if (spriteRatio > rectRatio) {
            float h = r.width / spriteRatio;
            // The spare space is split by the pivot, which keeps the pivot point in place. A 2:1
            // sprite in a 100 by 100 rectangle gets h = 50, and with a pivot of 0.5 it moves up by
            // 25.
            r.y += (r.height - h) * pv.y;
            r.height = h;
        } else {
            float w = r.height * spriteRatio;
            r.x += (r.width - w) * pv.x;
            r.width = w;
        }
    }
    // An empty fill adds no vertices at all.
    if (type_ == Type::Filled && fillAmount_ <= 0) return;
    Rect uv(0, 0, 1, 1);
    // The other fill methods and image types skip this cut and go out as one full quad.
    if (type_ == Type::Filled && (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical)) {
        // A linear fill cuts the quad from the origin side (left/bottom for origin 0).
        bool horizontal = fillMethod_ == FillMethod::Horizontal;
        float f = fillAmount_;
        if (horizontal) {
            float w = r.width * f;
            if (fillOrigin_ == 1) {
                // Must come before the width is changed, because xMax() depends on it. With x = 0,
                // width 200 and a fill of 0.25 from the right, w is 50, x becomes 150 and the
                // texture part starts at 0.75. Cutting the uv by the same fraction uncovers the
                // picture instead of squeezing it.
                r.x = r.xMax() - w;
                uv.x = 1 - f;
            }
            r.width = w;
            uv.width = f;
        } else {
            float h = r.height * f;
            if (fillOrigin_ == 1) {
                // As above, the top edge has to be read before the height shrinks.
                r.y = r.yMax() - h;
                uv.y = 1 - f;
            }
            r.height = h;
            uv.height = f;
        }
    }
    AddRectQuad(vh, r, uv);
}

// ---- RawImage ----

void RawImage::set_texture(TexturePtr t) {
    if (t == texture_) return;
    texture_ = std::move(t);
    SetVerticesDirty();
    SetMaterialDirty();
}
void RawImage::set_uvRect(Rect r) {
    if (r == uvRect_) return;
    uvRect_ = r;
    SetVerticesDirty();
}
void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!texture_ || !rt) return;
    // Sized by the part of the texture shown: a 256 pixel wide texture with a uv width of 0.5
    // becomes 128 units wide.
    Vector2 size{static_cast<float>(texture_->width()) * uvRect_.width, static_cast<float>(texture_->height()) * uvRect_.height};
    rt->SetLayout(rt->anchorMin(), rt->anchorMin(), size, rt->anchoredPosition());
    SetAllDirty();
}
void RawImage::OnPopulateMesh(VertexHelper& vh) const {
    if (RectTransform* rt = rectTransform()) AddRectQuad(vh, rt->rect(), uvRect_);
}

// ---- TextMetrics ----

namespace {
// Moves i past the character it reads; the measuring loops have no other step and rely on this.
char32_t Decode(const std::string& s, std::size_t& i) { return DecodeUtf8(s, i); }
// Accepts "<b", "</b" and "<#", so that text such as "a < b" or "<3" stays visible. The cast to
// unsigned char is needed because isalpha is undefined for negative values.
bool IsTagStart(const std::string& s, std::size_t i) {
    std::size_t j = i + 1;
    if (j < s.size() && s[j] == '/') ++j;
    if (j >= s.size()) return false;
    unsigned char c = static_cast<unsigned char>(s[j]);
    return std::isalpha(c) || c == '#';
}
} // namespace

std::string TextMetrics::StripTags(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<' && IsTagStart(text, i)) {
            std::size_t close = text.find('>', i + 1);
            std::size_t nextOpen = text.find('<', i + 1);
            // A tag has to close before another '<' opens. In "a<b c<i>d" the first '<' is kept as
            // text and just "<i>" goes, leaving "a<b cd". Tag names are not checked, so unknown
            // ones are removed too.
            if (close != std::string::npos && (nextOpen == std::string::npos || nextOpen > close)) {
                i = close;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

// An estimate that needs no font: characters in the wide ranges take a full font size, the rest
// half. At size 20 a Latin letter is 10 wide and a CJK ideograph 20.
float TextMetrics::Advance(char32_t cp, float fontSize) {
    bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
                (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
                (cp >= 0xFFE0 && cp <= 0xFFE6) || cp >= 0x1F300;
    return fontSize * (wide ? 1.0f : 0.5f);
}

float TextMetrics::LineWidth(const std::string& line, float fontSize) {
    float w = 0;
    for (std::size_t i = 0; i < line.size();) w += Advance(Decode(line, i), fontSize);
    return w;
}

// Splits at newlines, then wraps paragraphs wider than maxWidth; a maxWidth of zero or less turns
// wrapping off. There is at least one line: empty text gives one empty line, and "a\n" gives "a"
// and an empty one.
std::vector<std::string> TextMetrics::Lines(const std::string& text, float fontSize, float maxWidth) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (maxWidth <= 0 || LineWidth(para, fontSize) <= maxWidth) {
            out.push_back(para);
        } else {
            // Greedy wrap: break after the last space that fits, else between characters.
            std::string line;
            float width = 0;
            std::size_t lastSpace = std::string::npos;
            for (std::size_t i = 0; i < para.size();) {
                std::size_t at = i;
                char32_t cp = Decode(para, i);
                float a = Advance(cp, fontSize);
                // At size 10 and maxWidth 30 six Latin letters fit, so "ab cdefg" breaks into "ab"
                // and "cdefg". The test for an empty line lets a character wider than maxWidth
                // stand alone on a line instead of producing empty ones.
                if (width + a > maxWidth && !line.empty()) {
                    // A space that does not fit becomes the break itself and is dropped, so the
                    // next line does not begin with it.
                    if (cp == ' ') {
                        out.push_back(line);
                        line.clear();
                        width = 0;
                        lastSpace = std::string::npos;
                        continue;
                    }
                    if (lastSpace != std::string::npos) {
                        std::string rest = line.substr(lastSpace + 1);
                        out.push_back(line.substr(0, lastSpace));
                        line = rest;
                    } else {
                        out.push_back(line);
                        line.clear();
                    }
                    // Measured again because the word carried over already takes up room on the
                    // new line.
                    width = LineWidth(line, fontSize);
                    lastSpace = std::string::npos;
                }
                // A byte index into line, not para, taken before the append so that it points at
                // the space itself.
                if (cp == ' ') lastSpace = line.size();
                // Copies the original bytes of the character, so a multi-byte UTF-8 sequence is
                // not split.
                line.append(para, at, i - at);
                width += a;
            }
            out.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

Vector2 TextMetrics::PreferredSize(const std::string& text, float fontSize, float lineSpacing, float wrapWidth) {
    // Needed because Lines would return one empty line and give empty text a height.
    if (text.empty()) return {0, 0};
    auto lines = Lines(text, fontSize, wrapWidth);
    float w = 0;
    for (auto& l : lines) w = std::max(w, LineWidth(l, fontSize));
    // The widest line and the sum of line heights: "ab\nabcd" at size 20 and spacing 1 measures 40
    // by 40.
    return {w, static_cast<float>(lines.size()) * fontSize * lineSpacing};
}

// ---- Text ----

void Text::set_text(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    SetVerticesDirty();
    SetLayoutDirty();
}
void Text::set_fontSize(int s) {
    if (s == fontSize_) return;
    fontSize_ = s;
    SetVerticesDirty();
    SetLayoutDirty();
}
void Text::set_alignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    // Alignment moves text inside the rectangle without changing its preferred size, so layout is
    // not marked.
    SetVerticesDirty();
}
void Text::set_lineSpacing(float s) {
    if (s == lineSpacing_) return;
    lineSpacing_ = s;
    SetVerticesDirty();
    SetLayoutDirty();
}
void Text::set_supportRichText(bool v) {
    if (v == richText_) return;
    richText_ = v;
    SetVerticesDirty();
    SetLayoutDirty();
}
void Text::set_horizontalOverflow(HorizontalWrapMode m) {
    if (m == hWrap_) return;
    hWrap_ = m;
    SetVerticesDirty();
    SetLayoutDirty();
}

std::string Text::visibleText() const { return richText_ ? TextMetrics::StripTags(text_) : text_; }

float Text::preferredWidth() const {
    // A wrap width of 0 measures the text broken at newlines alone, whatever the overflow mode.
    return TextMetrics::PreferredSize(visibleText(), static_cast<float>(fontSize_), lineSpacing_, 0).x;
}

float Text::preferredHeight() const {
    float wrap = 0;
    if (hWrap_ == HorizontalWrapMode::Wrap)
        if (RectTransform* rt = rectTransform()) wrap = std::max(rt->rect().width, 0.0001f);
    return TextMetrics::PreferredSize(visibleText(), static_cast<float>(fontSize_), lineSpacing_, wrap).y;
}

void Text::OnPopulateMesh(VertexHelper& vh) const {
    // One quad over the laid-out text block; a font renderer draws the glyphs from the draw list.
    RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    AddRectQuad(vh, rt->rect());
}

// Measures a given string with this label's size, spacing and tag settings, without storing it or
// marking anything dirty. The width counts just in Wrap mode, and zero or less means no wrapping
// there either.
Vector2 Label::GetPreferredValues(const std::string& text, float width) const {
    std::string visible = richText_ ? TextMetrics::StripTags(text) : text;
    return TextMetrics::PreferredSize(visible, static_cast<float>(fontSize_), lineSpacing_,
                                      hWrap_ == HorizontalWrapMode::Wrap ? width : 0);
}

// ---- masks ----

bool Mask::IsRaycastLocationValid(Vector2 sp, Camera* cam) const {
    // Reached from the ancestor walk in Graphic::Raycast, so it limits hits on the graphics below
    // as well. The test uses the rectangle, not the shape of the mask's image.
    return RectTransformUtility::RectangleContainsScreenPoint(dynamic_cast<RectTransform*>(owner()->transformPtr()), sp, cam);
}
bool RectMask2D::IsRaycastLocationValid(Vector2 sp, Camera* cam) const {
    return RectTransformUtility::RectangleContainsScreenPoint(dynamic_cast<RectTransform*>(owner()->transformPtr()), sp, cam);
}

} // namespace engine
