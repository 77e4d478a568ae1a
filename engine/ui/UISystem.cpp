#include "engine/ui/UISystem.h"

#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

#include <algorithm>
#include <map>

namespace engine::ui_detail {

namespace {
std::vector<Ref<Graphic>>& Fades() {
    static std::vector<Ref<Graphic>> f;
    return f;
}
} // namespace

void EnsureFramePass() {
    static bool hooked = [] {
        Player::willRenderCanvases().Add([] { RunFramePass(); });
        return true;
    }();
    (void)hooked;
}

void RegisterFade(Graphic* g) {
    EnsureFramePass();
    auto& f = Fades();
    for (auto& r : f)
        if (r.get() == g) return;
    f.emplace_back(g);
}

void RunFramePass() {
    auto& f = Fades();
    if (!f.empty()) {
        float dt = Time::deltaTime(), udt = Time::unscaledDeltaTime();
        auto list = f;
        for (auto& g : list)
            if (g) {
                if (!g->isActiveAndEnabled()) continue;
                g->TickFade(dt, udt);
            }
        f.erase(std::remove_if(f.begin(), f.end(), [](const Ref<Graphic>& g) { return !g || !g->isFading(); }), f.end());
    }
    Canvas::ForceUpdateCanvases();
    LayoutRebuilder::RebuildDirty();
}

namespace {
struct Collector {
    std::vector<CanvasGraphic> out;
    std::map<const Canvas*, int> depth; // lookups only
    void Walk(Transform* t, const Canvas* sorting, Canvas* nearest) {
        GameObject* go = t->owner();
        if (!go->activeInHierarchy()) return;
        for (Canvas* c : ActiveComponents<Canvas>(go)) {
            nearest = c;
            if (c->overrideSorting() || c->isRootCanvas()) sorting = c;
            break;
        }
        for (Graphic* g : ActiveComponents<Graphic>(go)) {
            int d = depth[sorting]++;
            g->set_depth(d);
            out.push_back({g, sorting, nearest, d});
        }
        std::vector<Transform*> kids = t->children();
        for (Transform* k : kids) Walk(k, sorting, nearest);
    }
};

struct SortKey {
    int overlay, layer, order;
    float negDistance;
    std::int32_t index;
    auto tie() const { return std::tie(overlay, layer, order, negDistance, index); }
};
SortKey KeyOf(const Canvas* c) {
    const Canvas* root = const_cast<Canvas*>(c)->rootCanvas();
    bool overlay = root->isScreenSpaceOverlay();
    float dist = overlay ? 0.0f : root->planeDistance();
    return {overlay ? 1 : 0, c->sortingLayerValue(), c->sortingOrder(), -dist, c->enableIndex()};
}
} // namespace

std::vector<CanvasGraphic> CollectGraphics() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::enabledCanvases())
        if (c->isRootCanvas() && c->owner()->activeInHierarchy()) roots.push_back(c);
    Collector col;
    for (Canvas* r : roots) col.Walk(r->owner()->transformPtr(), r, r);
    std::stable_sort(col.out.begin(), col.out.end(), [](const CanvasGraphic& a, const CanvasGraphic& b) {
        if (a.sortingCanvas != b.sortingCanvas) {
            SortKey ka = KeyOf(a.sortingCanvas), kb = KeyOf(b.sortingCanvas);
            if (ka.tie() != kb.tie()) return ka.tie() < kb.tie();
        }
        return a.depth < b.depth;
    });
    return col.out;
}

} // namespace engine::ui_detail
