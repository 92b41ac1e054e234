#pragma once
// What the bench table is made of: rows (a figure, its budget, whether it holds) and the
// ways figures are taken - a timed loop's median, the allocations of a steady pass, a
// whole program's wall time and peak memory.
#include "engine/platform/LoadableModule.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Row {
    std::string section;
    std::string figure;
    double value = 0.0;
    std::string unit;
    std::string budget;  // as printed
    bool holds = false;
    std::string note;    // the bare loop's figure, allocations, why not measured
    bool measured = true;
};

using Rows = std::vector<Row>;

// Median over `batches` of the time per call of `op`, each batch `calls` calls, after one
// warm batch. Microseconds.
double MedianMicros(const std::function<void()>& op, int calls, int batches = 15);

// Heap allocations made by `times` calls of `op` on this thread (after one warm call).
std::size_t AllocationsOf(const std::function<void()>& op, int times = 10);

struct ProcessResult {
    int exitCode = -1;
    double wallMs = 0.0;
    double peakResidentMb = 0.0;
    std::string output;  // standard output
};
// Runs `argv` (a program and its arguments) to its end, its standard error dropped, through
// zaffle_bench_spawn so that its wall time and peak memory are the program's own.
ProcessResult RunProcess(const std::vector<std::string>& argv);

// The folder of the running program (the build's bench folder).
using varno::engine::ProgramFolder;

// A fresh empty folder under the temporary folder.
std::string FreshFolder(const std::string& stem);

std::string Format(double value);

// The stress level's row, and the child process that plays it (`--stress-level`).
Row StressLevel();
int StressLevelChild();

// Rows of the table's sections.
Rows EngineRows();
Rows GameRows();
Rows ProcessRows();
Rows RenderRows();

}  // namespace bench
