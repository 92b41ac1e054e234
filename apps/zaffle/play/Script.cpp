/*
 * Turns play script text into a list of commands, checking every argument before anything runs.
 * LoadScript reads the file and hands its text to ParseScript, which splits each line into words,
 * takes off an "at FRAME" prefix and fills in one command according to the verb. The small
 * converters above it each turn one word into a bounded value or end in Fail, which throws with
 * the line number. The first bad line therefore ends the parse, and the caller gets either the
 * full list in file order or an exception.
 */
#include "apps/zaffle/play/Script.h"

#include "engine/platform/WallClock.h"

#include "engine/debug/TextExcerpt.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zaffle::play {

namespace {

[[noreturn]] void Fail(int line, const std::string& reason) { throw ScriptError(fmt::format("script:{}: {}", line, reason)); }

// Script text is quoted back shortened and escaped: a line may be a megabyte of binary.
std::string Quoted(const std::string& text) { return "'" + varno::engine::Excerpt(text) + "'"; }

// strtod stops at the first character it cannot use, so a number followed by anything else, such
// as 5s, leaves end short of the terminator and is refused. Empty text needs its own test because
// end then already points at the terminator. The finite test also catches the words inf and nan,
// which strtod accepts.
double Seconds(int line, const std::string& word, const std::string& text) {
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v) || v < 0 || v > kMaxScriptSeconds)
        Fail(line, fmt::format("{}: expected seconds from 0 to {}, got {}", word, kMaxScriptSeconds, Quoted(text)));
    return v;
}

// Base 10 and whole numbers only: 2.5 stops at the dot and 1e3 at the letter, and both are
// refused. ERANGE catches a number too long for long long, which strtoll would otherwise return
// clamped.
long long Count(int line, const std::string& word, const std::string& text) {
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE || v < 0 || v > kMaxScriptFrames)
        Fail(line, fmt::format("{}: expected a frame count from 0 to {}, got {}", word, kMaxScriptFrames, Quoted(text)));
    return v;
}

// Unlike Seconds this takes negative values, since a drag may go left or down.
double Offset(int line, const std::string& text) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(v)) Fail(line, fmt::format("drag: expected a distance, got '{}'", text));
    return v;
}

// The range is wider than the screen's own 0 to 1, so a point up to one screen width or height
// outside it still parses, such as a finger let go past the edge.
float Fraction(int line, const std::string& word, const std::string& text) {
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(v) || v < -1.0f || v > 2.0f)
        Fail(line, fmt::format("{}: expected a fraction of the screen, got {}", word, Quoted(text)));
    return v;
}

// Sixteen hexadecimal digits fill 64 bits exactly, so the length test rules out overflow and errno
// is not needed.
std::uint64_t Digest(int line, const std::string& word, const std::string& text) {
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 16);
    if (text.empty() || text.size() > 16 || *end != '\0') Fail(line, fmt::format("{}: expected a digest, got {}", word, Quoted(text)));
    return v;
}

bool IsClassName(const std::string& text) {
    if (text.empty()) return false;
    // The cast matters: isalnum is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.')) return false;
    return true;
}

}  // namespace

std::vector<ScriptCommand> ParseScript(const std::string& text) {
    std::vector<ScriptCommand> commands;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in an editor.
        ++line;
        // The cut is made before the words are split, so a # inside a word, even in a file name,
        // starts a comment as well.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        ScriptCommand c;
        c.line = line;
        if (w[0] == "at") {
            if (w.size() < 3) Fail(line, "at: expected a frame and a command");
            c.atFrame = Count(line, "at", w[1]);
            // With the prefix gone the verb is w[0] and its arguments start at w[1], so the
            // branches below work alike with and without "at". The reference to the verb has to be
            // taken after this erase, which moves the words.
            w.erase(w.begin(), w.begin() + 2);
        }
        const std::string& verb = w[0];
        // Counts the arguments without the verb. A branch must call it, or test the size itself,
        // before it reads w[1] or later words.
        auto expect = [&](std::size_t min, std::size_t max) {
            if (w.size() - 1 < min || w.size() - 1 > max)
                Fail(line, fmt::format("{}: expected {} argument(s), got {}", varno::engine::Excerpt(verb),
                                       min == max ? std::to_string(min) : fmt::format("{} or {}", min, max),
                                       w.size() - 1));
        };
        if (verb == "wait") {
            expect(1, 1);
            c.kind = ScriptCommand::Kind::Wait;
            c.seconds = Seconds(line, verb, w[1]);
        } else if (verb == "frames") {
            expect(1, 1);
            c.kind = ScriptCommand::Kind::Frames;
            c.frames = Count(line, verb, w[1]);
        } else if (verb == "press" || verb == "release") {
            // None or two arguments, but not one, is a rule expect cannot state. Without a point
            // c.point stays empty, which is how the runner can tell the centre from a given point.
            if (w.size() != 1 && w.size() != 3) Fail(line, fmt::format("{}: expected no point or X Y", verb));
            c.kind = verb == "press" ? ScriptCommand::Kind::Press : ScriptCommand::Kind::Release;
            if (w.size() == 3) c.point = std::pair{Fraction(line, verb, w[1]), Fraction(line, verb, w[2])};
        } else if (verb == "move") {
            expect(2, 2);
            c.kind = ScriptCommand::Kind::Move;
            c.point = std::pair{Fraction(line, verb, w[1]), Fraction(line, verb, w[2])};
        } else if (verb == "quit" || verb == "pause" || verb == "resume") {
            expect(0, 0);
            c.kind = verb == "quit"    ? ScriptCommand::Kind::Quit
                     : verb == "pause" ? ScriptCommand::Kind::Pause
                                       : ScriptCommand::Kind::Resume;
        } else if (verb == "step") {
            expect(1, 1);
            c.kind = ScriptCommand::Kind::Step;
            c.seconds = Seconds(line, verb, w[1]);
            // Narrows what Seconds allows: a step of 0 would stop game time, and anything over a
            // second is refused.
            if (c.seconds <= 0.0 || c.seconds > 1.0) Fail(line, fmt::format("step: expected 0 < seconds <= 1, got {}", Quoted(w[1])));
        } else if (verb == "check" || verb == "content") {
            expect(1, 1);
            c.kind = verb == "check" ? ScriptCommand::Kind::Check : ScriptCommand::Kind::Content;
            c.digest = Digest(line, verb, w[1]);
        } else if (verb == "options") {
            c.kind = ScriptCommand::Kind::Options;
            c.args.assign(w.begin() + 1, w.end());
        } else if (verb == "hold") {
            expect(1, 1);
            c.kind = ScriptCommand::Kind::Hold;
            c.seconds = Seconds(line, verb, w[1]);
        } else if (verb == "click") {
            expect(1, 2);
            // The last dot splits class from field, so a full class name may hold dots itself. In
            // CustomMenuPanel.m_startButton it is at index 15; a dot at either end would leave one
            // side empty and is refused.
            const auto dot = w[1].rfind('.');
            if (!IsClassName(w[1]) || dot == std::string::npos || dot == 0 || dot + 1 == w[1].size())
                Fail(line, fmt::format("click: expected Class.m_field, got {}", Quoted(w[1])));
            c.kind = ScriptCommand::Kind::Click;
            c.target = w[1];
            c.seconds = w.size() > 2 ? Seconds(line, verb, w[2]) : kDefaultClickLimit;
        } else if (verb == "wait-panel" || verb == "wait-state") {
            expect(1, 2);
            if (!IsClassName(w[1])) Fail(line, fmt::format("{}: expected a class name, got {}", verb, Quoted(w[1])));
            c.kind = verb == "wait-panel" ? ScriptCommand::Kind::WaitPanel : ScriptCommand::Kind::WaitState;
            c.target = w[1];
            c.seconds = w.size() > 2 ? Seconds(line, verb, w[2]) : kDefaultWaitLimit;
        } else if (verb == "drag") {
            expect(3, 3);
            c.kind = ScriptCommand::Kind::Drag;
            c.dx = static_cast<float>(Offset(line, w[1]));
            c.dy = static_cast<float>(Offset(line, w[2]));
            c.seconds = Seconds(line, verb, w[3]);
        } else if (verb == "advance-clock") {
            expect(1, 1);
            const auto by = varno::engine::ParseDuration(w[1]);
            if (!by) Fail(line, fmt::format("advance-clock: expected a duration such as 25h, 90m, 30s or 2d, got {}", Quoted(w[1])));
            c.kind = ScriptCommand::Kind::AdvanceClock;
            c.seconds = static_cast<double>(by->count());
        } else if (verb == "screenshot") {
            expect(1, 1);
            c.kind = ScriptCommand::Kind::Screenshot;
            c.target = w[1];
        } else {
            Fail(line, fmt::format("unknown command {}", Quoted(verb)));
        }
        // Reached only by a line that passed its checks, since Fail does not return.
        commands.push_back(std::move(c));
    }
    return commands;
}

std::vector<ScriptCommand> LoadScript(const std::string& path) {
    // Binary mode leaves line ends as they are; a carriage return before the newline counts as
    // white space when the words are split. An empty file gives an empty list, not an error.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(fmt::format("script: cannot read {}", path));
    std::stringstream text;
    text << in.rdbuf();
    return ParseScript(text.str());
}

}  // namespace zaffle::play
