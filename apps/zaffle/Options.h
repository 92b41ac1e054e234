#pragma once
// The program's command line: options may come in any order, before or after a
// subcommand. A bad option or value is an OptionsError with a one-line message.
//
// One table (OptionTable) describes every option: the parser reads it, --help is written
// from it, and the README's option table is checked against it.
#include "engine/debug/Log.h"
#include "engine/platform/WallClock.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zaffle::app {

class OptionsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Platform { Android, IOS };
// The bots, and what they choose on the result and lose panels.
enum class BotKind { Smart, Idle, Random, Player };
enum class OfferChoice { Decline, Accept };
enum class FailChoice { Skip, Retry };

// How the program ends.
enum class ExitCode : int {
    Normal = 0,        // the run's end, a quit, a finished script, --levels reached
    Failure = 1,       // the data folder or a command's store could not be used
    BadOption = 2,     // a bad option or value, or a play script that does not parse
    ScriptFailed = 3,  // a play script's wait or click did not come about in time
    BrokenContent = 4,  // content the game cannot play past (a missing or damaged file, a bad value)
    DataFolderInUse = 5,  // another game holds the data folder
    ReplayMismatch = 6,  // a replay diverged, or was recorded against other content
};
struct ExitCodeDoc {
    ExitCode code;
    std::string_view meaning;
};
const std::vector<ExitCodeDoc>& ExitCodeTable();

struct Options {
    bool help = false;
    bool headless = false;
    bool probeWindow = false;  // only tell (exit code) whether a window can be opened
    int windowWidth = 540;     // the window's size in screen pixels (portrait by default)
    int windowHeight = 960;
    double dt = 1.0 / 60.0;
    bool dtGiven = false;  // --dt: the window keeps the fixed step too (runs that repeat)
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;  // of game time
    std::optional<std::int32_t> seed;
    std::string dataDir;  // resolved: never empty after Parse
    std::string settingsFile;
    std::string remoteConfig;  // stands in for the settings' remote configuration source
    std::string journal;  // the analytics journal; empty: analytics.jsonl in the data folder
    std::optional<varno::engine::WallMoment> now;  // the wall clock's start; none: the system clock
    Platform platform = Platform::Android;
    std::string lang;  // empty: the device language from the environment
    varno::engine::LogLevel logLevel = varno::engine::LogLevel::Info;

    // Headless play: a bot, a script, a number of levels to play.
    std::optional<BotKind> bot;
    OfferChoice offers = OfferChoice::Decline;
    FailChoice onFail = FailChoice::Skip;
    std::string script;  // a play-script file
    std::string record;  // write a replay here
    std::string replay;  // play this replay back
    std::optional<int> levels;
    std::string screenshot;  // a PNG of the window, written at `at` seconds of game time
    double at = 0.0;
    // Debug options in order: "Category.Option=value" sets a field, "Category.Button"
    // presses a button.
    std::vector<std::string> debug;

    // Subcommand words in order, e.g. {"prefs", "set", "KEY", "VALUE"}.
    std::vector<std::string> command;
    bool intValue = false;  // prefs set --int
};

// Where an option is listed in --help.
enum class OptionSection { General, Play, Prefs };

// One option as people read it: its names (the first is the main one), the form of its
// value ("N", "android|ios"; empty for a switch) and what it does (lines split by '\n').
struct OptionDoc {
    std::vector<std::string_view> names;
    std::string value;
    std::string_view help;
    OptionSection section;
};
// Every option, in --help order.
std::vector<OptionDoc> OptionTable();

// Parses argv (without the program name). `env` looks up environment variables (for
// the default data folder); pass nullptr to use the process environment.
Options ParseOptions(const std::vector<std::string>& args, const char* (*env)(const char*) = nullptr);

// The options that shape a run, as a replay's `options` line holds them (with the seed the
// run used).
std::vector<std::string> ReplayShapingArgs(const Options& options, std::int32_t seed);
// Takes a replay's recorded options into `options` (whose --replay names the file): the
// run then plays the replay as its script. Throws OptionsError for options that cannot go
// with a replay.
void ApplyReplayOptions(Options& options, const std::vector<std::string>& recorded);

std::string DefaultDataDir(const char* (*env)(const char*) = nullptr);
std::string UsageText();

}  // namespace zaffle::app
