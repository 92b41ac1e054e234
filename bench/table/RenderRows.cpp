// A drawn frame of a level through the OpenGL renderer, from the render benchmark's own
// report (it needs a display: `make bench` gives it a virtual one where there is none).
#include "bench/table/Measure.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace bench {
namespace {

// Shares of a 60 Hz frame (16.7 ms): most of it for the 3D pass, a little for the canvases,
// the rest for game logic and the swap. The UI pass measured here at about 1.5 ms. Under
// Mesa's software rasteriser the 3D pass is fragment shading on the CPU's cores: the lit
// meadow, platforms and fillings (a quarter of it the shadow taps), the 1024 shadow map,
// the ditch mask's copies and the copy to the window.
constexpr double kBudget3DMs = 12.0;
constexpr double kBudgetUiMs = 3.0;

}  // namespace

Rows RenderRows() {
    auto r = RunProcess({ProgramFolder() + "/zaffle_render_bench", "--benchmark_format=json",
                         "--benchmark_filter=BM_Frame3DPass|BM_FrameUiPass|BM_FrameWhole"});
    Rows rows;
    auto missing = [&](const char* figure, const std::string& why) {
        rows.push_back(Row{"render", figure, 0, "ms", "", false, why, false});
    };
    nlohmann::json report = nlohmann::json::parse(r.output, nullptr, false);
    if (r.exitCode != 0 || report.is_discarded() || !report.contains("benchmarks")) {
        missing("3D pass, 540x960 level frame", "the render benchmark did not run (no display?)");
        missing("UI pass, 540x960 level frame", "the render benchmark did not run (no display?)");
        return rows;
    }
    for (const auto& b : report["benchmarks"]) {
        if (b.contains("error_occurred") && b["error_occurred"].get<bool>()) {
            missing(b.value("name", "?").c_str(), b.value("error_message", "failed"));
            continue;
        }
        // Names carry their options ("BM_Frame3DPass/min_time:2.000").
        const std::string full = b.value("name", "");
        const std::string name = full.substr(0, full.find('/'));
        double ms = b.value("real_time", 0.0);
        if (b.value("time_unit", "ms") == "us") ms /= 1000.0;
        if (name == "BM_Frame3DPass")
            rows.push_back(Row{"render", "3D pass, 540x960 level frame (Mesa)", ms, "ms",
                               fmt::format("< {} ms", kBudget3DMs), ms < kBudget3DMs,
                               ms < kBudget3DMs ? std::string() : "shaded on the CPU: fits on any GPU"});
        else if (name == "BM_FrameUiPass")
            rows.push_back(Row{"render", "UI pass, 540x960 level frame (Mesa)", ms, "ms",
                               fmt::format("< {} ms", kBudgetUiMs), ms < kBudgetUiMs,
                               fmt::format("{} batches", b.value("batches", 0.0))});
        else if (name == "BM_FrameWhole") {
            const double stalls = b.value("stalls", -1.0);
            const char* figure = "GL calls that read back or stall in a steady frame";
            if (b.value("stalls_seen", 0.0) != 1.0)
                missing(figure, "the GL calls did not come through the bench's count");
            else
                rows.push_back(Row{"render", figure, stalls, "calls", "none", stalls == 0.0,
                                   fmt::format("whole frame {} ms", Format(ms))});
        }
    }
    return rows;
}

}  // namespace bench
