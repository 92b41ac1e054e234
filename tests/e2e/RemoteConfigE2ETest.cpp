// Headless runs with remote configuration from a file (--remote-config) and with a geo
// lookup answered by a local server.
#include "E2ESupport.h"

#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <thread>

namespace {

int Count(const std::string& text, const std::string& needle) {
    int count = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++count;
    return count;
}

std::vector<std::string> PlayTwoLevels(const e2e::DataDir& dir, std::vector<std::string> extra) {
    std::vector<std::string> args = {"--headless", "--bot", "smart", "--offers", "accept", "--levels", "2",
                                     "--data-dir", dir.Path()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

std::string Stored(const e2e::DataDir& dir, const std::string& key) {
    varno::engine::PreferenceStore store;
    std::string error;
    if (!store.OpenReadOnly(dir.Prefs(), error)) return "";
    return store.GetString(key);
}

TEST(RemoteConfig, ARemoteCooldownFromAFileLetsTheInterstitialShowAndIsKeptForTheNextStart) {
    e2e::DataDir dir;
    const std::string remote = dir.Path() + "/remote.json";
    std::ofstream(remote) << R"({"interstitial_timeout": "2", "levels_config_list": []})";
    const auto run = e2e::RunZaffle(PlayTwoLevels(dir, {"--remote-config", remote}));
    ASSERT_EQ(run.exitCode, 0) << run;
    // The default cooldown of 30 s holds every interstitial back after a video (see the ads runs).
    EXPECT_EQ(Count(run.output, "Ad screen opened: interstitial"), 2) << run;
    EXPECT_EQ(Count(run.output, "Interstitial Cooldown"), 0);
    const auto stored = nlohmann::json::parse(Stored(dir, "firebase_default_config"));
    EXPECT_EQ(stored.at("interstitial_timeout"), "2");
    EXPECT_FALSE(stored.contains("levels_config_list")) << "an empty level list is refused";

    // The next start has no remote value: the stored one comes back, reported as an issue.
    const auto next = e2e::RunZaffle(PlayTwoLevels(dir, {}));
    ASSERT_EQ(next.exitCode, 0) << next;
    EXPECT_NE(next.output.find("[remote_config_issue]: "), std::string::npos) << next;
    EXPECT_NE(next.output.find("\"parametername\": \"interstitial_timeout\""), std::string::npos);
    EXPECT_EQ(Count(next.output, "Ad screen opened: interstitial"), 2) << next;
}

TEST(RemoteConfig, AGeoAnswerFromChinaKeepsTheAdSdkOffAndAnUnreachableOneOnlyCostsItsLimits) {
    httplib::Server server;
    server.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"country": "CN", "minAge": 14})", "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    e2e::DataDir dir;
    const std::string settings = dir.Path() + "/geo-settings.json";
    std::ofstream(settings) << R"({"geo": {"url": "http://127.0.0.1:)" << port << R"(/"}})";
    // Until a level: game time flies headless, the answer comes in real time, and start-up waits for it.
    const auto run = e2e::RunZaffle({"--headless", "--bot", "smart", "--levels", "1", "--data-dir", dir.Path(),
                                     "--settings", settings});
    server.stop();
    serving.join();
    EXPECT_EQ(run.exitCode, 0) << run;
    const std::string log = dir.Log();  // information lines go to the data folder's log
    EXPECT_NE(log.find("InCn=True"), std::string::npos) << run;
    EXPECT_NE(log.find("[MOPUB] not started in China"), std::string::npos) << run;

    // Nothing listens there: two attempts of one second, then start-up goes on.
    e2e::DataDir offline;
    const std::string unreachable = offline.Path() + "/geo-settings.json";
    std::ofstream(unreachable) << R"({"geo": {"url": "http://127.0.0.1:)" << port
                               << R"(/", "requestTimeout": 1, "requestTryCount": 1}})";
    const auto before = std::chrono::steady_clock::now();
    const auto later = e2e::RunZaffle({"--headless", "--bot", "smart", "--levels", "1", "--data-dir", offline.Path(),
                                       "--settings", unreachable});
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(30));
    EXPECT_EQ(later.exitCode, 0) << later;
    const std::string laterLog = offline.Log();
    EXPECT_EQ(Count(laterLog, "Geo lookup attempt"), 2) << later;
    EXPECT_EQ(laterLog.find("not started in China"), std::string::npos);
    EXPECT_NE(laterLog.find("Geo data: [PrivacyPoliceGeoData IsInited=False"), std::string::npos) << later;
}

}  // namespace
