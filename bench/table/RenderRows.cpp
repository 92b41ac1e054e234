// A drawn frame of a level through the OpenGL renderer, from the render benchmark's own
// report (it needs a display: `make bench` gives it a virtual one where there is none).
#include "bench/table/Measure.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace bench {
namespace {

// Under Mesa's software rasteriser the 3D pass is the CPU doing a GPU's work: about 120 ms of
// one core's time for this frame (LP_NUM_THREADS=0), spread over the raster threads except
// the vertex and set-up work, which stays on the thread that draws. Per draw, on one raster
// thread: the meadow ~11 ms (lit at its vertices, one shadow comparison a pixel), the
// trail fillings ~14 ms (four mask taps, four shadow taps), the shadow map ~12 ms, the
// copy to the window ~6 ms, the ditch mask's merge ~3 ms, and some 100 small draws of
// candy, threads and decoration. So a well-made frame of this content takes about 30 ms
// here: 40 ms keeps the 3D pass inside a 25 fps software frame with room for the machine's
// noise. On any GPU the same frame is a millisecond or two, well inside a 60 fps frame.
constexpr double kBudget3DMs = 40.0;
// A share of a 60 Hz frame (16.7 ms) for the canvases; the UI pass measured about 0.4 ms.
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
