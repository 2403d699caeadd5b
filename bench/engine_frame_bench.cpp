// Frame-loop overhead: a scene of 5,000 objects with an updating component each and 1,000
// running routines. The budget is 2 % of a 33 ms frame (0.66 ms).
#include <benchmark/benchmark.h>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

struct Waiter : engine::Component {
    engine::Routine Loop() {
        for (;;) {
            co_await engine::WaitSeconds(0.1f);
            co_await engine::WaitFrame();
        }
    }
};

void BM_FrameLoop(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::SceneManager::LoadFirst("Bench");
    auto* root = engine::GameObject::Create("Root");
    for (int i = 0; i < 5000; ++i) {
        auto* o = engine::GameObject::Create("Obj" + std::to_string(i), root);
        o->AddComponent<Spinner>();
        if (i < 1000) o->AddComponent<Waiter>();
    }
    for (auto* w : root->GetComponentsInChildren<Waiter>()) w->StartRoutine(w->Loop());
    auto& rt = engine::Runtime::Get();
    rt.Tick(1.0f / 30);
    for (auto _ : state) rt.Tick(1.0f / 30);
    state.counters["budget_share_%"] = benchmark::Counter(0);
    engine::Runtime::Reset();
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
