/*
 * Tests the path of a log record from the Log calls to a capture and to a file. The minimum level,
 * the time source and the list of sinks are shared by the whole process, so a test that changes
 * one puts it back before it ends. The other tests hand records straight to the formatter or to a
 * file sink.
 */
#include "engine/debug/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace varno::engine;

TEST(Log, CaptureSeesLevelsAndMinLevelFilters) {
    LogCapture cap;
    Log::Info("hello {}", 1);
    Log::Warning("careful");
    Log::SetMinLevel(LogLevel::Warning);
    Log::Info("dropped");
    Log::Error("bad");
    // Restored before the checks, so a failed check cannot leave later tests with a higher level.
    Log::SetMinLevel(LogLevel::Info);
    EXPECT_TRUE(cap.Contains(LogLevel::Info, "hello 1"));
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "careful"));
    EXPECT_FALSE(cap.Contains("dropped"));
    EXPECT_EQ(cap.Lines(LogLevel::Error), std::vector<std::string>{"bad"});
}

TEST(Log, FileSinkWritesStampedLines) {
    std::string path = ::testing::TempDir() + "log_test.log";
    // A file left by an earlier run could otherwise supply the first line that is read below.
    std::remove(path.c_str());
    auto sink = std::make_shared<FileLogSink>(path);
    // A fixed time makes the stamp predictable: 1.5 is written as "1.500".
    Log::SetTimeSource([] { return 1.5; });
    Log::AddSink(sink);
    Log::Warning("on disk");
    Log::RemoveSink(sink);
    Log::SetTimeSource(nullptr);
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "1.500 warning on disk");
}

TEST(Log, ARecordIsOneLineWhateverItsTextHolds) {
    struct Case {
        std::string text, line;
    };
    // Line breaks and control bytes are escaped, while tabs and valid UTF-8 pass unchanged. The
    // text with a nul byte needs its length of 18 stated, or it would end at "nul".
    for (const auto& c : std::vector<Case>{
             {"load failed\r\nat line 2", "2.000 error load failed\\r\\nat line 2"},
             {"tab\tstays", "2.000 error tab\tstays"},
             {std::string("nul\0and\x1b[31mescape", 18), "2.000 error nul\\x00and\\x1b[31mescape"},
             {"caf\xc3\xa9 unchanged", "2.000 error caf\xc3\xa9 unchanged"},
         }) {
        EXPECT_EQ(FormatLogLine({2.0, LogLevel::Error, c.text}), c.line);
    }
}

TEST(Log, TheFileIsTheOwnersAndRotatesAtItsSize) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(::testing::TempDir()) / "log_rotation";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string path = (dir / "game.log").string();
    {
        FileLogSink sink(path, 100);
        // Each line takes 31 bytes with its line break, so three fit into 100 (93) and a fourth
        // would make 124. Ten lines therefore force several rotations, yet just one older file may
        // remain.
        for (int i = 0; i < 10; ++i) sink.Write({1.0, LogLevel::Info, "line " + std::to_string(i) + " of some text"});
    }
    // Only the owner may read and write the file; group and others get no rights.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_LE(fs::file_size(path), 100u);
    EXPECT_LE(fs::file_size(path + ".1"), 100u);
    EXPECT_FALSE(fs::exists(path + ".2"));
    // The newest lines are in the current file, the ones before them in ".1".
    std::ifstream current(path), previous(path + ".1");
    std::string last, line;
    while (std::getline(current, line)) last = line;
    EXPECT_EQ(last, "1.000 info line 9 of some text");
    std::getline(previous, line);
    EXPECT_NE(line.find("line "), std::string::npos);
}
