// The stress level: the first level's sublevel made 200 platforms long, the candy topped up to
// 40 layers, the loose pieces the platforms carry, played by the smart bot headless. The
// table runs it in a child process of its own (`zaffle_bench_table --stress-level`) on a copy
// of the content, so that nothing of it stays in the other rows' process.
#include "bench/table/Measure.h"

#include "apps/zaffle/GameRun.h"
#include "apps/zaffle/Options.h"
#include "apps/zaffle/play/PlaySession.h"
#include "engine/assets/ContentPaths.h"
#include "engine/debug/Log.h"
#include "engine/math/Random.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/stick/CottonController.h"
#include "game/stick/Filling.h"
#include "game/stick/PieceFilling.h"
#include "game/track/TrackProbe.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bench {
namespace {

using namespace varno::engine;
namespace fs = std::filesystem;

constexpr int kPlatforms = 200;
constexpr int kLayers = 40;
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr const char* kSublevel = "levels/campaign/meadow_1.json";

// A copy of the content whose first sublevel has kPlatforms slots: sweet ones, with a
// negative every fifth and an empty one every seventh.
fs::path StressContent() {
    // The installed content is only read; the edit below touches the copy, which the caller must
    // delete.
    const fs::path copy = FreshFolder("zaffle-bench-stress-content");
    fs::copy(ContentDirectory(), copy, fs::copy_options::recursive);
    nlohmann::json sublevel = nlohmann::json::parse(std::ifstream(copy / kSublevel));
    // The first slot is always empty and the loop starts at 1, so the total is exactly kPlatforms.
    nlohmann::json slots = nlohmann::json::array({"Empty"});
    // The test for five comes first, so slot 35 is negative although it is also a seventh; slot 7
    // is empty and slot 8 positive.
    for (int i = 1; i < kPlatforms; ++i) slots.push_back(i % 5 == 0 ? "Negative" : i % 7 == 0 ? "Empty" : "Positive");
    sublevel["m_numberPlatforms"] = slots;
    std::ofstream(copy / kSublevel) << sublevel.dump(2);
    return copy;
}

// Null entries are skipped and the count starts one low, so 41 live entries are 40 layers. With no
// live entry the result is -1.
int CountLayers(const zaffle::CottonController& candy) {
    int layers = -1;  // the bare stick's own layer
    for (const auto& layer : candy.AllCotton())
        if (layer.Get()) ++layers;
    return layers;
}

// Sorts its own copy and rounds the position down, without interpolating: for 600 frames a share
// of 0.99 gives 593.01 and so index 593, and 0.5 gives index 299. An empty list gives 0.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[at];
}

}  // namespace

// The child: plays into the level, tops the candy up, then times game frames. Prints one
// JSON object.
int StressLevelChild() {
    const std::string data = FreshFolder("zaffle-bench-stress-data");
    Log::SetMinLevel(LogLevel::Error);
    // Game time comes from a simulated clock with a 1/60 s step, while the frames below are timed
    // with the real one. Together with the fixed random seed this keeps the played content from
    // depending on how fast the machine is.
    Engine engine{std::make_unique<SimulatedClock>(1.0 / 60.0)};
    Random::InitState(1);
    engine.Get<RenderSystem>().nullRenderer().SetVisitsCameras(false);
    engine.Get<Preferences>().Open(fs::path(data) / Preferences::DefaultFileName);
    zaffle::app::StartProgram(engine);
    // Takes the session's text, because standard output must hold nothing but the JSON object that
    // the parent parses.
    std::ostringstream lines;
    zaffle::play::PlaySession play(zaffle::app::ParseOptions({"--bot", "smart", "--data-dir", data}), lines);
    engine.RunUntil(
        [] {
            const zaffle::ITrackProbe* probe = zaffle::play::EngineHooks::CurrentTrack();
            return probe && probe->IsRunActive();
        },
        60 * 60);
    auto& scenes = engine.Get<SceneManager>();
    // Looks the candy up afresh on each call, since a pointer kept across ticks could outlive its
    // object.
    auto candyNow = [&]() -> zaffle::CottonController* {
        auto found = scenes.FindObjectsOfType<zaffle::CottonController>();
        return found.empty() ? nullptr : found.front();
    };
    zaffle::CottonController* candy = candyNow();
    // Pending layers count towards the target, so layers already queued are not asked for twice.
    // The guard ends the loop after 160 tries if the count does not rise.
    for (int guard = 0; candy && CountLayers(*candy) + candy->PendingLayers() < kLayers && guard < 4 * kLayers; ++guard) {
        zaffle::Filling* filling = candy->CurrentFilling();
        if (!filling) {
            // With no current filling on the candy, the first one found in the scene serves
            // instead.
            auto all = scenes.FindObjectsOfType<zaffle::Filling>();
            filling = all.empty() ? nullptr : all.front();
        }
        if (!filling) break;
        candy->CreateCotton(*filling);
    }
    // Lets the queued layers settle before the timing starts, and also stops if the candy is gone.
    engine.RunUntil([&] { return !candyNow() || candyNow()->PendingLayers() == 0; }, 600);
    candy = candyNow();
    const int layers = candy ? CountLayers(*candy) : 0;
    // Pieces and platforms are counted before the timed frames, so the report describes the level
    // as the timing begins.
    const auto pieces = scenes.FindObjectsOfType<zaffle::PieceFilling>().size();
    const zaffle::ITrackProbe* probe = zaffle::play::EngineHooks::CurrentTrack();
    const std::size_t platforms = probe ? probe->Slots().size() : 0;

    std::vector<double> frames;
    // 600 ticks are ten seconds of game time at the simulated step.
    for (int i = 0; i < 600; ++i) {
        const auto start = std::chrono::steady_clock::now();
        engine.Tick();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    nlohmann::json report{{"median", Percentile(frames, 0.5)}, {"p99", Percentile(frames, 0.99)},
                          {"layers", layers},          {"pieces", pieces},
                          {"platforms", platforms}};
    std::printf("%s\n", report.dump().c_str());
    std::error_code ec;
    // The error_code overload does not throw, so a failed clean-up cannot spoil a run that has
    // already reported.
    fs::remove_all(data, ec);
    return 0;
}

// The parent's half: prepares the content, runs this same program again as the child, and turns
// its JSON into a row.
Row StressLevel() {
    const std::string figure = fmt::format("stress level frame ({} platforms, {} layers, pieces)", kPlatforms, kLayers);
    const fs::path content = StressContent();
    // The child inherits the environment, which is how it finds the altered content. The variable
    // is set only after StressContent has copied from the ordinary folder, and removed once the
    // child has ended so that later rows do not look in a deleted one.
    setenv(ContentDirVariable, content.c_str(), 1);
    ProcessResult run = RunProcess({ProgramFolder() + "/zaffle_bench_table", "--stress-level"});
    unsetenv(ContentDirVariable);
    std::error_code ec;
    fs::remove_all(content, ec);
    // Parsing with exceptions off turns bad output into a discarded value, which is not an object
    // and so takes the failure row below.
    const nlohmann::json report = nlohmann::json::parse(run.output, nullptr, false);
    if (run.exitCode != 0 || !report.is_object())
        return Row{"level", figure, 0, "ms", "", false, fmt::format("the stress run failed (exit {})", run.exitCode), false};
    const double median = report.value("median", 0.0);
    const double p99 = report.value("p99", 0.0);
    // Both limits must hold: the median under 1% of a 16.67 ms frame, about 0.167 ms, and the 99th
    // percentile under 5%, about 0.83 ms. The budget column shows only the first, so the note
    // carries the second.
    Row row{"level", figure, median, "ms", fmt::format("< {:.3f} ms", 0.01 * kFrameMs),
            median < 0.01 * kFrameMs && p99 < 0.05 * kFrameMs, {}};
    row.note = fmt::format("99th percentile {} ms (budget {:.2f}); {} platforms, {} layers, {} pieces in play",
                           Format(p99), 0.05 * kFrameMs, report.value("platforms", 0), report.value("layers", 0),
                           report.value("pieces", 0));
    return row;
}

}  // namespace bench
