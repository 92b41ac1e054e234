#include "engine/debug/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

using namespace varno::engine;

TEST(Log, CaptureSeesLevelsAndMinLevelFilters) {
    LogCapture cap;
    Log::Info("hello {}", 1);
    Log::Warning("careful");
    Log::SetMinLevel(LogLevel::Warning);
    Log::Info("dropped");
    Log::Error("bad");
    Log::SetMinLevel(LogLevel::Info);
    EXPECT_TRUE(cap.Contains(LogLevel::Info, "hello 1"));
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "careful"));
    EXPECT_FALSE(cap.Contains("dropped"));
    EXPECT_EQ(cap.Lines(LogLevel::Error), std::vector<std::string>{"bad"});
}

TEST(Log, FileSinkWritesStampedLines) {
    std::string path = ::testing::TempDir() + "log_test.log";
    std::remove(path.c_str());
    auto sink = std::make_shared<FileLogSink>(path);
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
