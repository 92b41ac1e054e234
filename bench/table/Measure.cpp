/*
 * Takes the raw figures behind the table's rows: time per call, allocations per pass, and the wall
 * time and peak memory of a whole program. The in-process helpers first run the operation
 * unmeasured, so one-time costs stay out of the result. RunProcess starts the program through the
 * spawner and keeps two pipes, one for the program's output and one for the spawner's report line,
 * so the two never mix.
 */
#include "bench/table/Measure.h"

#include "tests/support/alloc/AllocationCounter.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

double MedianMicros(const std::function<void()>& op, int calls, int batches) {
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < calls; ++i) op();
    std::vector<double> perCall;
    perCall.reserve(static_cast<std::size_t>(batches));
    for (int b = 0; b < batches; ++b) {
        auto start = Clock::now();
        for (int i = 0; i < calls; ++i) op();
        std::chrono::duration<double, std::micro> spent = Clock::now() - start;
        // Dividing by the batch size spreads the clock's own cost over many calls; both counts
        // must be at least 1.
        perCall.push_back(spent.count() / calls);
    }
    std::nth_element(perCall.begin(), perCall.begin() + batches / 2, perCall.end());
    return perCall[static_cast<std::size_t>(batches / 2)];
}

std::size_t AllocationsOf(const std::function<void()>& op, int times) {
    op();
    // Constructed after the warm call, so first-use allocations are not counted.
    varno::test::AllocationCounter counter;
    for (int i = 0; i < times; ++i) op();
    return counter.Count();
}

ProcessResult RunProcess(const std::vector<std::string>& argv) {
    ProcessResult result;
    int out[2];
    int report[2];
    if (pipe(out) != 0) return result;
    if (pipe(report) != 0) {
        close(out[0]);
        close(out[1]);
        return result;
    }
    const std::string spawner = ProgramFolder() + "/zaffle_bench_spawn";
    const std::string reportFd = std::to_string(report[1]);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        close(out[0]);
        close(report[0]);
        std::vector<char*> args{const_cast<char*>(spawner.c_str()), const_cast<char*>(reportFd.c_str())};
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    // The parent must drop its write ends, or the reads below would never see the end of the
    // pipes.
    close(out[1]);
    close(report[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) result.output.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    std::string line;
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) line.append(buffer, static_cast<std::size_t>(n));
    close(report[0]);
    int status = 0;
    // Waiting comes after both pipes are drained; a child blocked on a full pipe would otherwise
    // never exit.
    waitpid(pid, &status, 0);
    long peakKb = 0;
    // A report of "0 12.500 20480" gives exit code 0, 12.5 ms and, after the division below, 20
    // MB.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(line.c_str(), "%d %lf %ld", &result.exitCode, &result.wallMs, &peakKb) != 3) {
        result.exitCode = -1;  // the spawner itself failed: nothing measured
        return result;
    }
    result.peakResidentMb = static_cast<double>(peakKb) / 1024.0;
    return result;
}

std::string FreshFolder(const std::string& stem) {
    auto dir = std::filesystem::temp_directory_path() / fmt::format("{}-{}-{}", stem, getpid(), std::random_device{}());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Keeps about three significant digits: 123.4 prints as 123, 12.34 as 12.3 and 1.234 as 1.23.
std::string Format(double value) {
    if (value >= 100) return fmt::format("{:.0f}", value);
    if (value >= 10) return fmt::format("{:.1f}", value);
    return fmt::format("{:.2f}", value);
}

}  // namespace bench
