#include "apps/zaffle/Options.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace zaffle::app {
namespace {

const char* ProcessEnv(const char* name) { return std::getenv(name); }

std::int64_t ParseInt(const std::string& option, const std::string& text, std::int64_t min, std::int64_t max) {
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE || v < min || v > max)
        throw OptionsError(fmt::format("{}: expected an integer from {} to {}, got '{}'", option, min, max, text));
    return v;
}

double ParsePositive(const std::string& option, const std::string& text) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(v) || v <= 0)
        throw OptionsError(fmt::format("{}: expected a positive number of seconds, got '{}'", option, text));
    return v;
}

// "WxH" with both sides from 64 to 8192 pixels.
void ParseWindowSize(Options& o, const std::string& option, const std::string& text) {
    const auto x = text.find('x');
    if (x == std::string::npos) throw OptionsError(fmt::format("{}: expected WIDTHxHEIGHT, got '{}'", option, text));
    o.windowWidth = static_cast<int>(ParseInt(option + " width", text.substr(0, x), 64, 8192));
    o.windowHeight = static_cast<int>(ParseInt(option + " height", text.substr(x + 1), 64, 8192));
}

struct OptionSpec {
    bool takesValue;
    std::function<void(Options&, const std::string& name, const std::string& value)> apply;
};

const std::map<std::string, OptionSpec>& Specs() {
    static const std::map<std::string, OptionSpec> specs = {
        {"--help", {false, [](Options& o, auto&, auto&) { o.help = true; }}},
        {"-h", {false, [](Options& o, auto&, auto&) { o.help = true; }}},
        {"--headless", {false, [](Options& o, auto&, auto&) { o.headless = true; }}},
        {"--probe-window", {false, [](Options& o, auto&, auto&) { o.probeWindow = true; }}},
        {"--window", {true, [](Options& o, auto& n, auto& v) { ParseWindowSize(o, n, v); }}},
        {"--debug", {true, [](Options& o, auto& n, auto& v) {
             if (v.empty() || v.front() == '=')
                 throw OptionsError(fmt::format("{}: expected Category.Option=value or Category.Button, got '{}'", n, v));
             o.debug.push_back(v);
         }}},
        {"--dt", {true, [](Options& o, auto& n, auto& v) { o.dt = ParsePositive(n, v); }}},
        {"--frames", {true, [](Options& o, auto& n, auto& v) { o.frames = ParseInt(n, v, 0, INT64_MAX); }}},
        {"--seconds", {true, [](Options& o, auto& n, auto& v) { o.seconds = ParsePositive(n, v); }}},
        {"--seed", {true, [](Options& o, auto& n, auto& v) {
             o.seed = static_cast<std::int32_t>(ParseInt(n, v, INT32_MIN, INT32_MAX));
         }}},
        {"--data-dir", {true, [](Options& o, auto& n, auto& v) {
             if (v.empty()) throw OptionsError(n + ": expected a folder");
             o.dataDir = v;
         }}},
        {"--settings", {true, [](Options& o, auto& n, auto& v) {
             if (v.empty()) throw OptionsError(n + ": expected a file");
             o.settingsFile = v;
         }}},
        {"--platform", {true, [](Options& o, auto& n, auto& v) {
             if (v == "android") o.platform = Platform::Android;
             else if (v == "ios") o.platform = Platform::IOS;
             else throw OptionsError(fmt::format("{}: expected android or ios, got '{}'", n, v));
         }}},
        {"--lang", {true, [](Options& o, auto& n, auto& v) {
             if (v.empty() || v.size() > 16) throw OptionsError(fmt::format("{}: expected a language code, got '{}'", n, v));
             o.lang = v;
         }}},
        {"--log-level", {true, [](Options& o, auto& n, auto& v) {
             if (v != "info" && v != "warning" && v != "error")
                 throw OptionsError(fmt::format("{}: expected info, warning or error, got '{}'", n, v));
             o.logLevel = v;
         }}},
        {"--bot", {true, [](Options& o, auto& n, auto& v) {
             if (v != "smart" && v != "idle" && v != "random")
                 throw OptionsError(fmt::format("{}: expected smart, idle or random, got '{}'", n, v));
             o.bot = v;
         }}},
        {"--offers", {true, [](Options& o, auto& n, auto& v) {
             if (v != "decline" && v != "accept")
                 throw OptionsError(fmt::format("{}: expected decline or accept, got '{}'", n, v));
             o.offers = v;
         }}},
        {"--on-fail", {true, [](Options& o, auto& n, auto& v) {
             if (v != "skip" && v != "retry") throw OptionsError(fmt::format("{}: expected skip or retry, got '{}'", n, v));
             o.onFail = v;
         }}},
        {"--script", {true, [](Options& o, auto& n, auto& v) {
             if (v.empty()) throw OptionsError(n + ": expected a file");
             o.script = v;
         }}},
        {"--levels", {true, [](Options& o, auto& n, auto& v) { o.levels = static_cast<int>(ParseInt(n, v, 1, 1000000)); }}},
        {"--screenshot", {true, [](Options& o, auto& n, auto& v) {
             if (v.empty()) throw OptionsError(n + ": expected a file");
             o.screenshot = v;
         }}},
        {"--at", {true, [](Options& o, auto& n, auto& v) { o.at = ParsePositive(n, v); }}},
        {"--int", {false, [](Options& o, auto&, auto&) { o.intValue = true; }}},
    };
    return specs;
}

void CheckCommand(const Options& o) {
    if (o.command.empty()) return;
    const auto& c = o.command;
    if (c[0] != "prefs") throw OptionsError(fmt::format("unknown command '{}'", c[0]));
    if (c.size() < 2) throw OptionsError("prefs: expected dump, get, set or delete");
    const std::string& verb = c[1];
    std::size_t want = verb == "dump" ? 2 : verb == "get" || verb == "delete" ? 3 : verb == "set" ? 4 : 0;
    if (want == 0) throw OptionsError(fmt::format("prefs: unknown action '{}'", verb));
    if (c.size() != want)
        throw OptionsError(fmt::format("prefs {}: expected {} argument(s), got {}", verb, want - 2, c.size() - 2));
    if (o.intValue && verb != "set") throw OptionsError("--int: only for prefs set");
    if (o.intValue) ParseInt("prefs set --int", c[3], INT32_MIN, INT32_MAX);
}

}  // namespace

std::string DefaultDataDir(const char* (*env)(const char*)) {
    if (!env) env = ProcessEnv;
    if (const char* xdg = env("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/zaffle";
    if (const char* home = env("HOME"); home && *home) return std::string(home) + "/.local/share/zaffle";
    return "zaffle-data";
}

Options ParseOptions(const std::vector<std::string>& args, const char* (*env)(const char*)) {
    Options o;
    bool onlyWords = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (onlyWords || arg.size() < 2 || arg[0] != '-' || arg == "-") {
            o.command.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyWords = true;
            continue;
        }
        std::string value;
        bool inlineValue = false;
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        auto it = Specs().find(arg);
        if (it == Specs().end()) throw OptionsError(fmt::format("unknown option '{}' (see --help)", arg));
        if (it->second.takesValue && !inlineValue) {
            if (i + 1 >= args.size()) throw OptionsError(fmt::format("{}: missing value", arg));
            value = args[++i];
        } else if (!it->second.takesValue && inlineValue) {
            throw OptionsError(fmt::format("{}: takes no value", arg));
        }
        it->second.apply(o, arg, value);
    }
    if (!o.help) CheckCommand(o);
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir(env);
    return o;
}

std::string UsageText() {
    return R"(Usage: zaffle [options]
       zaffle prefs dump|get KEY|set KEY VALUE [--int]|delete KEY [--data-dir DIR]

Plays Zaffle. Without --headless the game opens a window; headless it runs on a
simulated clock with no window.

Options (any order, also after a command):
  --headless            no window; simulated clock
  --probe-window        exit 0 when a window can be opened here, 1 otherwise
  --window WxH          the window's size in pixels (default 540x960)
  --dt SECONDS          frame step of the simulated clock (default 0.016667)
  --frames N            stop after N frames
  --seconds S           stop after S seconds of game time
  --seed N              seed of the engine's random generator
  --data-dir DIR        data folder: preference store, log, journals
                        (default: $XDG_DATA_HOME/zaffle or ~/.local/share/zaffle)
  --settings FILE       service endpoints and keys (JSON)
  --platform P          android (default) or ios
  --lang CODE           language code, e.g. en, de (default: from the environment)
  --log-level L         info (default), warning or error
  --debug OPTION        a debug option, applied when the first level is set up (repeatable):
                        Category.Option=value sets a field (Game.LevelNumber=5),
                        Category.Button presses a button (Game.CompleteLevel)

Playing without a player (headless or in the window):
  --bot B               smart (holds over sweet fillings, lifts over water and fans),
                        idle (never touches) or random (holds and lifts at random, seeded)
  --offers O            after a win: decline (default) or accept the coins multiplier offer
  --on-fail F           on the lose panel: skip (default) or retry
  --levels N            end (exit 0) when the menu is reached for the N-th time after a level
  --screenshot FILE     write a PNG of the window at --at SECONDS of game time (window only)
  --script FILE         run a play script, one command per line (# comments):
                          wait SECONDS | frames N | press | release | hold SECONDS |
                          click Class.m_field | wait-panel Class [SECONDS] |
                          wait-state Class [SECONDS] | screenshot FILE | quit
                        screenshot writes a PNG of the window at that frame (headless: a
                        warning, and the script goes on)
                        a wait that times out or a click on nothing clickable ends the run
                        with exit code 3 and "script:LINE: reason"
Each finished level prints one line on standard output:
  level <number> <win|fail> paid <coins> coins <coins held> sublevels <id,id,...>
  -h, --help            this text

Commands:
  prefs dump            print the whole preference store as one JSON object
  prefs get KEY         print one value
  prefs set KEY VALUE   store a text value (an integer with --int)
  prefs delete KEY      remove a key

Exit codes: 0 normal end, 1 failure, 2 bad option or value.
)";
}

}  // namespace zaffle::app
