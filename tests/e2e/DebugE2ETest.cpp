// Debug options given on the command line, in a headless run of the real program.
#include "E2ESupport.h"

#include <nlohmann/json.hpp>

namespace {

int Count(const std::string& text, const std::string& needle) {
    int n = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

TEST(Debug, CommandLineOptionsApplyAtTheFirstLevelAndAnUnknownOneIsLoggedOnce) {
    e2e::DataDir dir;
    // The idle bot starts levels and fails them, so the level index stays where the option put it.
    auto run = e2e::RunZaffle({"--headless", "--frames", "4000", "--bot", "idle", "--levels", "2", "--data-dir", dir.Path(), "--debug",
                               "Game.LevelNumber=5", "--debug", "User.CoinsCount=250", "--debug", "Nope.Missing=1",
                               "--debug", "Tools.TestCrash"});
    ASSERT_EQ(run.exitCode, 0) << run;
    const std::string log = dir.Log();
    EXPECT_NE(e2e::At(log, "Debug console started"), std::string::npos) << log;
    EXPECT_NE(e2e::At(log, "Debug option applied: Game.LevelNumber=5"), std::string::npos) << log;
    EXPECT_EQ(Count(log, "Unknown debug option 'Nope.Missing'"), 1) << log;
    // The crash tester's errors are logged and the game goes on to the end of the run.
    EXPECT_GE(Count(log, "test exception please ignore"), 2) << log;
    // The first level was set up before the option applied; the next one is the fifth.
    EXPECT_NE(e2e::At(run.output, "level 5 fail"), std::string::npos) << run;

    varno::engine::PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.Prefs()));
    auto user = nlohmann::json::parse(store.GetString("Modules.Core.Modules.Scripts.Model.User.User"));
    EXPECT_GE(user["Items"][0]["Value"].get<double>(), 250.0) << user.dump(2);  // plus what the levels paid
}

}  // namespace
