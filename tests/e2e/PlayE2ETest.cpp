/*
 * Runs the game headless, mostly played by a bot or a script, and checks that what it prints
 * agrees with what it saves. LevelLines turns the printed result lines into records, while
 * StoredProfile and StoredCoins read the saved player back from the same data folder once
 * RunZaffle has returned. Runs start from a fresh folder, except in the last test, which edits the
 * profile one run left and plays on from it.
 */
#include "E2ESupport.h"

#include "engine/prefs/PreferenceStore.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

using namespace varno::engine;

namespace {

const std::string kUserKey = "Modules.Core.Modules.Scripts.Model.User.User";

struct LevelLine {
    int number = 0;
    bool win = false;
    // paid is for this level alone and coins is the balance after it, so from a fresh profile the
    // last coins equals the sum of all paid.
    double paid = 0, coins = 0;
    std::string sublevels;
};

// The "level ..." lines of a run, each checked against the documented form.
std::vector<LevelLine> LevelLines(const std::string& output) {
    std::vector<LevelLine> lines;
    std::istringstream in(output);
    for (std::string text; std::getline(in, text);) {
        if (text.rfind("level ", 0) != 0) continue;
        std::istringstream words(text);
        std::string level, result, paidWord, coinsWord, sublevelsWord;
        LevelLine line;
        // Reads word by word in a fixed order, so "level 1 fail paid 100" gives number 1 and paid
        // 100. A missing or misplaced word leaves a later one empty or wrong, and the expectations
        // below report it with the line.
        words >> level >> line.number >> result >> paidWord >> line.paid >> coinsWord >> line.coins >> sublevelsWord >>
            line.sublevels;
        EXPECT_TRUE(result == "win" || result == "fail") << text;
        EXPECT_EQ(paidWord, "paid") << text;
        EXPECT_EQ(coinsWord, "coins") << text;
        EXPECT_EQ(sublevelsWord, "sublevels") << text;
        line.win = result == "win";
        lines.push_back(line);
    }
    return lines;
}

nlohmann::json StoredProfile(const e2e::DataDir& dir) {
    PreferenceStore store;
    EXPECT_TRUE(store.Open(dir.Prefs()));
    // The profile is JSON text inside a preference string; anything else there makes parse throw,
    // which fails the test.
    return nlohmann::json::parse(store.GetString(kUserKey));
}

double StoredCoins(const nlohmann::json& user) {
    for (const auto& item : user["Items"])
        if (item["Id"] == "Coins") return item["Value"].get<double>();
    return -1;
}

TEST(Play, TheSmartBotWinsTheCampaignAndTheStoreAddsUp) {
    e2e::DataDir dir;
    auto run = e2e::RunZaffle({"--headless", "--bot", "smart", "--levels", "10", "--data-dir", dir.Path(),
                               "--log-level", "error"});
    ASSERT_EQ(run.exitCode, 0) << run;
    auto lines = LevelLines(run.output);
    ASSERT_EQ(lines.size(), 10u) << run;
    int wins = 0;
    double paid = 0;
    for (const auto& line : lines) {
        wins += line.win;
        paid += line.paid;
        EXPECT_GT(line.paid, 0) << "every level pays at least its base";
    }
    EXPECT_GE(wins, 9);
    EXPECT_EQ(lines.back().coins, paid);
    auto user = StoredProfile(dir);
    EXPECT_EQ(StoredCoins(user), paid);
    // The index moves on only with a win: nine wins and one loss leave it at 9.
    EXPECT_EQ(user["CurrentLevelIndex"]["Value"], wins);
}

TEST(Play, TheIdleBotFailsEveryLevelAndIsPaidTheBase) {
    e2e::DataDir dir;
    auto run =
        e2e::RunZaffle({"--headless", "--bot", "idle", "--levels", "3", "--data-dir", dir.Path(), "--log-level", "error"});
    ASSERT_EQ(run.exitCode, 0) << run;
    auto lines = LevelLines(run.output);
    ASSERT_EQ(lines.size(), 3u) << run;
    for (const auto& line : lines) {
        EXPECT_FALSE(line.win);
        // A lost level does not advance the player, so all three lines are for level 1, and their
        // payments add up to the 300 coins checked below.
        EXPECT_EQ(line.number, 1);
        EXPECT_EQ(line.paid, 100);
    }
    auto user = StoredProfile(dir);
    EXPECT_EQ(user["CurrentLevelIndex"]["Value"], 0);
    EXPECT_EQ(StoredCoins(user), 300);
}

TEST(Play, RetryReplaysTheFailedLevelAndAcceptPaysTheMultipliedBase) {
    e2e::DataDir retryDir;
    auto retry = e2e::RunZaffle({"--headless", "--bot", "idle", "--on-fail", "retry", "--levels", "2", "--data-dir",
                                 retryDir.Path(), "--log-level", "error"});
    ASSERT_EQ(retry.exitCode, 0) << retry;
    auto failed = LevelLines(retry.output);
    ASSERT_EQ(failed.size(), 2u) << retry;
    // The same sublevels in both lines show that the retry played the lost level again.
    EXPECT_EQ(failed[0].sublevels, failed[1].sublevels);

    e2e::DataDir acceptDir;
    auto accept = e2e::RunZaffle({"--headless", "--bot", "smart", "--offers", "accept", "--levels", "1", "--data-dir",
                                  acceptDir.Path(), "--log-level", "error"});
    ASSERT_EQ(accept.exitCode, 0) << accept;
    auto won = LevelLines(accept.output);
    ASSERT_EQ(won.size(), 1u) << accept;
    EXPECT_TRUE(won[0].win) << accept;
    EXPECT_EQ(won[0].paid, 200);  // base 100 times the first factor, 2
}

// The play script the README shows, as it is written there.
std::string ReadmeScript() {
    std::ifstream in(ZAFFLE_README);
    std::string text, line;
    bool section = false, block = false;
    while (std::getline(in, line)) {
        // Another second-level heading ends the section; a ### subheading does not match, as its
        // third character is not a space.
        if (line.rfind("## ", 0) == 0) section = line == "## Play scripts";
        if (!section) continue;
        // The first fence opens the block, whatever language follows the backticks, and the second
        // ends the reading, so later blocks in the section are ignored.
        if (line.rfind("```", 0) == 0) {
            if (block) break;
            block = true;
            continue;
        }
        if (block) text += line + "\n";
    }
    return text;
}

// A tester's script clicks as a tester would: the start button right after the menu has
// come up (the curtain is still opening), and the framework's name of the menu.
TEST(Play, ScriptsStartALevelFromTheMenuAsWritten) {
    const std::string readme = ReadmeScript();
    // Without the section or its block ReadmeScript returns an empty text, and this stops the test
    // before it runs a script that does nothing.
    ASSERT_NE(readme.find("click MenuPanel.m_startButton"), std::string::npos) << readme;
    for (const std::string& script : {std::string("wait-panel CustomMenuPanel 10\nclick CustomMenuPanel.m_startButton\n"
                                                  "wait-state SubLevelStartState 10\nquit\n"),
                                      readme}) {
        SCOPED_TRACE(script);
        e2e::DataDir dir;
        const std::string file = dir.Path() + "/play.txt";
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the program reads it.
        std::ofstream(file) << script;
        const auto run = e2e::RunZaffle({"--headless", "--script", file, "--data-dir", dir.Path()});
        EXPECT_EQ(run.exitCode, 0) << run;
        EXPECT_NE(e2e::At(dir.Log(), "Game state: SubLevelStartState"), std::string::npos) << run;
    }
}

TEST(Play, AScriptWhoseWaitOrClickTimesOutEndsWithItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"# the lose panel never comes without a level\nwait-panel CustomLosePanel 2\n",
         "script:2: panel CustomLosePanel not reached within 2 s"},
        {"wait-panel MenuPanel\nclick MenuPanel.m_noSuchButton 1\n",
         "script:2: button MenuPanel.m_noSuchButton not found within 1 s"},
    };
    for (const auto& [script, failure] : cases) {
        e2e::DataDir dir;
        const std::string file = dir.Path() + "/wait.txt";
        std::ofstream(file) << script;
        auto run = e2e::RunZaffle({"--headless", "--script", file, "--data-dir", dir.Path(), "--log-level", "error"});
        EXPECT_EQ(run.exitCode, 3) << run;
        EXPECT_NE(run.output.find(failure), std::string::npos) << run;
    }
}

// A seed makes a run repeatable, the random bot's choices included.
TEST(Play, TwoRunsWithOneSeedPlayTheSameLevels) {
    std::vector<std::string> played;
    for (int i = 0; i < 2; ++i) {
        // A fresh folder for each pass, so nothing saved by the first run can influence the
        // second.
        e2e::DataDir dir;
        e2e::RunOptions options;
        options.seed = 7;
        auto run = e2e::RunZaffle({"--headless", "--bot", "random", "--levels", "4", "--data-dir", dir.Path(),
                                   "--log-level", "error"},
                                  options);
        ASSERT_EQ(run.exitCode, 0) << run;
        std::string lines;
        for (const auto& line : LevelLines(run.output))
            lines += fmt::format("{} {} {} {}\n", line.number, line.win, line.coins, line.sublevels);
        played.push_back(lines);
    }
    EXPECT_EQ(played[0], played[1]);
}

}  // namespace

namespace {

// A level of two sublevels whose first one the random bot leaves with the finger in play: the
// next sublevel's start must be the new sublevel's, not a second run of the one being left
// (which had left the new one waiting for ever).
TEST(Play, TheSecondSublevelStartsWhateverTheFingerDidAtTheFirstOnesEnd) {
    e2e::DataDir dir;
    // This short run only serves to leave a complete profile, which is then edited rather than
    // written from nothing.
    ASSERT_EQ(e2e::RunZaffle({"--headless", "--frames", "300", "--data-dir", dir.Path()}).exitCode, 0);
    nlohmann::json user = StoredProfile(dir);
    // The index counts from 0 and the number from 1, so index 7 and number 8 mean the same level
    // and have to change together.
    user["CurrentLevelIndex"] = {{"Value", 7}, {"HasValue", true}};
    user["CurrentLevelNumber"] = 8;
    {
        // The block closes the store before the game opens the same file, after Flush has
        // confirmed the write.
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.Prefs()));
        store.SetString(kUserKey, user.dump(2));
        ASSERT_TRUE(store.Flush());
    }
    // The --seed 2 here keeps RunZaffle from putting its default seed 1 in front.
    const auto run = e2e::RunZaffle({"--headless", "--bot", "random", "--levels", "1", "--seed", "2", "--seconds", "120",
                                     "--data-dir", dir.Path(), "--log-level", "error"});
    ASSERT_EQ(run.exitCode, 0) << run;
    const auto lines = LevelLines(run.output);
    ASSERT_EQ(lines.size(), 1u) << run;
    EXPECT_EQ(lines[0].number, 8);
    EXPECT_NE(lines[0].sublevels.find(','), std::string::npos) << "both sublevels played: " << run;
}

}  // namespace
