#pragma once
// Running the zaffle program from a test: a scratch data folder per test, the process's
// exit code and output, its log file and its preference store.
//
// Every run is seeded (--seed), so a failure can be reproduced, and has a time limit: a
// run past it is killed and the test fails saying so. A RunResult streamed into an
// assertion's message shows the command line to run it again by hand:
//
//   auto run = e2e::RunZaffle({"--headless", "--frames", "300", "--data-dir", dir.Path()});
//   ASSERT_EQ(run.exitCode, 0) << run;
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

struct RunResult {
    std::string command;  // as typed in a shell, environment first
    int exitCode = -1;    // -1 when the program did not end by itself
    bool timedOut = false;
    bool killed = false;  // ended by RunOptions::killAfter, as planned
    std::string output;  // stdout and stderr together
};
// The command line, how the run ended and its output.
std::ostream& operator<<(std::ostream& out, const RunResult& run);

struct RunOptions {
    std::int32_t seed = 1;  // passed as --seed unless the arguments give one
    std::chrono::seconds timeLimit{120};
    std::vector<std::pair<std::string, std::string>> env;  // set for the program only
    // SIGKILLs the run this long after its start, as a crash would (not a failure).
    std::optional<std::chrono::milliseconds> killAfter;
    // Another copy of the program to run (a hard link placed elsewhere) instead of the build's.
    std::string program;
};

RunResult RunZaffle(const std::vector<std::string>& args, const RunOptions& options = {});

std::string Quote(const std::string& s);

class DataDir {
public:
    DataDir();
    ~DataDir();
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;

    std::string Path() const { return m_path.string(); }
    std::filesystem::path Prefs() const { return m_path / "prefs.db"; }
    std::string Log() const;

private:
    std::filesystem::path m_path;
};

// Where `needle` first stands in `text` (npos when absent).
inline std::size_t At(const std::string& text, const std::string& needle) { return text.find(needle); }

}  // namespace e2e
