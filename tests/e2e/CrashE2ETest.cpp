// The real program killed (SIGKILL) at random moments of a long headless run, again and again
// on one data folder, as a phone kills a game: every restart opens the store, and the level
// index and the coins never go back past what was saved before the kill. ZAFFLE_KILLS sets
// how many kills (make soak runs a hundred).
#include "E2ESupport.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>

using varno::engine::PreferenceStore;

namespace {

struct Progress {
    bool saved = false;  // a profile was in the store
    int levelIndex = 0;
    double coins = 0.0;
};

// What the store holds now, read as the tester's prefs command reads it.
Progress Stored(const e2e::DataDir& dir) {
    // A run killed before the game made its store (a slow start, as under the sanitizers)
    // left nothing to lose.
    if (!std::filesystem::exists(dir.Prefs())) return {};
    PreferenceStore store;
    std::string error;
    if (!store.OpenReadOnly(dir.Prefs(), error)) {
        ADD_FAILURE() << "the store does not open after a kill: " << error;
        return {};
    }
    const std::string text = store.GetString("Modules.Core.Modules.Scripts.Model.User.User");
    if (text.empty()) return {};
    const auto user = nlohmann::json::parse(text);
    Progress progress;
    progress.saved = true;
    progress.levelIndex = user["CurrentLevelIndex"]["Value"].get<int>();
    for (const auto& item : user["Items"])
        if (item["Id"] == "Coins") progress.coins = item["Value"].get<double>();
    return progress;
}

// The coins after the last level the run reported before the one it was in when it was
// killed: those were saved frames before the kill.
double CoinsReportedBefore(const std::string& output) {
    static const std::regex line(R"(level \d+ \w+ paid \d+ coins (\d+))");
    std::vector<double> coins;
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it)
        coins.push_back(std::stod((*it)[1]));
    return coins.size() >= 2 ? coins[coins.size() - 2] : 0.0;
}

}  // namespace

TEST(Crash, KillsAtRandomMomentsNeverLoseWhatWasSaved) {
    const char* configured = std::getenv("ZAFFLE_KILLS");
    const int kills = configured ? std::atoi(configured) : 5;
    e2e::DataDir dir;
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> moment(150, 2500);
    Progress last;
    for (int i = 0; i < kills; ++i) {
        e2e::RunOptions options;
        options.seed = i + 1;
        options.killAfter = std::chrono::milliseconds(moment(random));
        auto run = e2e::RunZaffle(
            {"--headless", "--bot", "random", "--offers", "accept", "--levels", "1000000", "--data-dir", dir.Path()}, options);
        ASSERT_FALSE(run.timedOut) << run;
        if (last.saved && run.output.find("Player profile:") != std::string::npos) {
            // The store of the killed run before was there to start from (when this run got as
            // far as reading it before its own kill).
            ASSERT_NE(run.output.find("Player profile: stored"), std::string::npos) << "kill " << i << run;
        }
        const Progress now = Stored(dir);
        EXPECT_GE(now.levelIndex, last.levelIndex) << "kill " << i << run;
        EXPECT_GE(now.coins, last.coins) << "kill " << i << run;
        EXPECT_GE(now.coins, CoinsReportedBefore(run.output)) << "kill " << i << run;
        last = now;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
}
