// What a frame of game logic and a save cost: many behaviours ticking, the per-frame
// preference flush, and the profile's JSON round trip.
#include "core/modules/model/BindData.h"
#include "core/modules/model/User.h"
#include "core/storage/RecordJson.h"
#include "engine/json/Json.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

using namespace varno::engine;

namespace {

class Spinner final : public Behaviour {
protected:
    // Scaled by the frame's time, so it turns 90 degrees a second at any frame rate.
    void Update() override { transform().Rotate(Vector3(0, 90.0f * Time::DeltaTime(), 0)); }
};

void BM_FrameWithBehaviours(benchmark::State& state) {
    Engine engine;
    auto& scenes = engine.Get<SceneManager>();
    scenes.RegisterBuildScene("bench", [](Scene&) {});
    scenes.LoadScene(0);
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("spinner")->AddComponent<Spinner>();
    // One frame runs untimed, so work that only the first frame does stays out of the figure.
    engine.Tick();
    for (auto _ : state) engine.Tick();
    // Items are behaviour updates, not frames: 50 iterations with 1000 spinners count as 50,000,
    // which makes the rates of the three sizes comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(100)->Arg(1000)->Arg(10000);

void BM_PreferenceFlush(benchmark::State& state) {
    // The process id keeps benchmarks running at the same time off each other's file.
    auto path = std::filesystem::temp_directory_path() / ("zaffle-bench-" + std::to_string(getpid()) + ".db");
    PreferenceStore store;
    store.Open(path);
    std::string record(2000, 'x');
    int round = 0;
    for (auto _ : state) {
        // The growing number makes the record differ in each round, so a flush always has a
        // changed value to write. Both setters are inside the timed loop and count towards the
        // result.
        store.SetString("record", record + std::to_string(++round));
        store.SetInt("round", round);
        benchmark::DoNotOptimize(store.Flush());
    }
    store.Close();
    std::filesystem::remove(path);
}
BENCHMARK(BM_PreferenceFlush);

void BM_ProfileJsonRoundTrip(benchmark::State& state) {
    varno::UserModel model;
    for (auto _ : state) {
        std::string text = varno::WriteRecordText(model);
        // A fresh target per iteration keeps one round's data out of the next; its construction is
        // timed too. The model written is a default-constructed one.
        varno::UserModel back;
        varno::ReadRecord(ParseJson(text), back);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_ProfileJsonRoundTrip);

}  // namespace
