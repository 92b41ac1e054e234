// Whole-game benchmark: the smart bot plays the campaign headless in process. Reports how
// much faster than real time the game runs and the mean cost of one frame of game logic.
// One run per process (the application context is made once), so each benchmark below
// runs a single iteration.
#include "apps/zaffle/GameRun.h"
#include "apps/zaffle/Options.h"
#include "engine/debug/Log.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>

namespace {

void BM_SmartBotPlaysTenLevels(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / ("zaffle-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    zaffle::app::Options options =
        zaffle::app::ParseOptions({"--headless", "--bot", "smart", "--levels", "10", "--data-dir", dir.string()});
    varno::engine::Log::SetMinLevel(varno::engine::LogLevel::Error);
    std::ostringstream lines;
    zaffle::app::RunStats stats;
    double wall = 0.0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        int code = zaffle::app::RunGame(options, lines, &stats);
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (code != 0) state.SkipWithError("the run did not end normally");
        state.SetIterationTime(wall);
    }
    // The game's own clock: each frame is exactly --dt of game time.
    const std::string text = lines.str();
    state.counters["game_s"] = stats.gameSeconds;
    state.counters["times_real_time"] = wall > 0 ? stats.gameSeconds / wall : 0.0;
    state.counters["us_per_frame"] = stats.frames > 0 ? wall * 1e6 / static_cast<double>(stats.frames) : 0.0;
    state.counters["levels"] = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SmartBotPlaysTenLevels)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
