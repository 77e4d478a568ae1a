/*
 * Keeps two process-wide lists, the enabled graphics and the running fades, and derives the
 * per-frame UI pass and the drawing order from them. RegisterFade makes sure the pass is hooked to
 * willRenderCanvases; each pass advances fades, updates canvases and then rebuilds dirty layouts.
 * CollectGraphics works on demand: it walks the hierarchy from the root canvases, numbers the
 * graphics within their sorting canvas and orders those groups back to front. The lists have no
 * locking, so callers must stay on one thread.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

#include <algorithm>
#include <unordered_map>

namespace engine::ui_detail {

namespace {
std::vector<Ref<Graphic>>& Fades() {
    static std::vector<Ref<Graphic>> f;
    return f;
}
// Raw pointers that own nothing: a graphic must be unregistered before it is destroyed.
std::vector<Graphic*>& Graphics() {
    static std::vector<Graphic*> g;
    return g;
}
} // namespace

void RegisterGraphic(Graphic* g) { Graphics().push_back(g); }
void UnregisterGraphic(Graphic* g) {
    auto& v = Graphics();
    v.erase(std::remove(v.begin(), v.end(), g), v.end());
}

void EnsureFramePass() {
    // The initializer of a local static runs once, so repeated calls add a single listener.
    static bool hooked = [] {
        Player::willRenderCanvases().Add([] { RunFramePass(); });
        return true;
    }();
    (void)hooked;
}

void RegisterFade(Graphic* g) {
    EnsureFramePass();
    auto& f = Fades();
    // A second entry would tick the same fade twice a frame.
    for (auto& r : f)
        if (r.get() == g) return;
    f.emplace_back(g);
}

void RunFramePass() {
    auto& f = Fades();
    if (!f.empty()) {
        float dt = Time::deltaTime(), udt = Time::unscaledDeltaTime();
        // Iterates over a copy, because a fade registered during a tick may reallocate the shared
        // list; it is first ticked on the next pass.
        auto list = f;
        for (auto& g : list)
            if (g) {
                // A skipped graphic stays listed while it is still fading, so its fade goes on
                // once it is active again.
                if (!g->isActiveAndEnabled()) continue;
                g->TickFade(dt, udt);
            }
        f.erase(std::remove_if(f.begin(), f.end(), [](const Ref<Graphic>& g) { return !g || !g->isFading(); }), f.end());
    }
    Canvas::ForceUpdateCanvases();
    LayoutRebuilder::RebuildDirty();
}

namespace {
struct SortKey {
    int overlay, layer, order;
    float negDistance;
    std::int32_t index;
    auto tie() const { return std::tie(overlay, layer, order, negDistance, index); }
};
// Overlay canvases sort last and so draw on top. Distance is negated to put the farther canvas
// first: 100 and 10 become -100 and -10. Overlay and distance come from the root, layer and order
// from the canvas itself.
SortKey KeyOf(const Canvas* c) {
    const Canvas* root = c->rootCanvas();
    bool overlay = root->isScreenSpaceOverlay();
    float dist = overlay ? 0.0f : root->planeDistance();
    return {overlay ? 1 : 0, c->sortingLayerValue(), c->sortingOrder(), -dist, c->enableIndex()};
}

// Graphics grouped by the canvas they sort with, each group in drawing (pre-order) order.
struct Collector {
    struct Group {
        const Canvas* canvas;
        SortKey key;
        std::vector<CanvasGraphic> items;
    };
    std::vector<Group> groups;
    // Look-ups only: the walk decides the order.
    std::unordered_map<const GameObject*, std::vector<Graphic*>> graphicsOf;
    std::unordered_map<const GameObject*, Canvas*> canvasOf;
    // The reference holds only until another group is added; Walk is done with it before it
    // recurses.
    Group& GroupOf(const Canvas* c) {
        for (auto& g : groups)
            if (g.canvas == c) return g;
        groups.push_back({c, KeyOf(c), {}});
        return groups.back();
    }
    void Walk(Transform* t, const Canvas* sorting, Canvas* nearest) {
        GameObject* go = t->owner();
        if (!go->activeInHierarchy()) return;
        if (auto it = canvasOf.find(go); it != canvasOf.end()) {
            Canvas* cv = it->second;
            // A nested canvas always becomes the nearest one, but its graphics stay in the
            // parent's sorting group unless it overrides sorting.
            nearest = cv;
            if (cv->overrideSorting() || cv == sorting) sorting = cv;
        }
        if (auto it = graphicsOf.find(go); it != graphicsOf.end()) {
            Group& group = GroupOf(sorting);
            for (Graphic* g : it->second) {
                // Depth counts within the group, so it restarts at 0 for each sorting canvas.
                int d = static_cast<int>(group.items.size());
                g->set_depth(d);
                group.items.push_back({g, sorting, nearest, d});
            }
        }
        for (Transform* k : t->children()) Walk(k, sorting, nearest);
    }
};
} // namespace

std::vector<CanvasGraphic> CollectGraphics() {
    Collector col;
    for (Graphic* g : Graphics()) {
        if (!g->enabled() || !g->owner()->activeInHierarchy()) continue;
        auto& list = col.graphicsOf[g->owner()];
        list.push_back(g);
        if (list.size() > 1) {
            // Several graphics on one object draw in component order.
            auto& comps = g->owner()->components();
            auto pos = [&](Graphic* x) {
                for (std::size_t i = 0; i < comps.size(); ++i)
                    if (comps[i].get() == x) return i;
                return comps.size();
            };
            std::stable_sort(list.begin(), list.end(), [&](Graphic* a, Graphic* b) { return pos(a) < pos(b); });
        }
    }
    for (Canvas* c : Canvas::enabledCanvases())
        if (c->owner()->activeInHierarchy()) col.canvasOf.emplace(c->owner(), c);
    // Only roots start a walk; nested canvases are reached from their parents, and starting there
    // too would list their graphics twice.
    for (Canvas* c : Canvas::enabledCanvases())
        if (c->owner()->activeInHierarchy() && c->isRootCanvas()) col.Walk(c->owner()->transformPtr(), c, c);
    std::stable_sort(col.groups.begin(), col.groups.end(),
                     [](const Collector::Group& a, const Collector::Group& b) { return a.key.tie() < b.key.tie(); });
    std::vector<CanvasGraphic> out;
    for (auto& g : col.groups) out.insert(out.end(), g.items.begin(), g.items.end());
    return out;
}

} // namespace engine::ui_detail
