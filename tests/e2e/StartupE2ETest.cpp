/*
 * Runs the built program as a process of its own and judges each run from outside: by its exit
 * code, its output, its log and the preferences it leaves behind. Runs that share state do so
 * through one e2e::DataDir, while separate cases get fresh ones. Where the stored profile matters,
 * the test opens the same preference file with PreferenceStore, before a run to prepare it or
 * after a run to read the result. The last tests turn to the harness's time limit and to a program
 * without its window module.
 */
#include "E2ESupport.h"

#include <gtest/gtest-spi.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

using varno::engine::PreferenceStore;

namespace {

const std::string kUserKey = "Modules.Core.Modules.Scripts.Model.User.User";
const std::string kCoinsType = "Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency, Varno.Core.Modules";

// The frame count is text because it goes onto the command line as it is. Tests that need a longer
// or shorter run than the default pass their own, such as 600 for the whole start-up.
std::vector<std::string> Headless(const e2e::DataDir& dir, const std::string& frames = "300") {
    return {"--headless", "--frames", frames, "--data-dir", dir.Path()};
}

}  // namespace

TEST(Startup, AFreshStartRunsTheStartUpInOrderReachesTheMenuAndStoresTheProfile) {
    e2e::DataDir dir;
    auto run = e2e::RunZaffle(Headless(dir, "600"));
    ASSERT_EQ(run.exitCode, 0) << run;

    const std::string log = dir.Log();
    // Position 5 leaves room for exactly five characters before the level. As find returns the
    // first match, a starting line further down would fail here.
    ASSERT_EQ(log.find(" info Zaffle "), 5u) << "the run's first line says it starts\n" << log;
    // The shop grants its default skins as the container starts, so the profile the data
    // loading reads is already stored, with no coins.
    std::vector<std::string> order = {" starting on Android", "Start-up: splash", "Start-up: loading screen up", "Start-up: waiters done",
                                      "Loading 5 data models", "Player profile: stored, 0 coins", "Game state: CustomLoadingState",
                                      "Game state: CustomMenuState", "Start-up: unloading the start scene",
                                      "Module 'GameCoreModule': loading panel up", "Module 'GameCoreModule': loaded",
                                      "Module 'GameCoreModule': loading panel down", "Module 'GameCoreModule': shown",
                                      "Start-up: complete", "Panel shown: Content.ZaffleContent.Mono.CustomMenuPanel"};
    // Each step is compared with the one just before it in the list, not with the furthest
    // reached. With positions 40, 90, 70, 75 only the third is reported, since 75 is then measured
    // against 70.
    std::size_t last = 0;
    for (const auto& step : order) {
        std::size_t at = e2e::At(log, step);
        // Has to stop the test: npos is the largest size_t, so it would pass the order check below
        // and then make the later steps look out of order.
        ASSERT_NE(at, std::string::npos) << "missing: " << step << "\n" << log;
        EXPECT_GE(at, last) << "out of order: " << step << "\n" << log;
        last = at;
    }

    // Opened only after the run has ended, so it reads what the program really wrote out.
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.Prefs()));
    auto user = nlohmann::json::parse(store.GetString(kUserKey));
    // The coins and the shop's three default skins, one of each kind, worn.
    ASSERT_EQ(user["Items"].size(), 4u) << user.dump(2);
    // One number checks both count and type: a Coins item of the right type adds 1, one of another
    // type adds 100. So only a single correct item gives 1; two give 2, a right and a wrong one
    // 101, none 0.
    int coins = 0;
    for (const auto& item : user["Items"])
        if (item["Id"] == "Coins") coins += item["$type"] == kCoinsType ? 1 : 100;
    EXPECT_EQ(coins, 1) << user.dump(2);
    EXPECT_EQ(user["EquippedItems"].size(), 3u) << user.dump(2);
    EXPECT_EQ(user["CurrentLevelNumber"], 1);
    // Asked with contains because user["Id"] on a json that is not const would add the missing
    // member as null, hiding the difference between absent and null.
    EXPECT_FALSE(user.contains("Id")) << "a null member must be left out";
}

TEST(Startup, ASecondStartFindsTheRecordAndItsCoins) {
    e2e::DataDir dir;
    // This run only creates the record; the amount is then changed in the store, so the second run
    // can get 150 from nowhere but there.
    const auto first = e2e::RunZaffle(Headless(dir, "200"));
    ASSERT_EQ(first.exitCode, 0) << first;
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.Prefs()));
        // ordered_json writes the members back in the order they were read, where plain json would
        // sort them by name.
        auto user = nlohmann::ordered_json::parse(store.GetString(kUserKey));
        // Relies on the coins being the first item. The amount stands in two places, and both are
        // set so that the record does not contradict itself.
        user["Items"][0]["Value"] = 150.0;
        user["Items"][0]["ReactiveValue"]["Value"] = 150.0;
        store.SetString(kUserKey, user.dump(2));
        ASSERT_TRUE(store.Flush());
    }
    auto run = e2e::RunZaffle(Headless(dir, "200"));
    ASSERT_EQ(run.exitCode, 0) << run;
    EXPECT_NE(e2e::At(dir.Log(), "Player profile: stored, 150 coins"), std::string::npos) << dir.Log();
}

TEST(Startup, AnUnreadableProfileIsReportedAndKeptWhileTheGameStartsWithDefaults) {
    e2e::DataDir dir;
    // Begins as a valid object and breaks after its first member, so parsing fails midway and not
    // at the first character.
    const std::string broken = "{\"CurrentLevelNumber\": 7, this is no longer JSON";
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.Prefs()));
        store.SetString(kUserKey, broken);
        ASSERT_TRUE(store.Flush());
    }
    auto run = e2e::RunZaffle(Headless(dir));
    ASSERT_EQ(run.exitCode, 0) << run;
    const std::string log = dir.Log();
    EXPECT_NE(e2e::At(log, "error Error on load"), std::string::npos) << log;
    EXPECT_NE(e2e::At(log, "by key '" + kUserKey + "'"), std::string::npos) << log;
    EXPECT_NE(e2e::At(log, "Start-up: complete"), std::string::npos) << log;

    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.Prefs()));
    bool kept = false;
    // Looks through all keys, as the test does not fix where the text is kept. The comparison is
    // exact, so a shortened copy would not count.
    for (const auto& key : store.Keys())
        if (store.GetString(key) == broken) kept = true;
    EXPECT_TRUE(kept) << "the unreadable profile text is gone from the store";
}

TEST(Startup, BadOptionsEndWithOneLineAndExitCodeTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--frames", "ten"}, "--frames"},
        {{"--platform", "windows"}, "--platform"},
        {{"--log-level", "loud"}, "--log-level"},
        {{"--no-such-option"}, "unknown option"},
        {{"prefs", "get"}, "prefs get"},
        {{"--data-dir"}, "missing value"},
    };
    for (const auto& c : cases) {
        auto run = e2e::RunZaffle(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.message << run;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run;
        // Exactly one newline: a usage text after the message would fail, and so would a message
        // without its line end.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run;
    }
}

TEST(Startup, PrefsCommandsRoundTripAndOptionsMayFollowTheCommand) {
    e2e::DataDir dir;
    // With --int the value must come back from the dump as the number 1; the text "1" would not
    // equal it. The options follow the command here and precede it in the next call.
    auto run = e2e::RunZaffle({"prefs", "set", "no_ads", "1", "--int", "--data-dir", dir.Path()});
    EXPECT_EQ(run.exitCode, 0) << run;
    run = e2e::RunZaffle({"--data-dir", dir.Path(), "prefs", "set", "name", "Zaf 'fle'"});
    EXPECT_EQ(run.exitCode, 0) << run;
    auto dump = e2e::RunZaffle({"prefs", "dump", "--data-dir", dir.Path()});
    ASSERT_EQ(dump.exitCode, 0) << dump;
    auto all = nlohmann::json::parse(dump.output);
    EXPECT_EQ(all["no_ads"], 1);
    EXPECT_EQ(all["name"], "Zaf 'fle'");
    run = e2e::RunZaffle({"prefs", "delete", "name", "--data-dir", dir.Path()});
    EXPECT_EQ(run.exitCode, 0) << run;
    // A key that is gone gives 1, which keeps it apart from the 2 of a wrong command line.
    run = e2e::RunZaffle({"prefs", "get", "name", "--data-dir", dir.Path()});
    EXPECT_EQ(run.exitCode, 1) << run;
}

// The language option stands in for the device's, which the environment gives otherwise.
TEST(Startup, TheLanguageOptionWinsOverTheDeviceLanguage) {
    struct Case {
        std::vector<std::string> extra;
        const char* chosen;
    };
    // Both cases run in the same Russian environment, so only the option can account for German in
    // the second. Each has a fresh data directory, so no stored choice carries over.
    for (const Case& c : {Case{{}, "Language set to Russian (ru)"}, Case{{"--lang", "de"}, "Language set to German (de)"}}) {
        e2e::DataDir dir;
        std::vector<std::string> args = Headless(dir, "200");
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        e2e::RunOptions options;
        options.env = {{"LANGUAGE", "ru"}, {"LANG", "ru_RU.UTF-8"}};
        const auto run = e2e::RunZaffle(args, options);
        ASSERT_EQ(run.exitCode, 0) << run;
        EXPECT_NE(e2e::At(dir.Log(), c.chosen), std::string::npos) << run;
    }
}

// The harness itself: a run that outlives its limit is killed, and the test says so.
TEST(Startup, ARunPastItsTimeLimitIsKilledAndReported) {
    e2e::DataDir dir;
    const std::string script = dir.Path() + "/long.txt";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the program reads it.
    std::ofstream(script) << "wait 80000\n";
    e2e::RunOptions options;
    options.timeLimit = std::chrono::seconds(1);
    e2e::RunResult run;
    const auto started = std::chrono::steady_clock::now();
    // The harness reports the time-out as a test failure of its own. This macro catches it and
    // passes only if there is exactly one non-fatal failure containing the text.
    EXPECT_NONFATAL_FAILURE(run = e2e::RunZaffle({"--headless", "--script", script, "--data-dir", dir.Path()}, options),
                            "did not end within 1 s and was killed");
    EXPECT_TRUE(run.timedOut);
    EXPECT_EQ(run.exitCode, -1);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    // The arguments above name no seed, so it must come from the harness.
    EXPECT_NE(run.command.find("'--seed' '1'"), std::string::npos) << run.command;
}

TEST(Startup, WithoutTheWindowModuleAWindowRunSaysWhyOnceAndPlaysHeadless) {
    // The program alone in a folder, as an install that lost its window module: the module
    // is looked for beside the program, nowhere else.
    namespace fs = std::filesystem;
    const fs::path alone = fs::temp_directory_path() / ("zaffle-alone-" + std::to_string(::getpid()));
    fs::create_directories(alone);
    std::error_code ec;
    // A hard link gives the program a path of its own in this folder, where a symbolic link could
    // be followed back to the original. It cannot cross file systems, hence the skip on an error.
    fs::create_hard_link(ZAFFLE_BINARY, alone / "zaffle", ec);
    if (ec) {
        fs::remove_all(alone);
        GTEST_SKIP() << "the program cannot be linked into " << alone << ": " << ec.message();
    }
    e2e::DataDir dir;
    e2e::RunOptions options;
    options.program = (alone / "zaffle").string();
    // No --headless here: the run must ask for a window and fall back by itself.
    auto run = e2e::RunZaffle({"--frames", "30", "--data-dir", dir.Path()}, options);
    auto probe = e2e::RunZaffle({"--probe-window"}, options);
    // Removed before the checks, because a failing ASSERT would leave the test early and the
    // folder behind.
    fs::remove_all(alone);
    EXPECT_EQ(run.exitCode, 0) << run;
    const std::string line = "No window could be opened (the window libraries cannot be loaded: ";
    const auto at = e2e::At(run.output, line);
    ASSERT_NE(at, std::string::npos) << run;
    EXPECT_EQ(run.output.find(line, at + 1), std::string::npos) << "said once\n" << run;
    EXPECT_NE(run.output.find("libzaffle_desktop.so", at), std::string::npos) << run;
    EXPECT_NE(probe.exitCode, 0) << probe;
}
