// Frame-loop overhead: a scene of 5,000 objects with an updating component each, 1,000 running
// routines and 500 running tweens. The budget is 2 % of a 33 ms frame (0.66 ms); the counters
// give the cost of one frame and its share of the 33 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"

namespace {

constexpr double kFrameMs = 1000.0 / 30;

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

/// A control with an alpha that fades in and out for ever, a new tween each way, as panels do.
struct Pulser : engine::Component {
    float alpha = 0;
    int index = 0;
    void Start() override { Fade(1.0f); }
    void Fade(float to) {
        // Staggered lengths, so completions (and new tweens) fall on many different frames.
        float seconds = 0.5f + static_cast<float>(index % 17) * 0.1f;
        engine::Tweens::To<float>(
            this, [this] { return alpha; }, [this](float a) { alpha = a; }, to, seconds)
            .SetEase(index % 2 ? engine::Ease::Linear : engine::kDefaultEase)
            .OnComplete([this, to] { Fade(1.0f - to); });
    }
};

/// A figure that walks to and fro by position tweens.
struct Walker : engine::Component {
    int index = 0;
    void Start() override { Go({5, 0, 0}); }
    void Go(engine::Vec3 to) {
        engine::Tweens::MoveLocal(gameObject(), to, 1.0f + static_cast<float>(index % 7) * 0.25f)
            .OnComplete([this, to] {
                Go(to == engine::Vec3{} ? engine::Vec3{5, 0, 0} : engine::Vec3{});
            });
    }
};

/// Ticks frames until the state says stop and reports one frame's cost and its share of 33 ms.
void RunFrames(benchmark::State& state) {
    auto& rt = engine::Runtime::Get();
    rt.Tick(1.0f / 30);
    double ms = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        rt.Tick(1.0f / 30);
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    double perFrame = state.iterations() ? ms / static_cast<double>(state.iterations()) : 0;
    state.counters["frame_ms"] = benchmark::Counter(perFrame);
    state.counters["budget_share_%"] = benchmark::Counter(perFrame / kFrameMs * 100);
    state.counters["tweens"] = benchmark::Counter(engine::Tweens::ActiveCount());
}

void AddTweeners(engine::GameObject* root, int n) {
    for (int i = 0; i < n; ++i) {
        auto* o = engine::GameObject::Create("Tw" + std::to_string(i), root);
        if (i % 2) {
            o->AddComponent<Pulser>()->index = i;
        } else {
            o->AddComponent<Walker>()->index = i;
        }
    }
}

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
    AddTweeners(root, 500);
    RunFrames(state);
    engine::Runtime::Reset();
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

/// The 500 tweens alone, to see their own share of the frame.
void BM_Tweens500(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::SceneManager::LoadFirst("Bench");
    AddTweeners(engine::GameObject::Create("Root"), 500);
    RunFrames(state);
    engine::Runtime::Reset();
}
BENCHMARK(BM_Tweens500)->Unit(benchmark::kMicrosecond);

}  // namespace
