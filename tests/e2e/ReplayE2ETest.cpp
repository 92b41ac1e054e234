// Replays of real runs: a run recorded with --record and played back with --replay prints
// the same level lines and leaves the same store; a replay whose run goes another way, or
// that was made with other content, says so and ends with exit code 6.
#include "E2ESupport.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Keeps the lines that begin with "level ": rfind with position 0 can only match at the very
// start, so "next level 2" is dropped. With no such line the result is empty, and two empty
// results compare equal, so a caller that needs level lines has to check for them itself.
std::string LevelLines(const std::string& output) {
    std::istringstream in(output);
    std::string lines;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("level ", 0) == 0) lines += line + "\n";
    return lines;
}

// The store as JSON, without what only a window keeps (where it stood on the screen).
nlohmann::json Store(const e2e::DataDir& dir) {
    // The dump is a further run of the program on the same data folder, so call this only after
    // the run under test has ended.
    const auto dump = e2e::RunZaffle({"prefs", "dump", "--data-dir", dir.Path()});
    // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_EQ(dump.exitCode, 0) << dump;
    // Anything printed ahead of the first brace is skipped. Output without a brace makes substr
    // throw, which fails the test.
    nlohmann::json store = nlohmann::json::parse(dump.output.substr(dump.output.find('{')));
    store.erase("window_geometry");
    return store;
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path WriteFile(const e2e::DataDir& dir, const std::string& name, const std::string& text) {
    const fs::path file = fs::path(dir.Path()) / name;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is handed to a run.
    std::ofstream(file) << text;
    return file;
}

struct Recorded {
    e2e::RunResult run;
    fs::path replay;
};

// Runs headless with the caller's arguments first and the recording options after them. The replay
// file lands in the data folder; whether it was written is left for the caller to check.
Recorded Record(const e2e::DataDir& dir, std::vector<std::string> args) {
    const fs::path replay = fs::path(dir.Path()) / "run.replay";
    args.insert(args.end(), {"--headless", "--data-dir", dir.Path(), "--record", replay.string(), "--log-level", "error"});
    return {e2e::RunZaffle(args), replay};
}

// The bot, script or seed of the recording is not passed again: the replay file carries an options
// line, and a bot beside --replay is refused. Passing `extra` replaces the default, so --headless
// must then be repeated.
e2e::RunResult Replay(const e2e::DataDir& dir, const fs::path& replay, std::vector<std::string> extra = {"--headless"}) {
    std::vector<std::string> args = {"--data-dir", dir.Path(), "--replay", replay.string(), "--log-level", "error"};
    args.insert(args.end(), extra.begin(), extra.end());
    return e2e::RunZaffle(args);
}

// The parameter is the start of the recorded run's command line. Its first element also tells the
// test which kind of run it is.
class Replays : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(Replays, PlayBackToTheSameLevelLinesStoreAndJournal) {
    e2e::DataDir recordDir, replayDir;
    const std::vector<std::string> args = GetParam();
    std::vector<std::string> run = args;
    // "FILE" in the parameter only holds a place, since the data folder exists only once the test
    // runs. The change goes into the copy, and `args` stays as given.
    if (run.front() == "--script")
        run[1] = WriteFile(recordDir, "play.script",
                           "wait-panel CustomMenuPanel 20\nclick CustomMenuPanel.m_startButton\n"
                           "wait-state SubLevelStartState 20\nhold 1.5\nwait 0.4\nhold 2.5\nwait 30\nquit\n")
                     .string();
    const Recorded recorded = Record(recordDir, run);
    ASSERT_EQ(recorded.run.exitCode, 0) << recorded.run;
    ASSERT_TRUE(fs::exists(recorded.replay));
    const std::string text = Read(recorded.replay);
    EXPECT_NE(text.find("\noptions --seed "), std::string::npos) << text;
    EXPECT_NE(text.find(" check "), std::string::npos) << text;

    const auto replayed = Replay(replayDir, recorded.replay);
    ASSERT_EQ(replayed.exitCode, 0) << replayed;
    // Only the bot run has to print level lines. For the script run the comparison below also
    // accepts none on both sides.
    if (args.front() == "--bot") {
        EXPECT_FALSE(LevelLines(recorded.run.output).empty()) << recorded.run;
    }
    EXPECT_EQ(LevelLines(replayed.output), LevelLines(recorded.run.output));
    EXPECT_EQ(Store(replayDir), Store(recordDir));
    // The analytics journal repeats line for line: its times follow the frame steps, and the
    // wall clock starts where the recording's did.
    const std::string journal = Read(fs::path(recordDir.Path()) / "analytics.jsonl");
    // Without this, two missing journals would both read as empty and pass as equal.
    EXPECT_NE(journal.find("\"sessions_start_1\""), std::string::npos) << journal;
    EXPECT_EQ(Read(fs::path(replayDir.Path()) / "analytics.jsonl"), journal);
}

INSTANTIATE_TEST_SUITE_P(Runs, Replays,
                         ::testing::Values(std::vector<std::string>{"--script", "FILE"},
                                           std::vector<std::string>{"--bot", "random", "--levels", "3", "--seed", "7"}));

TEST(Replay, AnInputMovedByAFrameIsReportedWhereTheRunDiverges) {
    e2e::DataDir recordDir, replayDir;
    const Recorded recorded = Record(recordDir, {"--bot", "random", "--levels", "1", "--seed", "7"});
    ASSERT_EQ(recorded.run.exitCode, 0) << recorded.run;
    // The level's start a frame later: the stick is a frame behind at every check after it.
    std::string text = Read(recorded.replay);
    const std::regex startClick(R"(\nat (\d+) click MenuPanel\.m_startButton\n)");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(text, match, startClick)) << text;
    // The match holds iterators into `text`, so the frame number is taken out before the
    // replacement below invalidates them.
    const long long frame = std::stoll(match[1].str());
    // The pattern consumed the newlines on both sides, so they are put back. A click recorded at
    // frame 100 becomes "at 101".
    text.replace(match.position(0), match.length(0),
                 "\nat " + std::to_string(frame + 1) + " click MenuPanel.m_startButton\n");
    const fs::path moved = WriteFile(replayDir, "moved.replay", text);

    const auto replayed = Replay(replayDir, moved);
    EXPECT_EQ(replayed.exitCode, 6) << replayed;
    std::smatch diverged;
    // ASSERT, because the group is converted to a number below and stoll throws on an empty one.
    ASSERT_TRUE(std::regex_search(replayed.output, diverged, std::regex(R"(the replay diverged at frame (\d+))")))
        << replayed;
    EXPECT_GT(std::stoll(diverged[1].str()), frame);
    // With the click moved from frame 100 to 101, a divergence reported from 101 up to 131 is
    // accepted.
    EXPECT_LE(std::stoll(diverged[1].str()), frame + 1 + 30) << "found at the first check after the change";
}

TEST(Replay, OneMadeWithOtherContentIsRefusedAtOnce) {
    e2e::DataDir recordDir, replayDir;
    // Sixty idle frames are enough, as only the content line of the file matters here.
    const Recorded recorded = Record(recordDir, {"--bot", "idle", "--frames", "60"});
    ASSERT_EQ(recorded.run.exitCode, 0) << recorded.run;
    std::string text = Read(recorded.replay);
    const auto at = text.find("\ncontent ");
    ASSERT_NE(at, std::string::npos) << text;
    // "\ncontent " is 9 characters long, so the value starts at `at + 9`. Sixteen characters
    // replace sixteen, and the rest of the file stays as recorded.
    text.replace(at + 9, 16, "0123456789abcdef");
    const auto replayed = Replay(replayDir, WriteFile(replayDir, "other.replay", text));
    EXPECT_EQ(replayed.exitCode, 6) << replayed;
    EXPECT_NE(replayed.output.find("recorded against other content"), std::string::npos) << replayed;
}

TEST(Replay, CannotBeCombinedWithABotOrAScript) {
    e2e::DataDir dir;
    const fs::path replay = WriteFile(dir, "empty.replay", "options --seed 3\nat 10 quit\n");
    const auto run = e2e::RunZaffle({"--headless", "--data-dir", dir.Path(), "--replay", replay.string(), "--bot", "idle"});
    // A refused command line ends with 2, which keeps it apart from the 6 of a replay that
    // diverged or has other content.
    EXPECT_EQ(run.exitCode, 2) << run;
    EXPECT_NE(run.output.find("without --bot or --script"), std::string::npos) << run;
}

// A person's run in the window (here a script plays it, through the window's real clock)
// replays headless to the same store.
TEST(Replay, AWindowRunReplaysHeadlessToTheSameStore) {
    const auto& display = e2e::VirtualDisplay::Shared();
    if (!display.Ready()) GTEST_SKIP() << display.Problem();
    e2e::DataDir recordDir, replayDir;
    const fs::path script = WriteFile(recordDir, "play.script",
                                      "wait-panel CustomMenuPanel 30\nclick CustomMenuPanel.m_startButton\n"
                                      "wait-state SubLevelStartState 30\nhold 1.2\nwait 0.5\nhold 2\nwait 3\nquit\n");
    const fs::path replay = fs::path(recordDir.Path()) / "window.replay";
    e2e::RunOptions window;
    window.env = {{"DISPLAY", display.Name()}};
    // The window plays in real time, so this run needs far longer than a headless one.
    window.timeLimit = std::chrono::seconds{110};
    const auto recorded = e2e::RunZaffle({"--window", "540x960", "--data-dir", recordDir.Path(), "--script",
                                          script.string(), "--record", replay.string(), "--log-level", "error"},
                                         window);
    ASSERT_EQ(recorded.exitCode, 0) << recorded;
    EXPECT_NE(Read(replay).find(" step "), std::string::npos) << "the window's clock steps are kept";

    // The default arguments make this replay headless, so it needs no display.
    const auto replayed = Replay(replayDir, replay);
    ASSERT_EQ(replayed.exitCode, 0) << replayed;
    // Store drops the window's geometry, which a headless run would not have.
    EXPECT_EQ(Store(replayDir), Store(recordDir));
}

}  // namespace
