// Headless runs that play ads through the facade and the mediation manager over the
// simulated mediation service, with the ads section of the settings file.
#include "E2ESupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// A level line without " paid " adds no entry to paid, so comparing the whole vector also checks
// how many levels reported a payout. The amounts stay text, as printed.
struct AdsRun {
    e2e::RunResult run;
    std::vector<std::string> paid;  // what each "level ..." line says was paid
};

// Plays two levels with a bot that accepts offers. Empty settings write no file, so the run keeps
// its defaults. With inDataFolder the file is named settings.json and no argument mentions it, so
// the run has to find it by itself; otherwise it gets another name and is passed with --settings.
AdsRun PlayWithAds(const e2e::DataDir& dir, const std::string& settings, bool inDataFolder = false) {
    std::vector<std::string> args = {"--headless", "--bot",  "smart",       "--offers",
                                     "accept",     "--levels", "2", "--data-dir", dir.Path()};
    const std::string file = dir.Path() + (inDataFolder ? "/settings.json" : "/ads-settings.json");
    if (!settings.empty()) {
        std::ofstream(file) << settings;
        if (!inDataFolder) args.insert(args.end(), {"--settings", file});
    }
    AdsRun result{e2e::RunZaffle(args), {}};
    std::istringstream lines(result.run.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("level ", 0) != 0) continue;
        const auto at = line.find(" paid ");
        // " paid " is 6 characters long, so the amount starts at at + 6 and ends before the next
        // space. In "level 1 win paid 100 coins 250" at is 11, the amount starts at 17, the next
        // space is at 20, and 20 - 17 gives the 3 characters "100".
        if (at != std::string::npos) result.paid.push_back(line.substr(at + 6, line.find(' ', at + 6) - at - 6));
    }
    return result;
}

// Counts matches that do not overlap, since each search resumes after the whole needle. The needle
// must not be empty, or the search would never advance.
int Count(const std::string& text, const std::string& needle) {
    int count = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++count;
    return count;
}

TEST(Ads, DefaultRunsWatchEveryOfferedVideoAndTheCooldownHoldsBackInterstitials) {
    e2e::DataDir dir;
    const auto ads = PlayWithAds(dir, "");
    ASSERT_EQ(ads.run.exitCode, 0) << ads.run;
    EXPECT_EQ(ads.paid, (std::vector<std::string>{"200", "200"})) << "base 100 times the offer's 2, once per video";
    EXPECT_EQ(Count(ads.run.output, "Ad screen opened: rewarded video"), 2) << ads.run;
    EXPECT_EQ(Count(ads.run.output, "Ad screen closed: rewarded video watched"), 2);
    // A video closed moments before: the way back to the menu is refused an interstitial.
    EXPECT_EQ(Count(ads.run.output, "Interstitial Cooldown"), 2) << ads.run;
    EXPECT_EQ(Count(ads.run.output, "Ad screen opened: interstitial"), 0);
}

TEST(Ads, AShortCooldownFromTheDataFoldersSettingsLetsTheInterstitialShow) {
    e2e::DataDir dir;
    const auto ads = PlayWithAds(dir, R"({"ads": {"interstitialTimeout": 2}})", /*inDataFolder=*/true);
    ASSERT_EQ(ads.run.exitCode, 0) << ads.run;
    EXPECT_EQ(ads.paid, (std::vector<std::string>{"200", "200"}));
    EXPECT_EQ(Count(ads.run.output, "Ad screen opened: interstitial"), 2) << ads.run;
    EXPECT_EQ(Count(ads.run.output, "Interstitial Cooldown"), 0);
    // Muted from the request to the return to the menu.
    const auto opened = e2e::At(ads.run.output, "Ad screen opened: interstitial");
    EXPECT_LT(e2e::At(ads.run.output, "Audio master volume 0.00"), opened);
    // Both searches start at the interstitial's opening, so a volume restored or an ad closed
    // earlier in the run cannot satisfy the check.
    EXPECT_GT(ads.run.output.find("Audio master volume 1.00", opened), ads.run.output.find("Ad screen closed: interstitial", opened));
}

// The ad screen's close button, clicked by name as a script clicks any button: a video
// closed before its countdown ends pays nothing extra.
TEST(Ads, ClosingTheVideoEarlyForgoesTheMultiplier) {
    e2e::DataDir dir;
    const std::string script = dir.Path() + "/close.script";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the program starts. The script waits for the panel first because the button can only
    // be clicked once the ad is showing.
    std::ofstream(script) << "wait-panel AdPanel 90\n"
                             "wait 1\n"
                             "click AdPanel.m_closeButton\n"
                             "wait-panel MenuPanel 60\n"
                             "quit\n";
    const auto run = e2e::RunZaffle({"--headless", "--bot", "smart", "--offers", "accept", "--script", script,
                                     "--data-dir", dir.Path()});
    ASSERT_EQ(run.exitCode, 0) << run;
    EXPECT_EQ(Count(run.output, "Ad screen closed: rewarded video closed early"), 1) << run;
    // The space after 100 ends the number, so a payout such as 1000 would not match.
    EXPECT_NE(run.output.find("level 1 win paid 100 "), std::string::npos) << run;
}

TEST(Ads, ARewardAfterTheCloseIsStillPaidOnce) {
    e2e::DataDir dir;
    // Here the reward arrives only after the screen has closed. A lost reward would leave the
    // plain 100 and one applied twice would exceed 200, so exactly 200 per level rules out both.
    const auto ads = PlayWithAds(dir, R"({"ads": {"rewardAfterClose": true}})");
    ASSERT_EQ(ads.run.exitCode, 0) << ads.run;
    EXPECT_EQ(ads.paid, (std::vector<std::string>{"200", "200"})) << ads.run;
}

TEST(Ads, WithNothingToFillTheOfferSaysTryAgainAndTheGamePlaysOn) {
    e2e::DataDir dir;
    const auto ads = PlayWithAds(dir, R"({"ads": {"fillRate": 0}})");
    ASSERT_EQ(ads.run.exitCode, 0) << ads.run;
    EXPECT_EQ(ads.paid, (std::vector<std::string>{"100", "100"})) << "the bot takes the plain reward";
    EXPECT_EQ(Count(ads.run.output, "Panel shown: Varno.Modules.Core.UI.MessageBoards.NotificationPopupPanel"), 2)
        << ads.run;
    // The text stops before the kind of ad, so this covers rewarded videos and interstitials
    // alike.
    EXPECT_EQ(Count(ads.run.output, "Ad screen opened"), 0);
}

TEST(Ads, TheSettingSelectsThePlainSimulatorAndABadSectionKeepsTheDefaults) {
    {
        // The inner scope gives each run its own data folder, so the second starts without the
        // first one's progress.
        e2e::DataDir dir;
        const auto ads = PlayWithAds(dir, R"({"ads": {"useSimulator": true}})");
        ASSERT_EQ(ads.run.exitCode, 0) << ads.run;
        EXPECT_EQ(ads.paid, (std::vector<std::string>{"200", "200"})) << "the simulator's videos pay too";
        // This is what tells the two simulators apart: the payout is the same 200, but the plain
        // one opens no ad screen.
        EXPECT_EQ(Count(ads.run.output, "Ad screen opened"), 0);
    }
    e2e::DataDir dir;
    const auto ads = PlayWithAds(dir, R"({"ads": {"fillRate": "all", "rewardKey": "secret-unit-77"}})");
    ASSERT_EQ(ads.run.exitCode, 0) << ads.run;
    EXPECT_EQ(Count(ads.run.output, "ads.fillRate is not a number"), 1) << ads.run;
    EXPECT_EQ(ads.run.output.find("secret-unit-77"), std::string::npos) << "keys are never logged";
    EXPECT_EQ(ads.paid, (std::vector<std::string>{"200", "200"})) << "the defaults fill";
}

}  // namespace
