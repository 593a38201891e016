// Per-frame cost of the tween manager with 10,000 running tweens (looping forever, so every
// frame does the full work). Run: build/bench/tween/bench_tween; the median is reported.
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Each benchmark fills a fresh scene with endless tweens, untimed, then passes that scene's
// TweenManager to FrameLoop, which times one Update per iteration. The cases differ in what is
// driven: a float through a getter and setter, a transform's scale, or a punch wrapped in a
// sequence.
constexpr int kTweens = 10000;
constexpr float kStep = 1.0f / 60.0f;

void FrameLoop(benchmark::State& state, engine::TweenManager& manager) {
    // The fixed step makes the tweens' progress independent of how fast the machine runs the loop.
    for (auto _ : state) manager.Update(kStep, kStep);
    // One item is one tween advanced by one frame, so the reported rate is tween updates per
    // second.
    state.SetItemsProcessed(state.iterations() * kTweens);
}

void BM_FloatTweens(benchmark::State& state) {
    engine::Scene scene;
    scene.MakeActive();
    // Sized in full up front and never resized, because the lambdas below keep raw pointers to its
    // elements.
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[i];
        // Durations spread from 0.5 s to just under 1.5 s, so the tweens do not all reach a loop
        // end in the same frame.
        engine::Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.0001f * i)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    FrameLoop(state, scene.Service<engine::TweenManager>());
}

void BM_TransformScaleTweens(benchmark::State& state) {
    engine::Scene scene;
    scene.MakeActive();
    for (int i = 0; i < kTweens; ++i) {
        engine::Transform& t = scene.CreateGameObject("Food").transform();
        engine::tween::DOScale(t, 2.0f, 0.5f + 0.0001f * i)
            .SetEase(engine::Ease::OutBack)
            .SetId(i)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    FrameLoop(state, scene.Service<engine::TweenManager>());
}

void BM_PunchSequences(benchmark::State& state) {
    engine::Scene scene;
    scene.MakeActive();
    for (int i = 0; i < kTweens; ++i) {
        engine::Transform& t = scene.CreateGameObject("Pig").transform();
        engine::Sequence s = engine::Sequence::Create();
        // Every punch lasts the same 0.5 s, so unlike the other two cases all sequences loop
        // together, about every 30 updates.
        s.Append(engine::tween::DOPunchScale(t, {0.2f, -0.5f, 0.0f}, 0.5f, 10, 1.0f)).SetId(&t).SetLoops(-1);
    }
    FrameLoop(state, scene.Service<engine::TweenManager>());
}

}  // namespace

BENCHMARK(BM_FloatTweens)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_TransformScaleTweens)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_PunchSequences)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
