// A drawn frame of a level through the OpenGL renderer, from the render benchmark's own
// report (it needs a display: `make bench` gives it a virtual one where there is none).
#include "bench/table/Measure.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace bench {
namespace {

// Set from a profile of the frame on this machine's software rasteriser (see the README):
// room for the machine's noise above the figures measured, little more.
constexpr double kBudget3DMs = 6.0;
constexpr double kBudgetUiMs = 3.0;

}  // namespace

Rows RenderRows() {
    auto r = RunProcess({ProgramFolder() + "/zaffle_render_bench", "--benchmark_format=json",
                         "--benchmark_filter=BM_Frame3DPass|BM_FrameUiPass"});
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
        const std::string name = b.value("name", "");
        double ms = b.value("real_time", 0.0);
        if (b.value("time_unit", "ms") == "us") ms /= 1000.0;
        if (name == "BM_Frame3DPass")
            rows.push_back(Row{"render", "3D pass, 540x960 level frame (Mesa)", ms, "ms",
                               fmt::format("< {} ms", kBudget3DMs), ms < kBudget3DMs, {}});
        else if (name == "BM_FrameUiPass")
            rows.push_back(Row{"render", "UI pass, 540x960 level frame (Mesa)", ms, "ms",
                               fmt::format("< {} ms", kBudgetUiMs), ms < kBudgetUiMs,
                               fmt::format("{} batches", b.value("batches", 0.0))});
    }
    rows.push_back(Row{"render", "GL calls that read back or stall in a steady frame", 0, "", "none", false,
                       "not counted yet: the renderer has no call log", false});
    return rows;
}

}  // namespace bench
