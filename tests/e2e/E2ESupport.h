#pragma once
// Running the zaffle program headless from a test: a scratch data folder per test, the
// process's exit code and output, its log file and its preference store.
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

inline std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline RunResult RunZaffle(const std::vector<std::string>& args) {
    std::string command = Quote(ZAFFLE_BINARY);
    for (const auto& a : args) command += " " + Quote(a);
    command += " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.output.append(buffer.data(), n);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class DataDir {
public:
    DataDir() {
        static int counter = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("zaffle-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~DataDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string Path() const { return m_path.string(); }
    std::filesystem::path Prefs() const { return m_path / "prefs.db"; }
    std::string Log() const {
        std::ifstream in(m_path / "zaffle.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::filesystem::path m_path;
};

// Where `needle` first stands in `text` (npos when absent).
inline std::size_t At(const std::string& text, const std::string& needle) { return text.find(needle); }

}  // namespace e2e
