/*
 * Measures a pointer raycast, a draw list build and a frame with a changed grid, all on the same
 * large interface. BuildInterface resets the player, creates the objects and runs one frame, so
 * that first frame is in none of the timings. Each benchmark resets the player again at the end,
 * leaving nothing for the next one.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

#include <benchmark/benchmark.h>

namespace {
using namespace engine;

// Six canvases with 16 panels of 30 images each (2,880 graphics), as a full interface holds.
Ref<EventSystem> BuildInterface() {
    Player::Reset();
    auto es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    for (int c = 0; c < 6; ++c) {
        auto canvas = GameObject::Create<RectTransform>("Canvas" + std::to_string(c));
        canvas->AddComponent<Canvas>()->set_sortingOrder(c);
        for (int p = 0; p < 16; ++p) {
            auto panel = GameObject::Create<RectTransform>("Panel");
            // The cast is valid because the panel was created with a RectTransform just above.
            auto* prt = static_cast<RectTransform*>(panel->transformPtr());
            prt->SetParent(canvas->transform(), false);
            prt->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
            // Only the first panel of each canvas is opaque: 6 panels with 180 images. The other
            // 90 panels, with 2,700 images, have alpha 0 but remain in the hierarchy.
            panel->AddComponent<CanvasGroup>()->set_alpha(p == 0 ? 1.0f : 0.0f);
            auto grid = panel->AddComponent<GridLayoutGroup>();
            grid->set_cellSize({150, 150});
            for (int i = 0; i < 30; ++i) {
                auto item = GameObject::Create<RectTransform>("Item");
                item->transformPtr()->SetParent(panel->transform(), false);
                item->AddComponent<Image>();
            }
        }
    }
    Player::Step(0.016f);
    return es;
}
} // namespace

// A pointer raycast over the whole interface.
static void BM_UIRaycast(benchmark::State& state) {
    auto es = BuildInterface();
    for (auto _ : state) benchmark::DoNotOptimize(es->RaycastAll({540, 960}));
    Player::Reset();
}
BENCHMARK(BM_UIRaycast)->Unit(benchmark::kMicrosecond);

// The frame's draw list over the whole interface.
static void BM_UIDrawList(benchmark::State& state) {
    BuildInterface();
    for (auto _ : state) benchmark::DoNotOptimize(UIRenderer::BuildDrawList());
    Player::Reset();
}
BENCHMARK(BM_UIDrawList)->Unit(benchmark::kMicrosecond);

// A frame with one grid re-laid out.
static void BM_UIFrameWithRelayout(benchmark::State& state) {
    BuildInterface();
    auto grid = GameObject::Find("Canvas0")->GetComponentInChildren<GridLayoutGroup>();
    float size = 150;
    for (auto _ : state) {
        // Switches between 150 and 140, so each iteration gives the grid a size different from its
        // present one. Both values are exact in a float, which makes the equality test reliable.
        size = size == 150 ? 140 : 150;
        grid->set_cellSize({size, size});
        Player::Step(0.016f);
    }
    Player::Reset();
}
BENCHMARK(BM_UIFrameWithRelayout)->Unit(benchmark::kMicrosecond);
