/*
 * Checks how JSON settings reach a service's settings struct. LoadText or LoadFile takes in the
 * document; Read then starts from the struct's built-in values and applies the members of one
 * named section. A wrong type costs the whole section, an unknown member only causes a warning,
 * and an unusable document leaves the defaults. Repeated reads do not repeat the log lines, and
 * those lines must not show values.
 */
#include "core/settings/Settings.h"

#include "engine/debug/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace varno {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// The initialisers are the defaults that remain when a section or member is missing. Read also
// defines the known names: a member not listed there counts as unknown.
struct ServiceSettings {
    double fillRate = 0.9;
    int retries = 3;
    bool enabled = true;
    std::string apiKey = "built-in";
    void Read(SettingsReader& r) {
        r.Member("fillRate", fillRate);
        r.Member("retries", retries);
        r.Member("enabled", enabled);
        r.Secret("apiKey", apiKey);
    }
};

TEST(Settings, ASectionOverridesOnlyTheMembersItHolds) {
    Settings settings;
    ASSERT_TRUE(settings.LoadText(R"({"svc": {"fillRate": 0.25, "apiKey": "k-123"}, "other": {}})"));
    const auto read = settings.Read<ServiceSettings>("svc");
    EXPECT_DOUBLE_EQ(read.fillRate, 0.25);
    EXPECT_EQ(read.retries, 3);
    EXPECT_TRUE(read.enabled);
    EXPECT_EQ(read.apiKey, "k-123");
    EXPECT_EQ(settings.Read<ServiceSettings>("missing").fillRate, 0.9);
}

// One wrong member costs the whole section its values: a half-applied configuration of a
// service is harder to reason about than its defaults. The line names the member, never a value.
TEST(Settings, AWrongTypeIsOneErrorLineAndTheServiceKeepsItsDefaults) {
    // The faults are a string for a number, a fraction for an int, numbers for a bool and a
    // string, and 99999999999, which exceeds the 2147483647 of a 32-bit int.
    struct Case {
        const char* text;
        const char* named;
    } cases[] = {
        {R"({"svc": {"fillRate": "high", "retries": 9, "apiKey": "secret-1"}})", "svc.fillRate"},
        {R"({"svc": {"retries": 1.5, "apiKey": "secret-1"}})", "svc.retries"},
        {R"({"svc": {"enabled": 1, "apiKey": "secret-1"}})", "svc.enabled"},
        {R"({"svc": {"apiKey": 42, "retries": 4}})", "svc.apiKey"},
        {R"({"svc": {"retries": 99999999999, "apiKey": "secret-1"}})", "svc.retries"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        Settings settings;
        ASSERT_TRUE(settings.LoadText(c.text));
        const auto read = settings.Read<ServiceSettings>("svc");
        // In the first case retries is a valid 9, yet 3 is expected: the bad fillRate discards it
        // too.
        EXPECT_EQ(read.retries, 3);
        EXPECT_EQ(read.apiKey, "built-in");
        settings.Read<ServiceSettings>("svc");
        const auto errors = log.Lines(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << "once, however often the section is read";
        EXPECT_NE(errors[0].find(c.named), std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].find("secret-1"), std::string::npos);
    }
}

TEST(Settings, UnknownMembersAreWarnedAboutOnceWithoutTheirValues) {
    LogCapture log;
    Settings settings;
    ASSERT_TRUE(settings.LoadText(R"({"svc": {"fillrate": 0.1, "token": "tok-777", "retries": 5}})"));
    EXPECT_EQ(settings.Read<ServiceSettings>("svc").retries, 5) << "the known members still apply";
    settings.Read<ServiceSettings>("svc");
    const auto warnings = log.Lines(LogLevel::Warning);
    // The lower-case fillrate is unknown because names are case-sensitive, and so is token: two
    // members, two lines, even after two reads.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("svc.fillrate"), std::string::npos);
    for (const auto& line : warnings) EXPECT_EQ(line.find("tok-777"), std::string::npos) << line;
}

TEST(Settings, UnusableFilesLeaveEveryServiceWithItsDefaults) {
    const auto dir = std::filesystem::temp_directory_path() / ("settings-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        LogCapture log;
        Settings settings;
        EXPECT_FALSE(settings.LoadFile(dir / "absent.json", /*optional=*/true));
        EXPECT_TRUE(log.Lines(LogLevel::Error).empty()) << "an optional file may be absent";
        EXPECT_FALSE(settings.LoadFile(dir / "absent.json"));
        EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u);
    }
    // A truncated object, a top-level array, an empty file and a section that is an array. The
    // error may come from loading or from reading, so it is counted after both.
    for (const char* text : {"{\"svc\": {\"apiKey\": \"leak-9\"", "[1, 2]", "", R"({"svc": [1]})"}) {
        SCOPED_TRACE(text);
        // The temporary stream closes at the end of this statement, so the text is written out
        // before LoadFile opens it.
        std::ofstream(dir / "bad.json") << text;
        LogCapture log;
        Settings settings;
        settings.LoadFile(dir / "bad.json");
        EXPECT_EQ(settings.Read<ServiceSettings>("svc").apiKey, "built-in");
        EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u);
        for (const auto& line : log.Lines(LogLevel::Error)) EXPECT_EQ(line.find("leak-9"), std::string::npos);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace varno
