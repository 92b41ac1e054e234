#pragma once
// The program's command line: options may come in any order, before or after a
// subcommand. A bad option or value is an OptionsError with a one-line message.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zaffle::app {

class OptionsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Platform { Android, IOS };

struct Options {
    bool help = false;
    bool headless = false;
    bool probeWindow = false;  // only tell (exit code) whether a window can be opened
    int windowWidth = 540;     // the window's size in screen pixels (portrait by default)
    int windowHeight = 960;
    double dt = 1.0 / 60.0;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::optional<std::int32_t> seed;
    std::string dataDir;  // resolved: never empty after Parse
    std::string settingsFile;
    Platform platform = Platform::Android;
    std::string lang;       // empty: the device language from the environment
    std::string logLevel = "info";

    // Headless play: a bot, a script, a number of levels to play.
    std::string bot;          // empty, "smart", "idle" or "random"
    std::string offers = "decline";
    std::string onFail = "skip";
    std::string script;       // a play-script file
    std::optional<int> levels;
    std::string screenshot;    // a PNG of the window, written at `at` seconds of game time
    double at = 0.0;
    // Debug options in order: "Category.Option=value" sets a field, "Category.Button"
    // presses a button.
    std::vector<std::string> debug;

    // Subcommand words in order, e.g. {"prefs", "set", "KEY", "VALUE"}.
    std::vector<std::string> command;
    bool intValue = false;  // prefs set --int
};

// Parses argv (without the program name). `env` looks up environment variables (for
// the default data folder); pass nullptr to use the process environment.
Options ParseOptions(const std::vector<std::string>& args, const char* (*env)(const char*) = nullptr);

std::string DefaultDataDir(const char* (*env)(const char*) = nullptr);
std::string UsageText();

}  // namespace zaffle::app
