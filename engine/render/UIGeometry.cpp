/*
 * Turns UI draw items into textured triangles in window pixels. BuildGeometry converts each item's
 * clip, then hands text to AddText and everything else to AddMesh; both append to the last batch
 * when texture and clip match. Positions pass through a WindowView, which flips y, and texture
 * coordinates are flipped separately, because the UI measures both from the bottom and the output
 * from the top.
 */
#include "engine/render/UIGeometry.h"

#include "engine/render/BitmapFont.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

WindowView WindowView::Fit(int targetWidth, int targetHeight, int screenWidth, int screenHeight) {
    WindowView v;
    v.screenHeight = static_cast<float>(screenHeight);
    // A size of zero or less on either side leaves scale 1 and no offset, which also avoids
    // dividing by zero.
    if (targetWidth <= 0 || targetHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return v;
    float tw = static_cast<float>(targetWidth), th = static_cast<float>(targetHeight);
    float sw = static_cast<float>(screenWidth), sh = static_cast<float>(screenHeight);
    // The tighter axis decides the scale and the other gets equal bars. A 1080 x 1920 screen in a
    // 540 x 1200 target gives min(0.5, 0.625) = 0.5, offsetX 0 and offsetY (1200 - 960) / 2 = 120.
    v.scale = std::min(tw / sw, th / sh);
    v.offsetX = (tw - sw * v.scale) * 0.5f;
    v.offsetY = (th - sh * v.scale) * 0.5f;
    return v;
}

Vector2 WindowView::ScreenToWindow(Vector2 s) const { return {s.x * scale + offsetX, (screenHeight - s.y) * scale + offsetY}; }

Vector2 WindowView::WindowToScreen(Vector2 w) const {
    // Removes the offset before the scale, the reverse of ScreenToWindow; a scale of zero or less
    // counts as 1 so the division stays defined.
    float k = scale > 0 ? scale : 1;
    return EventSystem::WindowToScreen({(w.x - offsetX) / k, (w.y - offsetY) / k}, screenHeight);
}

// Each known display dimension can only lower the starting 0.5, and a dimension of zero or less is
// skipped. A 1920-high screen on an 800-high display gives 0.9 * 800 / 1920 = 0.375. The result
// never drops below 0.05.
float DefaultWindowScale(int displayWidth, int displayHeight, int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return 0.5f;
    float s = 0.5f;
    if (displayWidth > 0) s = std::min(s, 0.9f * static_cast<float>(displayWidth) / static_cast<float>(screenWidth));
    if (displayHeight > 0) s = std::min(s, 0.9f * static_cast<float>(displayHeight) / static_cast<float>(screenHeight));
    return std::max(s, 0.05f);
}

namespace {

Color32 Multiply(Color32 c, Color tint) {
    Color f = c;
    return Color32(Color(f.r * tint.r, f.g * tint.g, f.b * tint.b, f.a * tint.a));
}

// A texture UV (origin bottom-left) as the top-left UV the batch carries.
Vector2 Flip(Vector2 uv) { return {uv.x, 1.0f - uv.y}; }

std::optional<Rect> ClipToWindow(const std::optional<Rect>& clip, const WindowView& view) {
    if (!clip) return std::nullopt;
    // The y flip makes the clip's upper edge the smaller window y, so top-left and bottom-right
    // are taken as the corners to keep min before max.
    Vector2 a = view.ScreenToWindow({clip->xMin(), clip->yMax()});
    Vector2 b = view.ScreenToWindow({clip->xMax(), clip->yMin()});
    return Rect::MinMaxRect(a.x, a.y, b.x, b.y);
}

// Looks only at the last batch: joining an earlier one would draw the item beneath whatever was
// added in between. The reference is valid until the next batch is pushed.
GeometryBatch& BatchFor(std::vector<GeometryBatch>& out, const TexturePtr& texture, const std::optional<Rect>& clip) {
    if (out.empty() || out.back().texture != texture || out.back().clip != clip) out.push_back({texture, clip, {}});
    return out.back();
}

void AddMesh(std::vector<GeometryBatch>& out, const UIDrawItem& item, const WindowView& view, const std::optional<Rect>& clip) {
    TexturePtr texture = item.texture;
    Rect uvArea(0, 0, 1, 1); // where the mesh's 0..1 UVs fall in the texture
    if (item.kind == UIDrawItem::Kind::Image) {
        texture = item.sprite ? item.sprite->texture() : nullptr;
        if (texture && texture->width() > 0 && texture->height() > 0) {
            Rect r = item.sprite->rect();
            float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
            // The sprite's pixel rectangle becomes a fraction of its texture. With x 64 and width
            // 32 in a 128-wide texture, the area starts at 0.5 and is 0.25 wide, so a mesh u of
            // 0.5 samples at 0.625.
            uvArea = Rect(r.x / w, r.y / h, r.width / w, r.height / h);
        }
    }
    if (texture && (texture->width() <= 0 || texture->height() <= 0)) return; // nothing to sample
    GeometryBatch& b = BatchFor(out, texture, clip);
    // Leftover vertices that form no full triangle are dropped, since they would shift the
    // grouping of everything later in the batch: 7 vertices give 6.
    std::size_t whole = item.triangles.size() - item.triangles.size() % 3;
    for (std::size_t i = 0; i < whole; ++i) {
        const UIVertex& v = item.triangles[i];
        Vector2 uv{uvArea.x + v.uv0.x * uvArea.width, uvArea.y + v.uv0.y * uvArea.height};
        b.vertices.push_back({view.ScreenToWindow({v.position.x, v.position.y}), Multiply(v.color, item.tint),
                              texture ? Flip(uv) : Vector2{}});
    }
}

void AddText(std::vector<GeometryBatch>& out, const UIDrawItem& item, const WindowView& view, const std::optional<Rect>& clip) {
    // The size is a divisor below, so a rectangle without width or height has to leave first.
    if (item.rectSize.x == 0 || item.rectSize.y == 0) return;
    TextLayoutParams p;
    p.fontSize = static_cast<float>(item.fontSize);
    p.lineSpacing = item.lineSpacing;
    p.alignment = item.alignment;
    p.wrap = item.wrap;
    p.truncate = item.truncate;
    std::vector<PlacedGlyph> glyphs = LayoutText(item.text, item.rectSize, p);
    if (glyphs.empty()) return;
    // The rectangle's own units map onto its screen corners (which carry any scale or rotation).
    const auto& c = item.corners;
    // Screen movement per layout unit along the rectangle's bottom and left edges. A 200-unit-wide
    // rectangle whose bottom edge spans 100 screen pixels advances 0.5 pixel per unit, and a
    // rotated one tilts its glyphs with it.
    Vector2 ax = (c[3] - c[0]) / item.rectSize.x, ay = (c[1] - c[0]) / item.rectSize.y;
    auto place = [&](float x, float y) { return view.ScreenToWindow(c[0] + ax * x + ay * y); };
    Color32 color(item.color);
    GeometryBatch& b = BatchFor(out, BitmapFont::Atlas(), clip);
    for (const PlacedGlyph& g : glyphs) {
        Rect uv = BitmapFont::AtlasUV(g.codepoint);
        GeometryVertex bl{place(g.box.xMin(), g.box.yMin()), color, Flip({uv.xMin(), uv.yMin()})};
        GeometryVertex tl{place(g.box.xMin(), g.box.yMax()), color, Flip({uv.xMin(), uv.yMax()})};
        GeometryVertex tr{place(g.box.xMax(), g.box.yMax()), color, Flip({uv.xMax(), uv.yMax()})};
        GeometryVertex br{place(g.box.xMax(), g.box.yMin()), color, Flip({uv.xMax(), uv.yMin()})};
        // Two triangles share the diagonal from bottom-left to top-right; the corners are repeated
        // because batches carry no index list.
        b.vertices.insert(b.vertices.end(), {bl, tl, tr, tr, br, bl});
    }
}

} // namespace

std::vector<GeometryBatch> BuildGeometry(const std::vector<UIDrawItem>& items, const WindowView& view) {
    std::vector<GeometryBatch> out;
    for (const UIDrawItem& item : items) {
        std::optional<Rect> clip = ClipToWindow(item.clip, view);
        if (clip && (clip->width <= 0 || clip->height <= 0)) continue; // masked away entirely
        if (item.kind == UIDrawItem::Kind::Text)
            AddText(out, item, view, clip);
        else
            AddMesh(out, item, view, clip);
    }
    // AddMesh opens its batch before adding vertices, so an item with fewer than three can leave
    // an empty one.
    std::erase_if(out, [](const GeometryBatch& b) { return b.vertices.empty(); });
    return out;
}

} // namespace engine
