// The game as a whole: saving the profile, the smart bot's speed, start-up, memory.
#include "bench/table/Measure.h"

#include "apps/zaffle/GameRun.h"
#include "apps/zaffle/Options.h"
#include "core/modules/model/BindData.h"
#include "core/modules/model/User.h"
#include "core/storage/LoadDataCommand.h"
#include "core/storage/SaveDataCommand.h"
#include "core/storage/Storage.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// Takes its own copy because nth_element reorders the values. The element at size/2 is the middle
// one for an odd count (7 runs give index 3) and the upper of the two middle ones for an even
// count (200 rounds give index 100). The list must not be empty, since that element is read
// unconditionally.
double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Builds only what a profile save needs, a store on a real file, the storage over it and a
// container with the save and load commands, so the two figures carry no cost of a running game.
// Save and Flush are timed apart because they have separate budgets.
Rows Saving() {
    varno::engine::Engine engine;
    const std::string dir = FreshFolder("zaffle-bench-save");
    varno::engine::PreferenceStore store;
    store.Open(std::filesystem::path(dir) / "prefs.db");
    varno::Storage storage(store);
    varno::engine::DiContainer container;
    container.Bind<varno::IStorage>().FromInstance(storage);
    container.BindFactory<varno::SaveDataCommand, varno::SaveDataCommand::Factory>();
    container.BindFactory<varno::LoadDataCommand, varno::LoadDataCommand::Factory>();
    varno::User& user = varno::BindData<varno::User>(container);
    container.FinishInstalling();
    // The container is finished before the user loads, and the load comes before the loop so that
    // its cost falls outside the timed part.
    user.Load();

    std::vector<double> saves;
    std::vector<double> commits;
    for (int round = 0; round < 200; ++round) {
        user.SetCoinsCount(user.CoinsCount() + 1);  // a change, as a frame that saves has
        auto start = Clock::now();
        user.Save();
        // One clock reading ends the save and starts the commit, so the two spans meet without a
        // gap or an overlap.
        auto saved = Clock::now();
        store.Flush();
        auto committed = Clock::now();
        saves.push_back(std::chrono::duration<double, std::milli>(saved - start).count());
        commits.push_back(std::chrono::duration<double, std::milli>(committed - saved).count());
    }
    // The store is closed before its folder goes, so the database file is no longer in use when it
    // is deleted.
    store.Close();
    std::filesystem::remove_all(dir);
    double save = Median(saves);
    double commit = Median(commits);
    return {Row{"saving", "User.Save() on the frame", save, "ms", "< 0.05 ms", save < 0.05, {}},
            Row{"saving", "end-of-frame commit of the saved profile", commit, "ms", "< 1 ms", commit < 1.0, {}}};
}

// Plays the levels inside this process and divides game time by wall time: 6000 s of game in 2 s
// of wall time is 3000x, just enough. The minimum log level set here is not put back, so it also
// applies to whatever runs later in this process.
Row BotSpeed() {
    const std::string dir = FreshFolder("zaffle-bench-bot");
    auto options =
        zaffle::app::ParseOptions({"--headless", "--bot", "smart", "--levels", "50", "--data-dir", dir});
    varno::engine::Log::SetMinLevel(varno::engine::LogLevel::Error);
    std::ostringstream lines;
    zaffle::app::RunStats stats;
    auto start = Clock::now();
    // The run's text goes into a string stream that is never printed, which keeps it out of the
    // table. The figures come back through stats.
    int code = zaffle::app::RunGame(options, lines, &stats);
    double wall = std::chrono::duration<double>(Clock::now() - start).count();
    std::filesystem::remove_all(dir);
    double speed = wall > 0 ? stats.gameSeconds / wall : 0.0;
    Row row{"speed", "headless, smart bot, 50 levels", speed, "x real time", ">= 3000x", code == 0 && speed >= 3000, {}};
    // Wall seconds times a million over frames: 2 s for 40000 frames is 50 us a frame. With no
    // frames the note shows 0.0 instead of dividing by zero.
    row.note = fmt::format("{:.0f} s of game in {:.2f} s; {:.1f} us a frame", stats.gameSeconds, wall,
                           stats.frames ? wall * 1e6 / static_cast<double>(stats.frames) : 0.0);
    return row;
}

// Found relative to the bench program's own folder, so the working directory does not matter, but
// the two build folders must keep this layout.
std::string Zaffle() { return ProgramFolder() + "/../apps/zaffle/zaffle"; }

Rows StartUp() {
    const std::string scriptDir = FreshFolder("zaffle-bench-start");
    const std::string script = scriptDir + "/menu.txt";
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before a child process reads it.
    std::ofstream(script) << "wait-panel MenuPanel\nquit\n";
    std::vector<double> headless;
    bool ok = true;
    for (int i = 0; i < 7; ++i) {
        // A new data folder for each run, so no run finds what an earlier one saved and each start
        // is a cold one.
        const std::string data = FreshFolder("zaffle-bench-cold");
        auto r = RunProcess({Zaffle(), "--headless", "--log-level", "error", "--data-dir", data, "--script", script});
        // A single failed run fails the row, though its time still enters the median.
        ok = ok && r.exitCode == 0;
        headless.push_back(r.wallMs);
        std::filesystem::remove_all(data);
    }
    double cold = Median(headless);
    Rows rows{Row{"start", "cold start to the menu panel, headless, fresh data", cold, "ms", "< 25 ms", ok && cold < 25.0,
                  ok ? "whole process, median of 7" : "the run failed"}};

    // Asks a separate process whether a window can be opened at all. Without one the row is marked
    // as not measured, which tells it apart from a start that was too slow.
    auto probe = RunProcess({Zaffle(), "--probe-window"});
    if (probe.exitCode != 0) {
        Row row{"start", "window: first frame", 0, "ms", "< 300 ms", false, "no display here", false};
        rows.push_back(row);
    } else {
        std::vector<double> window;
        bool fine = true;
        for (int i = 0; i < 3; ++i) {
            const std::string data = FreshFolder("zaffle-bench-window");
            auto r = RunProcess({Zaffle(), "--frames", "1", "--log-level", "error", "--data-dir", data});
            fine = fine && r.exitCode == 0;
            window.push_back(r.wallMs);
            std::filesystem::remove_all(data);
        }
        double first = Median(window);
        rows.push_back(Row{"start", "window: first frame (whole process)", first, "ms", "< 300 ms", fine && first < 300.0,
                           !fine ? "the run failed"
                           : first < 300.0
                               ? "median of 3"
                               // Measured: Mesa's software GL compiles a program's machine code at its first
                               // draw, and the first frame's canvases and copy to the window take most of it.
                               : "median of 3: mostly the software GL compiling programs at their first draws"});
    }
    std::filesystem::remove_all(scriptDir);
    return rows;
}

// Each length is played in a process of its own with fresh data, so one run's peak cannot carry
// over into the next.
Rows Memory() {
    auto run = [](int levels) {
        const std::string data = FreshFolder("zaffle-bench-memory");
        auto r = RunProcess({Zaffle(), "--headless", "--bot", "smart", "--log-level", "error", "--levels",
                             std::to_string(levels), "--data-dir", data});
        std::filesystem::remove_all(data);
        return r;
    };
    auto ten = run(10);
    auto twoHundred = run(200);  // says whether a rise is a leak or the later levels' weight
    auto many = run(1000);
    // Relative growth in percent: 20 MB after 10 levels and 20.3 MB after 1000 gives 1.5. A zero
    // first peak gives 0 rather than a division by zero.
    double growth = ten.peakResidentMb > 0 ? (many.peakResidentMb / ten.peakResidentMb - 1.0) * 100.0 : 0.0;
    return {Row{"memory", "peak resident, headless, 10 levels", ten.peakResidentMb, "MB", "< 24 MB",
                ten.exitCode == 0 && ten.peakResidentMb < 24.0, {}},
            Row{"memory", "peak growth from 10 to 1000 levels", growth, "%", "< 2 %", many.exitCode == 0 && growth < 2.0,
                fmt::format("{:.1f} MB after 1000 levels ({:.0f} s), {:.1f} MB after 200", many.peakResidentMb,
                            many.wallMs / 1000.0, twoHundred.peakResidentMb)}};
}

}  // namespace

// Of these rows the stress level is played in a child process, while the other two run here.
Rows GameRows() {
    Rows rows{StressLevel()};
    for (auto& r : Saving()) rows.push_back(r);
    rows.push_back(BotSpeed());
    return rows;
}

Rows ProcessRows() {
    Rows rows = StartUp();
    for (auto& r : Memory()) rows.push_back(r);
    return rows;
}

}  // namespace bench
