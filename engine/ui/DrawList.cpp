/*
 * Turns the collected UI graphics into a flat list of draw items in screen space. Canvases are
 * updated first, then each graphic is filtered, meshed, projected through its canvas's event
 * camera and given its clip rectangle and sorting values. Items keep the order in which
 * CollectGraphics returns them; nothing is sorted here.
 */
#include "engine/ui/DrawList.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace engine {

namespace {
Vector2 ToScreen(const Camera* cam, Vector3 world) { return RectTransformUtility::WorldToScreenPoint(cam, world); }

Rect BoundsOf(const std::array<Vector2, 4>& c) {
    // Seeding with the first corner instead of zero keeps the bounds right when all corners lie on
    // one side of the origin. A rotated rectangle gets its axis-aligned enclosing box.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

std::optional<Rect> ClipOf(const Transform* t, const Camera* cam) {
    for (; t; t = t->parentPtr()) {
        GameObject* go = t->owner();
        if (ActiveComponents<Mask>(go).empty() && ActiveComponents<RectMask2D>(go).empty()) continue;
        auto* rt = dynamic_cast<const RectTransform*>(t);
        // A mask on an object without a RectTransform has no corners to clip with, so the search
        // goes on upwards.
        if (!rt) continue;
        std::array<Vector2, 4> c;
        auto w = rt->GetWorldCorners();
        for (std::size_t i = 0; i < 4; ++i) c[i] = ToScreen(cam, w[i]);
        return BoundsOf(c);
    }
    return std::nullopt;
}
} // namespace

std::vector<UIDrawItem> UIRenderer::BuildDrawList() {
    // Has to come before any corner is read, because the world positions below depend on the
    // canvases' size, scale and position.
    Canvas::ForceUpdateCanvases();
    std::vector<UIDrawItem> out;
    for (auto& cg : ui_detail::CollectGraphics()) {
        Graphic* g = cg.graphic;
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        bool hiddenMask = false;
        for (Mask* m : ActiveComponents<Mask>(g->owner()))
            if (!m->showMaskGraphic) hiddenMask = true;
        // Only the mask's own graphic is dropped; its children are still clipped, since ClipOf
        // looks at the components and not at the draw items.
        if (hiddenMask) continue;
        UIDrawItem item;
        item.color = g->finalColor();
        // Tests the graphic's own colour only. Group alpha goes into the tint below, so a graphic
        // faded out by its group still gets an item.
        if (item.color.a <= 0) continue;
        item.tint = g->canvasRenderer().color;
        item.tint.a *= CanvasGroup::GetGroupAlpha(g->owner()->transformPtr());
        Camera* cam = cg.canvas->eventCamera();
        VertexHelper vh = g->BuildMesh();
        if (vh.currentIndexCount() == 0) continue;
        item.name = g->owner()->name();
        auto w = rt->GetWorldCorners();
        for (std::size_t i = 0; i < 4; ++i) item.corners[i] = ToScreen(cam, w[i]);
        item.bounds = BoundsOf(item.corners);
        item.rectSize = rt->rect().size();
        item.material = g->material();
        item.texture = g->mainTexture();
        vh.GetUIVertexStream(item.triangles);
        // The mesh comes in the rectangle's local space; each vertex goes to world and then to
        // screen, like the corners, and its depth is flattened to 0.
        for (auto& v : item.triangles) {
            Vector2 s = ToScreen(cam, rt->TransformPoint(v.position));
            v.position = {s.x, s.y, 0};
        }
        // The fields filled here depend on the concrete type; a graphic of another type keeps the
        // item's defaults.
        if (auto* img = dynamic_cast<Image*>(g)) {
            item.kind = UIDrawItem::Kind::Image;
            item.sprite = img->sprite();
            item.imageType = img->type();
            item.fillMethod = img->fillMethod();
            item.fillAmount = img->fillAmount();
            item.fillOrigin = img->fillOrigin();
        } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
            item.kind = UIDrawItem::Kind::RawImage;
            item.uvRect = raw->uvRect();
        } else if (auto* txt = dynamic_cast<Text*>(g)) {
            item.kind = UIDrawItem::Kind::Text;
            item.text = txt->visibleText();
            item.fontSize = txt->fontSize();
            item.alignment = txt->alignment();
            item.lineSpacing = txt->lineSpacing();
            item.wrap = txt->horizontalOverflow() == Text::HorizontalWrapMode::Wrap;
            item.truncate = txt->verticalOverflow == Text::VerticalWrapMode::Truncate;
        }
        // Starting at the parent keeps a mask from clipping its own graphic.
        item.clip = ClipOf(rt->parentPtr(), cam);
        // Sorting comes from the canvas that decides it, which for a nested canvas may be an
        // ancestor of the one that supplied the camera.
        item.sortingLayer = cg.sortingCanvas->sortingLayerValue();
        item.sortingOrder = cg.sortingCanvas->sortingOrder();
        out.push_back(std::move(item));
    }
    return out;
}

} // namespace engine
