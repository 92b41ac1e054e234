// The bench table: every figure the game's performance is held to, measured here and now,
// beside its budget and whether it holds. `make bench` runs it (on a virtual display where
// there is none, for the window and render figures). Exits 1 when a budget does not hold.
#include "bench/table/Measure.h"

#include <fmt/format.h>

#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    std::string_view only = argc > 1 ? argv[1] : "";
    if (only == "--stress-level") return bench::StressLevelChild();
    auto wanted = [&](std::string_view section) { return only.empty() || only == section; };
    bench::Rows rows;
    auto add = [&](bench::Rows more) {
        for (auto& r : more) rows.push_back(std::move(r));
    };
    if (wanted("engine")) add(bench::EngineRows());
    if (wanted("game")) add(bench::GameRows());
    if (wanted("process")) add(bench::ProcessRows());
    if (wanted("render")) add(bench::RenderRows());

    fmt::print("{:<8} {:<56} {:>12} {:<12} {:<12} {:<5} {}\n", "section", "figure", "value", "unit", "budget", "holds",
               "note");
    int failing = 0;
    for (const auto& r : rows) {
        const char* holds = !r.measured ? "n/a" : (r.holds ? "yes" : "NO");
        if (r.measured && !r.holds) ++failing;
        fmt::print("{:<8} {:<56} {:>12} {:<12} {:<12} {:<5} {}\n", r.section, r.figure,
                   r.measured ? bench::Format(r.value) : "-", r.unit, r.budget, holds, r.note);
    }
    std::fflush(stdout);
    return failing ? 1 : 0;
}
