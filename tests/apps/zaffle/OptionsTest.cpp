/*
 * Checks how command-line arguments become Options, and that the README documents the same options
 * the program takes. Parsing goes through Parse, which shuts the real environment out, so results
 * depend on the arguments alone. The documentation check reads the README's table into a map from
 * name to value form and compares it with a map built from OptionTable.
 */
#include "apps/zaffle/Options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zaffle::app {
namespace {

// Stands in for the environment lookup and finds nothing, so variables set on the machine cannot
// change a default.
const char* NoEnv(const char*) { return nullptr; }

Options Parse(const std::vector<std::string>& args) { return ParseOptions(args, NoEnv); }

TEST(OptionsTest, WindowSizeAndDebugOptions) {
    Options defaults = Parse({});
    EXPECT_EQ(defaults.windowWidth, 540);
    EXPECT_EQ(defaults.windowHeight, 960);
    EXPECT_TRUE(defaults.debug.empty());

    // A value may follow as its own argument or after an equals sign, and --debug may be repeated:
    // the entries are collected in order.
    Options o = Parse({"--window", "720x1280", "--debug", "Game.LevelNumber=5", "--debug=Game.CompleteLevel"});
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_EQ(o.debug, (std::vector<std::string>{"Game.LevelNumber=5", "Game.CompleteLevel"}));
}

TEST(OptionsTest, ChoicesAreReadIntoTheirEnumerations) {
    const Options defaults = Parse({});
    // The bot is optional and unset by default, unlike the other choices, which have a default
    // value.
    EXPECT_FALSE(defaults.bot);
    EXPECT_EQ(defaults.offers, OfferChoice::Decline);
    EXPECT_EQ(defaults.onFail, FailChoice::Skip);
    EXPECT_EQ(defaults.logLevel, varno::engine::LogLevel::Info);

    const Options o = Parse({"--bot", "random", "--offers=accept", "--on-fail", "retry", "--log-level", "warning",
                             "--platform", "ios"});
    EXPECT_EQ(o.bot, BotKind::Random);
    EXPECT_EQ(o.offers, OfferChoice::Accept);
    EXPECT_EQ(o.onFail, FailChoice::Retry);
    EXPECT_EQ(o.logLevel, varno::engine::LogLevel::Warning);
    EXPECT_EQ(o.platform, Platform::IOS);

    // Caught by hand because the wording is checked too: it lists the accepted choices and quotes
    // the one given.
    try {
        Parse({"--bot", "clever"});
        ADD_FAILURE() << "--bot clever was taken";
    } catch (const OptionsError& e) {
        EXPECT_STREQ(e.what(), "--bot: expected smart, idle, random or player, got 'clever'");
    }
}

TEST(OptionsTest, BadValuesAreOneLineErrors) {
    // The rows cover a missing part, a letter o among digits, sizes out of range, an empty name,
    // an unknown option, a missing value and a value given to a switch.
    const std::vector<std::vector<std::string>> bad = {
        {"--window", "540"},     {"--window", "x960"},  {"--window", "10x960"}, {"--window", "540x9999"},
        {"--window", "54ox960"}, {"--debug", ""},       {"--debug", "=1"},      {"--bot", "clever"},
        {"--levels", "0"},       {"--at", "-1"},        {"--frobnicate"},       {"--debug"},
        {"--offers", "maybe"},   {"--help=1"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        EXPECT_THROW(Parse(args), OptionsError);
    }
}

// name -> value form ("" for a switch) of the option table in the README: each row's first
// cell holds the option's forms in backquotes, "`--platform android\|ios`", "`-h`, `--help`".
std::map<std::string, std::string> ReadmeOptions() {
    // ZAFFLE_README is a path supplied by the build. If the file cannot be opened the loop never
    // runs and the map stays empty, which the caller's ASSERT reports.
    std::ifstream in(ZAFFLE_README);
    std::map<std::string, std::string> options;
    bool inTable = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("| option |", 0) == 0) {
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        // The first line that is not a table row ends the table, so later tables in the README are
        // not read.
        if (line.empty() || line[0] != '|') break;
        if (line.rfind("|---", 0) == 0) continue;
        // The cell ends at a pipe with a space on both sides. An escaped pipe inside a value, as
        // in android\|ios, has none, so it does not cut the cell short.
        const std::string cell = line.substr(1, line.find(" | ") - 1);
        // Takes the backquotes in pairs. Setting open to the closing one at the end of the body
        // makes the next search begin after it.
        for (std::size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open + 1)) {
            const std::size_t close = cell.find('`', open + 1);
            if (close == std::string::npos) break;
            std::string form = cell.substr(open + 1, close - open - 1);
            // Undoes the escaping Markdown needs inside a table. Each replacement removes a
            // backslash, so the loop ends.
            for (std::size_t at; (at = form.find("\\|")) != std::string::npos;) form.replace(at, 2, "|");
            const std::size_t space = form.find(' ');
            // "--platform android|ios" becomes the key "--platform" with the value "android|ios";
            // "-h" has no space, so the whole text is the key and the value is empty.
            options[form.substr(0, space)] = space == std::string::npos ? "" : form.substr(space + 1);
            open = close;
        }
    }
    return options;
}

// The README's table of options is the program's, the prefs commands' own switch aside.
TEST(OptionsTest, TheReadmeTableListsEveryOptionAsTheProgramTakesIt) {
    std::map<std::string, std::string> program;
    for (const OptionDoc& doc : OptionTable())
        if (doc.section != OptionSection::Prefs)
            for (std::string_view name : doc.names) program[std::string(name)] = doc.value;
    const auto readme = ReadmeOptions();
    ASSERT_FALSE(readme.empty()) << "no option table in " << ZAFFLE_README;
    // Comparing whole maps catches an option missing on either side as well as a different value
    // form.
    EXPECT_EQ(readme, program);
}

}  // namespace
}  // namespace zaffle::app
