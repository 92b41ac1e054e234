#include "apps/zaffle/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zaffle::app {
namespace {

const char* NoEnv(const char*) { return nullptr; }

Options Parse(const std::vector<std::string>& args) { return ParseOptions(args, NoEnv); }

TEST(OptionsTest, WindowSizeAndDebugOptions) {
    Options defaults = Parse({});
    EXPECT_EQ(defaults.windowWidth, 540);
    EXPECT_EQ(defaults.windowHeight, 960);
    EXPECT_TRUE(defaults.debug.empty());

    Options o = Parse({"--window", "720x1280", "--debug", "Game.LevelNumber=5", "--debug=Game.CompleteLevel"});
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_EQ(o.debug, (std::vector<std::string>{"Game.LevelNumber=5", "Game.CompleteLevel"}));
}

TEST(OptionsTest, BadValuesAreOneLineErrors) {
    const std::vector<std::vector<std::string>> bad = {
        {"--window", "540"},     {"--window", "x960"},  {"--window", "10x960"}, {"--window", "540x9999"},
        {"--window", "54ox960"}, {"--debug", ""},       {"--debug", "=1"},      {"--bot", "clever"},
        {"--levels", "0"},       {"--at", "-1"},        {"--frobnicate"},       {"--debug"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        EXPECT_THROW(Parse(args), OptionsError);
    }
}

}  // namespace
}  // namespace zaffle::app
