#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"

#include <benchmark/benchmark.h>

namespace {
class Spinner : public engine::Behaviour {
public:
    float angle = 0;
protected:
    void Update() override { angle += 90.0f * engine::Time::deltaTime(); }
};
} // namespace

// One frame of the player loop (with one fixed step) over 10,000 active behaviours.
static void BM_LoopFrame10kBehaviours(benchmark::State& state) {
    engine::Player::Reset();
    for (int i = 0; i < 10000; ++i) engine::GameObject::Create("Spinner")->AddComponent<Spinner>();
    engine::Player::Step(0.02f);
    for (auto _ : state) engine::Player::Step(0.02f);
    engine::Player::Reset();
}
BENCHMARK(BM_LoopFrame10kBehaviours)->Unit(benchmark::kMicrosecond);
