/*
 * Turns the command line into an Options value and writes the help text, both from one static
 * table whose entries pair an option's description with the function that stores its value.
 * Parsing finds each name through an index over that table, runs the entry's function, then checks
 * the subcommand words and fills in the data folder. A replay's recorded options go through the
 * same parser before they replace those of the current run. Bad input leaves as an OptionsError.
 */
#include "apps/zaffle/Options.h"

#include "engine/debug/TextExcerpt.h"

#include <fmt/format.h>

#include <chrono>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <utility>

namespace zaffle::app {
namespace {

using varno::engine::LogLevel;

// std::getenv returns char*, so its address does not convert to the lookup type DefaultDataDir
// takes; this wrapper has the matching signature.
const char* ProcessEnv(const char* name) { return std::getenv(name); }

// The whole text has to be one decimal number from min to max, both included. strtoll skips
// leading blanks and takes a sign, so "+5" passes, while "5x" stops at the x and is refused.
std::int64_t ParseInt(const std::string& option, const std::string& text, std::int64_t min, std::int64_t max) {
    // strtoll reports overflow through errno and never clears it, so an ERANGE left by an earlier
    // call would reject a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // Empty text needs its own test: strtoll gives 0 for it and stops at the terminator, which
    // would pass wherever 0 is in range.
    if (text.empty() || *end != '\0' || errno == ERANGE || v < min || v > max)
        throw OptionsError(fmt::format("{}: expected an integer from {} to {}, got '{}'", option, min, max, text));
    return v;
}

// strtod also reads "inf" and "nan", and turns an overflow such as 1e999 into infinity; isfinite
// refuses all three. Zero is refused too, so a frame step is above 0.
double ParsePositive(const std::string& option, const std::string& text) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(v) || v <= 0)
        throw OptionsError(fmt::format("{}: expected a positive number of seconds, got '{}'", option, text));
    return v;
}

// An option can be given an empty value inline, as in --script=. It is refused because an empty
// field in Options stands for an option that was not given.
std::string NonEmpty(const std::string& option, const std::string& text, const char* what) {
    if (text.empty()) throw OptionsError(fmt::format("{}: expected {}", option, what));
    return text;
}

// An ISO 8601 moment from 1970 to 2200.
varno::engine::WallMoment ParseNow(const std::string& option, const std::string& text) {
    const auto moment = varno::engine::ParseIso8601(text);
    // The year is that of the UTC moment, not of the text: 1970-01-01T00:00:00+02:00 falls in 1969
    // and is refused. A failed parse gets year 0 here and is caught by the null test that comes
    // first below.
    const auto year = moment ? static_cast<int>(std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(moment->utc)).year()) : 0;
    if (!moment || year < 1970 || year > 2200)
        throw OptionsError(fmt::format("{}: expected a date and time such as 2024-03-01T10:00:00Z, got '{}'", option,
                                       varno::engine::Excerpt(text)));
    return *moment;
}

// "WxH" with both sides from 64 to 8192 pixels.
void ParseWindowSize(Options& o, const std::string& option, const std::string& text) {
    // Splits at the first x. In "540x960x2" the height text is then "960x2", which ParseInt
    // refuses because it does not end after the number.
    const auto x = text.find('x');
    if (x == std::string::npos) throw OptionsError(fmt::format("{}: expected WIDTHxHEIGHT, got '{}'", option, text));
    // The side is added to the option's name so that the message tells which number was wrong,
    // e.g. "--window width: expected an integer from 64 to 8192".
    o.windowWidth = static_cast<int>(ParseInt(option + " width", text.substr(0, x), 64, 8192));
    o.windowHeight = static_cast<int>(ParseInt(option + " height", text.substr(x + 1), 64, 8192));
}

// The words an enumerated option takes: its value form in the table ("a|b|c") and its
// parser ("expected a, b or c") come from the same list.
template <typename E>
class Choices {
public:
    // The words are kept as views, not copies, so their characters must outlive this object;
    // string literals do.
    Choices(std::initializer_list<std::pair<std::string_view, E>> words) : m_words(words) {}

    std::string Form() const {
        std::string form;
        for (const auto& [word, value] : m_words) form += (form.empty() ? "" : "|") + std::string(word);
        return form;
    }

    // The way back from Parse, used to write a recorded platform as text. A value without an entry
    // gives an empty view, so a new enum value needs a word in its list.
    std::string_view Word(E value) const {
        for (const auto& [word, v] : m_words)
            if (v == value) return word;
        return {};
    }

    // The match is exact and case-sensitive: "Android" is not "android".
    E Parse(const std::string& option, const std::string& text) const {
        for (const auto& [word, value] : m_words)
            if (word == text) return value;
        std::string expected;
        // The first word gets no separator, the last one " or " and those between a comma: three
        // words read "info, warning or error", two read "android or ios".
        for (std::size_t i = 0; i < m_words.size(); ++i)
            expected += (i == 0 ? "" : i + 1 == m_words.size() ? " or " : ", ") + std::string(m_words[i].first);
        throw OptionsError(fmt::format("{}: expected {}, got '{}'", option, expected, text));
    }

private:
    std::vector<std::pair<std::string_view, E>> m_words;
};

// Entries calls Form on these lists while it builds its table, so its first call has to come after
// this file's globals are initialised, not from another file's static initialiser.
const Choices<Platform> kPlatforms{{"android", Platform::Android}, {"ios", Platform::IOS}};
const Choices<LogLevel> kLogLevels{{"info", LogLevel::Info}, {"warning", LogLevel::Warning}, {"error", LogLevel::Error}};
const Choices<BotKind> kBots{
    {"smart", BotKind::Smart}, {"idle", BotKind::Idle}, {"random", BotKind::Random}, {"player", BotKind::Player}};
const Choices<OfferChoice> kOffers{{"decline", OfferChoice::Decline}, {"accept", OfferChoice::Accept}};
const Choices<FailChoice> kFailChoices{{"skip", FailChoice::Skip}, {"retry", FailChoice::Retry}};

using Apply = std::function<void(Options&, const std::string& name, const std::string& value)>;

// An empty doc.value marks a switch: the parser then refuses a value and hands apply an empty one.
// The name apply receives is the spelling that was typed, for use in messages.
struct OptionEntry {
    OptionDoc doc;
    Apply apply;
};

const std::vector<OptionEntry>& Entries() {
    using S = OptionSection;
    // Built at the first call and left unchanged from then on; ByName keeps pointers to these
    // entries, so they must not move. A new option needs only a row here to be both parsed and
    // listed.
    static const std::vector<OptionEntry> entries = {
        {{{"--help", "-h"}, "", "this text", S::General}, [](Options& o, auto&, auto&) { o.help = true; }},
        {{{"--headless"}, "", "no window; the simulated clock", S::General},
         [](Options& o, auto&, auto&) { o.headless = true; }},
        {{{"--probe-window"}, "", "exit 0 when a window can be opened here, 1 otherwise", S::General},
         [](Options& o, auto&, auto&) { o.probeWindow = true; }},
        {{{"--window"}, "WxH", "the window's size in pixels (default 540x960)", S::General},
         [](Options& o, auto& n, auto& v) { ParseWindowSize(o, n, v); }},
        {{{"--dt"}, "SECONDS", "frame step of the simulated clock (default 1/60); given in the\nwindow, each drawn frame advances game time by exactly this", S::General},
         [](Options& o, auto& n, auto& v) {
             o.dt = ParsePositive(n, v);
             // A flag of its own, because --dt given with the default step leaves dt as it was and
             // could not be told from no --dt.
             o.dtGiven = true;
         }},
        {{{"--frames"}, "N", "stop after N frames", S::General},
         [](Options& o, auto& n, auto& v) { o.frames = ParseInt(n, v, 0, INT64_MAX); }},
        {{{"--seconds"}, "S", "stop after S seconds of game time", S::General},
         [](Options& o, auto& n, auto& v) { o.seconds = ParsePositive(n, v); }},
        {{{"--seed"}, "N", "seed of the run's random sources (repeatable runs)", S::General},
         [](Options& o, auto& n, auto& v) { o.seed = static_cast<std::int32_t>(ParseInt(n, v, INT32_MIN, INT32_MAX)); }},
        {{{"--data-dir"}, "DIR",
          "data folder: preference store, log, journals\n(default: $XDG_DATA_HOME/zaffle or ~/.local/share/zaffle)",
          S::General},
         [](Options& o, auto& n, auto& v) { o.dataDir = NonEmpty(n, v, "a folder"); }},
        {{{"--settings"}, "FILE", "service endpoints and keys (JSON; keys never logged)", S::General},
         [](Options& o, auto& n, auto& v) { o.settingsFile = NonEmpty(n, v, "a file"); }},
        {{{"--journal"}, "FILE", "the analytics journal: one JSON line per event each\nanalytics service receives (default DATA_DIR/analytics.jsonl)", S::General},
         [](Options& o, auto& n, auto& v) { o.journal = NonEmpty(n, v, "a file"); }},
        {{{"--now"}, "TIME", "the wall clock starts at TIME (ISO 8601, e.g.\n2024-03-01T10:00:00+02:00; the offset is the local\ntime's) and moves on with the run's own time", S::General},
         [](Options& o, auto& n, auto& v) { o.now = ParseNow(n, v); }},
        {{{"--remote-config"}, "FILE|URL",
          "remote configuration values (a JSON object of key to text),\nfrom a file or an http(s) address; in place of the settings'",
          S::General},
         [](Options& o, auto& n, auto& v) { o.remoteConfig = NonEmpty(n, v, "a file or an address"); }},
        {{{"--platform"}, kPlatforms.Form(), "the running platform (default android)", S::General},
         [](Options& o, auto& n, auto& v) { o.platform = kPlatforms.Parse(n, v); }},
        {{{"--lang"}, "CODE", "language code, e.g. en, de (default: the device's)", S::General},
         [](Options& o, auto& n, auto& v) {
             // Only the length is checked, from 1 to 16 bytes. An empty code is refused because an
             // empty lang already means the device's language.
             if (v.empty() || v.size() > 16) throw OptionsError(fmt::format("{}: expected a language code, got '{}'", n, v));
             o.lang = v;
         }},
        {{{"--log-level"}, kLogLevels.Form(), "the lowest level that is logged (default info)", S::General},
         [](Options& o, auto& n, auto& v) { o.logLevel = kLogLevels.Parse(n, v); }},
        {{{"--debug"}, "OPTION",
          "a debug option, applied when the first level is set\n"
          "up (repeatable): Category.Option=value sets a field\n"
          "(Game.LevelNumber=5), Category.Button presses a\n"
          "button (Game.CompleteLevel)",
          S::General},
         [](Options& o, auto& n, auto& v) {
             // Asks only for some text before an equals sign: "Game.CompleteLevel" passes and "=5"
             // does not. Whether the category and option exist is not checked while parsing.
             if (v.empty() || v.front() == '=')
                 throw OptionsError(fmt::format("{}: expected Category.Option=value or Category.Button, got '{}'", n, v));
             // Repeated --debug options add up in command-line order; for the other options that
             // take a value, the last one given wins.
             o.debug.push_back(v);
         }},
        {{{"--bot"}, kBots.Form(),
          "a bot plays: smart holds the finger over sweet\n"
          "fillings and lifts it over water and fans, idle never\n"
          "touches, random holds and lifts at random, player\n"
          "plays like a person: late by a reaction time, a little\n"
          "early or late, now and then wrong (both seeded by --seed)",
          S::Play},
         [](Options& o, auto& n, auto& v) { o.bot = kBots.Parse(n, v); }},
        {{{"--offers"}, kOffers.Form(), "after a win the bot declines (default) or accepts\nthe coins multiplier offer", S::Play},
         [](Options& o, auto& n, auto& v) { o.offers = kOffers.Parse(n, v); }},
        {{{"--on-fail"}, kFailChoices.Form(), "on the lose panel the bot skips (default) or retries", S::Play},
         [](Options& o, auto& n, auto& v) { o.onFail = kFailChoices.Parse(n, v); }},
        {{{"--levels"}, "N", "end (exit 0) when the menu is reached for the N-th\ntime after a level", S::Play},
         [](Options& o, auto& n, auto& v) { o.levels = static_cast<int>(ParseInt(n, v, 1, 1000000)); }},
        {{{"--script"}, "FILE", "play a script (see Play scripts below)", S::Play},
         [](Options& o, auto& n, auto& v) { o.script = NonEmpty(n, v, "a file"); }},
        {{{"--record"}, "FILE", "write a replay of the run to FILE as it goes (a play script\nof every input by frame; see Replays below)", S::Play},
         [](Options& o, auto& n, auto& v) { o.record = NonEmpty(n, v, "a file"); }},
        {{{"--replay"}, "FILE", "play a replay back (headless or in the window) and check\nthat the run reaches the same states", S::Play},
         [](Options& o, auto& n, auto& v) { o.replay = NonEmpty(n, v, "a file"); }},
        {{{"--screenshot"}, "FILE", "write a PNG of the window at --at (window only)", S::Play},
         [](Options& o, auto& n, auto& v) { o.screenshot = NonEmpty(n, v, "a file"); }},
        {{{"--at"}, "SECONDS", "when --screenshot is taken, in seconds of game time\n(default: the first frame)",
          S::Play},
         [](Options& o, auto& n, auto& v) { o.at = ParsePositive(n, v); }},
        {{{"--int"}, "", "prefs set: store the value as an integer", S::Prefs},
         [](Options& o, auto&, auto&) { o.intValue = true; }},
    };
    return entries;
}

// Maps each spelling to its entry, so -h and --help lead to the same row. Lookup is by the full
// name, without abbreviations, and emplace keeps the first entry if two rows were to share a name.
const std::map<std::string, const OptionEntry*, std::less<>>& ByName() {
    static const auto byName = [] {
        std::map<std::string, const OptionEntry*, std::less<>> map;
        for (const OptionEntry& entry : Entries())
            for (std::string_view name : entry.doc.names) map.emplace(name, &entry);
        return map;
    }();
    return byName;
}

// Runs once the whole command line is read, since --int and the other options may stand before,
// between or after the command's words.
void CheckCommand(const Options& o) {
    if (o.command.empty()) return;
    const auto& c = o.command;
    if (c[0] != "prefs") throw OptionsError(fmt::format("unknown command '{}'", c[0]));
    if (c.size() < 2) throw OptionsError("prefs: expected dump, get, set or delete");
    const std::string& verb = c[1];
    // The number of words wanted, with "prefs" and the action counted; 0 marks an unknown action.
    // The message takes those two off again, so "prefs set KEY" reports 2 expected and 1 given.
    std::size_t want = verb == "dump" ? 2 : verb == "get" || verb == "delete" ? 3 : verb == "set" ? 4 : 0;
    if (want == 0) throw OptionsError(fmt::format("prefs: unknown action '{}'", verb));
    if (c.size() != want)
        throw OptionsError(fmt::format("prefs {}: expected {} argument(s), got {}", verb, want - 2, c.size() - 2));
    if (o.intValue && verb != "set") throw OptionsError("--int: only for prefs set");
    // Called only for its error: text that is no 32-bit integer fails here, before the command
    // runs. c[3] exists because set has just been checked to have four words.
    if (o.intValue) ParseInt("prefs set --int", c[3], INT32_MIN, INT32_MAX);
}

// `lead` at the left, then `text` line by line from `column` on; a lead too long for the
// column takes a line of its own.
void WriteHanging(std::string& out, std::string lead, std::string_view text, std::size_t column) {
    // At least two blanks must fit between lead and text: for column 24, a lead of 22 characters
    // shares the line and one of 23 does not. The test also keeps the unsigned column -
    // lead.size() below from wrapping.
    if (lead.size() + 2 > column) {
        out += lead + "\n";
        lead.clear();
    }
    // The lead is cleared after the first line, so later lines are indented by the full column.
    // The loop ends after the line in which no newline was found; an empty text still writes one
    // line.
    for (std::size_t newline = 0; newline != std::string_view::npos; lead.clear()) {
        newline = text.find('\n');
        out += lead + std::string(column - lead.size(), ' ') + std::string(text.substr(0, newline)) + "\n";
        if (newline != std::string_view::npos) text.remove_prefix(newline + 1);
    }
}

// "  -h, --help            this text": the short name first, as people write it.
void WriteSection(std::string& out, OptionSection section) {
    for (const OptionEntry& entry : Entries()) {
        if (entry.doc.section != section) continue;
        std::string names;
        // Walks the names backwards because the table puts the main, long name first.
        for (auto it = entry.doc.names.rbegin(); it != entry.doc.names.rend(); ++it)
            names += (names.empty() ? "" : ", ") + std::string(*it);
        // The lead's two blanks count towards the column: "  --debug OPTION" has 16 characters and
        // shares its line with the help, "  --remote-config FILE|URL" has 26 and stands alone.
        WriteHanging(out, "  " + names + (entry.doc.value.empty() ? "" : " " + entry.doc.value), entry.doc.help, 24);
    }
}

}  // namespace

const std::vector<ExitCodeDoc>& ExitCodeTable() {
    // Kept by hand beside the ExitCode enum: a new code shows up in --help only once it has a row
    // here.
    static const std::vector<ExitCodeDoc> codes = {
        {ExitCode::Normal, "normal end: a quit, the script's end, --frames, --seconds or --levels"},
        {ExitCode::Failure, "failure: the data folder or the store cannot be used, no such\n"
                            "prefs key, or --probe-window found no display"},
        {ExitCode::BadOption, "a bad option or value, or a play script that does not parse"},
        {ExitCode::ScriptFailed, "a play script's wait or click timed out (\"script:LINE: reason\")"},
        {ExitCode::BrokenContent, "content the game cannot play past: a missing or damaged file, or a\n"
                                  "value that makes a level unplayable (\"zaffle: broken content: ...\")"},
        {ExitCode::DataFolderInUse, "another game is running on the same data folder"},
        {ExitCode::ReplayMismatch, "a replay diverged from its recording, or was recorded against\nother content"},
    };
    return codes;
}

// The result is a flat list of words that ParseOptions reads back, so each value must be in the
// form its own option accepts. An option added here must also be copied in ApplyReplayOptions, or
// its recorded value is parsed and then dropped.
std::vector<std::string> ReplayShapingArgs(const Options& o, std::int32_t seed) {
    // 17 significant digits bring a double back exactly. With six, 1/60 would be written as
    // 0.0166667, a slightly different step that adds up over the frames.
    std::vector<std::string> args = {"--seed", std::to_string(seed), "--dt", fmt::format("{:.17g}", o.dt),
                                     "--window", fmt::format("{}x{}", o.windowWidth, o.windowHeight),
                                     "--platform", std::string(kPlatforms.Word(o.platform))};
    // Left out when empty, since --lang refuses an empty value; reading the list back then gives
    // an empty lang again.
    if (!o.lang.empty()) args.insert(args.end(), {"--lang", o.lang});
    if (o.now) args.insert(args.end(), {"--now", varno::engine::FormatIso8601(*o.now, /*utcForm=*/false)});
    for (const std::string& debug : o.debug) args.insert(args.end(), {"--debug", debug});
    return args;
}

// Recorded values replace those given on this command line. Fields that are not copied, such as
// headless, dataDir and frames, keep what this run was given.
void ApplyReplayOptions(Options& o, const std::vector<std::string>& recorded) {
    if (o.bot || !o.script.empty()) throw OptionsError("--replay: a replay is played alone, without --bot or --script");
    if (!o.record.empty()) throw OptionsError("--replay: cannot be recorded again (--record)");
    // Goes through the full parser, so a damaged recording raises its OptionsError here, before
    // any field of `o` has changed.
    Options r = ParseOptions(recorded);
    o.seed = r.seed;
    o.dt = r.dt;
    o.dtGiven = true;  // the recorded steps, in the window too
    o.windowWidth = r.windowWidth;
    o.windowHeight = r.windowHeight;
    o.platform = r.platform;
    // Copied even when the recording has none, so a --lang or --now on this command line is
    // cleared and cannot alter the replayed run.
    o.lang = r.lang;
    o.now = r.now;
    o.debug = r.debug;
    // The replay file is played as the script. Since a script is refused at the top, this function
    // can be applied only once to the same options.
    o.script = o.replay;
}

// Hands out copies without the apply functions; the names and help texts inside are still views of
// string literals.
std::vector<OptionDoc> OptionTable() {
    std::vector<OptionDoc> docs;
    for (const OptionEntry& entry : Entries()) docs.push_back(entry.doc);
    return docs;
}

// Tries XDG_DATA_HOME, then HOME, and last a folder relative to the working directory. A variable
// that is set but empty counts as unset; otherwise the path would start at the file system's root.
std::string DefaultDataDir(const char* (*env)(const char*)) {
    if (!env) env = ProcessEnv;
    if (const char* xdg = env("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/zaffle";
    if (const char* home = env("HOME"); home && *home) return std::string(home) + "/.local/share/zaffle";
    return "zaffle-data";
}

Options ParseOptions(const std::vector<std::string>& args, const char* (*env)(const char*)) {
    Options o;
    // Set by "--": whatever follows is a command word even with a leading dash, so "prefs set KEY
    // -- -5" has -5 as its value.
    bool onlyWords = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        // A lone dash and an empty argument are words too, so a command can take either as its
        // value.
        if (onlyWords || arg.size() < 2 || arg[0] != '-' || arg == "-") {
            o.command.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyWords = true;
            continue;
        }
        std::string value;
        // Kept apart from value, because "--journal=" has an empty value and still must not take
        // the next argument.
        bool inlineValue = false;
        // Only long names take the inline form, split at the first equals sign:
        // --debug=Game.LevelNumber=5 gives the value "Game.LevelNumber=5". "-h=1" stays whole and
        // is reported as unknown.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        auto it = ByName().find(arg);
        if (it == ByName().end()) throw OptionsError(fmt::format("unknown option '{}' (see --help)", arg));
        const bool takesValue = !it->second->doc.value.empty();
        if (takesValue && !inlineValue) {
            if (i + 1 >= args.size()) throw OptionsError(fmt::format("{}: missing value", arg));
            // The next argument is taken as it stands, leading dash included, which is what lets
            // "--seed -5" work; advancing i keeps it from being read again as an option.
            value = args[++i];
        } else if (!takesValue && inlineValue) {
            throw OptionsError(fmt::format("{}: takes no value", arg));
        }
        it->second->apply(o, arg, value);
    }
    // With --help the command words go unchecked, so "prefs --help" parses although it names no
    // action. A bad option or value still throws.
    if (!o.help) CheckCommand(o);
    // Comes after the loop, so the environment is consulted only if no --data-dir was given.
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir(env);
    return o;
}

// Option and exit-code lists come from their tables, but the script, replay and command lists are
// typed out here and have to be changed by hand along with what they describe.
std::string UsageText() {
    std::string out = R"(Usage: zaffle [options]
       zaffle prefs dump|get KEY|set KEY VALUE [--int]|delete KEY [--data-dir DIR]

Plays Zaffle. Without --headless the game opens a window; headless it runs on a
simulated clock with no window.

Options (any order, also after a command):
)";
    WriteSection(out, OptionSection::General);
    out += "\nPlaying without a player (headless or in the window):\n";
    WriteSection(out, OptionSection::Play);
    out += R"(
Play scripts: one command per line, # starts a comment:
  wait SECONDS          game time passes (frames N: N frames pass)
  press | release       the finger goes down | up
  hold SECONDS          the finger down for that long
  click Class.m_field [SECONDS]
                        clicks that button of a panel of that class once it is
                        there, shown and interactable (waits 5 s by default)
  wait-panel Class [SECONDS]
                        until a panel of that class is shown (30 s by default)
  wait-state Class [SECONDS]
                        until the game state machine is in that state (30 s)
  screenshot FILE       a PNG of the window as this frame is drawn (headless: a
                        warning only); the next command runs in the next frame
  pause | resume        the application goes to the background and comes back
  advance-clock DURATION
                        the wall clock (UTC and local) moves on by 25h, 90m,
                        30s or 2d (a minus sign goes back), e.g. between a
                        pause and a resume
  quit                  ends the run
A panel answers to its class's short or full name and to the framework class it
stands for in the game's panel table (MenuPanel for the game's CustomMenuPanel).

Replays: --record FILE writes the run as a script that --replay FILE plays back
(any run: a person in the window, a bot, a script). Besides the commands above:
  at FRAME COMMAND      COMMAND in that frame (the first frame is 1)
  press X Y | release X Y | move X Y
                        the finger at a point, in fractions of the screen from
                        its bottom left
  step SECONDS          the frames from the next one on last that long
  check DIGEST          the run's state here; another one ends the replay (6)
  content DIGEST        the content's; other content ends the replay (6)
  options ARGS...       the options the run was recorded with

Each finished level prints one line on standard output:
  level <number> <win|fail> paid <coins> coins <coins held> sublevels <id,...>

Commands:
  prefs dump            print the whole preference store as one JSON object
  prefs get KEY         print one value
  prefs set KEY VALUE   store a text value
)";
    // The --int row lands between the typed lines for set and delete, right under the command it
    // belongs to.
    WriteSection(out, OptionSection::Prefs);
    out += "  prefs delete KEY      remove a key\n\nExit codes:\n";
    // Column 5 fits two blanks, a one-digit code and two blanks more; a two-digit code would push
    // its meaning onto the next line.
    for (const ExitCodeDoc& exit : ExitCodeTable())
        WriteHanging(out, fmt::format("  {}", static_cast<int>(exit.code)), exit.meaning, 5);
    return out;
}

}  // namespace zaffle::app
