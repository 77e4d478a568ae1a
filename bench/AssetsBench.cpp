// Instantiating a 50-node template; taking and recycling 1,000 pooled objects.
#include "engine/assets/NodeTree.h"
#include "engine/core/Player.h"
#include "framework/core/MonoPool.h"

#include <benchmark/benchmark.h>

namespace {

// Builds a root with seven branches of six leaves: 1 + 7 x 7 = 50 nodes, and no more however large
// the argument is. A smaller argument cuts the tree short: with 10, the first branch gets six
// leaves, the second gets one, and the count stops at 10.
engine::Json Tree(int nodes) {
    engine::Json root = {{"name", "Root"}, {"children", engine::Json::array()}};
    // A root with 7 branches of 7 children: 1 + 7 + 42 = 50 nodes.
    int made = 1;
    for (int b = 0; b < 7 && made < nodes; ++b, ++made) {
        engine::Json branch = {{"name", "Branch" + std::to_string(b)}, {"transform", {{"localPosition", {b, 0, 0}}}},
                               {"children", engine::Json::array()}};
        // The current branch joins the count only in the outer loop's step, so the test adds one
        // for it. Testing made alone would let the last branch run one node past the limit.
        for (int c = 0; c < 6 && made + 1 < nodes; ++c, ++made)
            branch["children"].push_back({{"name", "Leaf" + std::to_string(c)}, {"active", c % 2 == 0}});
        root["children"].push_back(branch);
    }
    return root;
}

void BM_InstantiateTemplate50(benchmark::State& state) {
    engine::Player::Reset();
    engine::Prefab prefab(Tree(50));
    // After SkipWithError the timing loop below is not entered, so a wrong template gives an error
    // and not a misleading time.
    if (prefab.NodeCount() != 50) state.SkipWithError("the template does not have 50 nodes");
    for (auto _ : state) {
        auto go = engine::Instantiate(prefab);
        benchmark::DoNotOptimize(go);
        // Destroying the copy and the zero-length step run with the clock stopped, so the result
        // covers Instantiate alone.
        state.PauseTiming();
        engine::Object::DestroyImmediate(go);
        engine::Player::Step(0.0f);
        state.ResumeTiming();
    }
    engine::Player::Reset();
}
BENCHMARK(BM_InstantiateTemplate50);

void BM_PoolTakeRecycle1000(benchmark::State& state) {
    engine::Player::Reset();
    auto pool = game::MonoPool::BuildPool(game::MonoPool::CreateFunction([]() -> engine::Ref<game::MonoPoolObject> {
                                              return engine::GameObject::Create("Item")->AddComponent<game::MonoPoolObject>();
                                          }),
                                          false, "MonoPool");
    pool->PreLoad(1000);
    std::vector<engine::Ref<game::MonoPoolObject>> taken;
    taken.reserve(1000);
    for (auto _ : state) {
        // All 1,000 objects are out before the first goes back, matching the PreLoad count. One
        // iteration therefore stands for 1,000 takes and 1,000 returns.
        for (int i = 0; i < 1000; ++i) taken.emplace_back(pool->GetObjectFromPool());
        for (auto& o : taken) o->RecycleToPool();
        // Clearing keeps the reserved capacity, so the vector does not allocate again in later
        // iterations.
        taken.clear();
    }
    engine::Player::Reset();
}
BENCHMARK(BM_PoolTakeRecycle1000);

} // namespace
