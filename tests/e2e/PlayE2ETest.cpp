#include "E2ESupport.h"

#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

using namespace varno::engine;

namespace {

const std::string kUserKey = "Modules.Core.Modules.Scripts.Model.User.User";

struct LevelLine {
    int number = 0;
    bool win = false;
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
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto lines = LevelLines(run.output);
    ASSERT_EQ(lines.size(), 10u) << run.output;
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
    EXPECT_EQ(user["CurrentLevelIndex"]["Value"], wins);
}

TEST(Play, TheIdleBotFailsEveryLevelAndIsPaidTheBase) {
    e2e::DataDir dir;
    auto run =
        e2e::RunZaffle({"--headless", "--bot", "idle", "--levels", "3", "--data-dir", dir.Path(), "--log-level", "error"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto lines = LevelLines(run.output);
    ASSERT_EQ(lines.size(), 3u) << run.output;
    for (const auto& line : lines) {
        EXPECT_FALSE(line.win);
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
    ASSERT_EQ(retry.exitCode, 0) << retry.output;
    auto failed = LevelLines(retry.output);
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[0].sublevels, failed[1].sublevels);

    e2e::DataDir acceptDir;
    auto accept = e2e::RunZaffle({"--headless", "--bot", "smart", "--offers", "accept", "--levels", "1", "--data-dir",
                                  acceptDir.Path(), "--log-level", "error"});
    ASSERT_EQ(accept.exitCode, 0) << accept.output;
    auto won = LevelLines(accept.output);
    ASSERT_EQ(won.size(), 1u);
    EXPECT_TRUE(won[0].win);
    EXPECT_EQ(won[0].paid, 200);  // base 100 times the first factor, 2
}

TEST(Play, AScriptThatWaitsInVainEndsWithItsLine) {
    e2e::DataDir dir;
    const std::string script = dir.Path() + "/wait.txt";
    std::ofstream(script) << "# the lose panel never comes without a level\nwait-panel CustomLosePanel 2\n";
    auto run = e2e::RunZaffle({"--headless", "--script", script, "--data-dir", dir.Path(), "--log-level", "error"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.output.find("script:2: panel CustomLosePanel not reached within 2 s"), std::string::npos) << run.output;
}

}  // namespace
