// The analytics journal of real headless runs: the install and session milestones over a
// first, second and third start and a resume a day later, the default parameters of the
// game's events, and the Amplitude client's delivery to a collection server on this machine.
#include "tests/e2e/E2ESupport.h"
#include "tests/support/analytics/LocalCollector.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Json = nlohmann::json;

// Each start is given this same moment, so repeated starts fall on one day whatever the machine's
// clock says.
constexpr const char* kNow = "2024-03-01T10:00:00+01:00";

// Reads one JSON value per line. A missing file gives an empty result, while a malformed line
// throws and fails the test.
std::vector<Json> Journal(const std::string& path) {
    std::vector<Json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(Json::parse(line));
    return lines;
}

// "Service event" for each line, in order.
std::vector<std::string> Names(const std::vector<Json>& lines) {
    std::vector<std::string> names;
    for (const Json& line : lines) names.push_back(line["service"].get<std::string>() + " " + line["event"].get<std::string>());
    return names;
}

// rfind with position 0 matches only at the start of the name, so "level_" does not catch
// game_start_level. bi_install is not counted here; callers that care test for it themselves.
bool IsMilestone(const std::string& event) {
    return event.rfind("sessions_start_", 0) == 0 || event == "day_1_session" || event == "day_1_retention" ||
           event.rfind("level_", 0) == 0 || event.rfind("ad_performed_inter_", 0) == 0;
}

e2e::RunResult Start(const e2e::DataDir& dir, const std::string& journal, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--headless", "--data-dir", dir.Path(), "--journal", journal, "--now", kNow};
    args.insert(args.end(), extra.begin(), extra.end());
    // A script or a level count brings its own end to the run; without either, a time limit is
    // added.
    if (std::find(args.begin(), args.end(), "--script") == args.end() &&
        std::find(args.begin(), args.end(), "--levels") == args.end())
        args.insert(args.end(), {"--seconds", "5"});
    return e2e::RunZaffle(args);
}

// The four starts share one data folder, because the session count and the milestones already sent
// must carry over from one to the next. Each writes its own journal, so its events can be read
// apart from the others.
TEST(AnalyticsE2E, FirstThirdStartAndADayLaterResumeSendEachMilestoneOnce) {
    e2e::DataDir dir;
    const std::string journal = dir.Path() + "/first.jsonl";
    auto first = Start(dir, journal);
    ASSERT_EQ(first.exitCode, 0) << first;
    const auto lines = Journal(journal);
    // Guards the reads below, which take the first six names and the first line.
    ASSERT_GE(lines.size(), 6u) << first;
    const std::vector<std::string> names = Names(lines);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 6),
              (std::vector<std::string>{"AppMetrica bi_install", "Amplitude bi_install", "Appsflyer sessions_start_1",
                                        "Firebase sessions_start_1", "Appsflyer day_1_session",
                                        "Firebase day_1_session"}));
    const std::string deviceId = lines[0]["params"]["appsflyer_device_id"];
    EXPECT_FALSE(deviceId.empty());
    EXPECT_EQ(lines[0]["params"].size(), 1u) << "bi_install goes without default parameters";

    // The second start, on the same day, sends no milestone; the third sends its own only.
    for (const char* name : {"/second.jsonl", "/third.jsonl"}) {
        auto run = Start(dir, dir.Path() + name);
        ASSERT_EQ(run.exitCode, 0) << run;
    }
    std::vector<std::string> secondMilestones, thirdMilestones;
    // bi_install is collected too, so an install reported again on a later start would show up
    // here.
    for (const Json& line : Journal(dir.Path() + "/second.jsonl"))
        if (IsMilestone(line["event"]) || line["event"] == "bi_install") secondMilestones.push_back(line["event"]);
    for (const Json& line : Journal(dir.Path() + "/third.jsonl"))
        if (IsMilestone(line["event"]) || line["event"] == "bi_install")
            thirdMilestones.push_back(line["service"].get<std::string>() + " " + line["event"].get<std::string>());
    EXPECT_TRUE(secondMilestones.empty());
    // day_1_session is absent although the day is the same: it went out with the first start and
    // is not repeated.
    EXPECT_EQ(thirdMilestones, (std::vector<std::string>{"Appsflyer sessions_start_3", "Firebase sessions_start_3"}));

    // A day and an hour later the game comes back from the background: retention, once.
    const std::string script = dir.Path() + "/resume.script";
    // The run starts at 10:00 on 1 March, so 25 hours bring the clock to just after 11:00 on 2
    // March. The second pause and resume stay on that day and must not send retention again.
    std::ofstream(script) << "wait 4\npause\nadvance-clock 25h\nresume\nwait 1\npause\nresume\nwait 1\nquit\n";
    auto resumed = Start(dir, dir.Path() + "/resume.jsonl", {"--script", script});
    ASSERT_EQ(resumed.exitCode, 0) << resumed;
    int retention = 0;
    // Each comparison adds 0 or 1. One sending makes two lines, one per service; a repeat at the
    // second resume would make four.
    for (const Json& line : Journal(dir.Path() + "/resume.jsonl")) retention += line["event"] == "day_1_retention";
    EXPECT_EQ(retention, 2) << "one each to Firebase and AppsFlyer";
}

TEST(AnalyticsE2E, GameEventsCarryTheDefaultParametersAndNothingReachesFacebook) {
    e2e::DataDir dir;
    const std::string journal = dir.Path() + "/analytics.jsonl";
    auto run = Start(dir, journal, {"--bot", "smart", "--levels", "2"});
    ASSERT_EQ(run.exitCode, 0) << run;
    std::set<std::string> gameEvents;
    for (const Json& line : Journal(journal)) {
        const std::string event = line["event"];
        SCOPED_TRACE(line.dump());
        EXPECT_NE(line["service"], "Facebook");
        const Json& params = line["params"];
        // secs_in_game stands for the whole default set here: its absence shows that a milestone
        // went out without the defaults.
        const bool defaults = params.contains("secs_in_game");
        // Remote configuration's outcome goes before the game core gives its parameters.
        if (event.rfind("remote_config_", 0) == 0) continue;
        // These events must go without the defaults, so they are checked for that and kept out of
        // gameEvents. The Facebook check above has already run for them.
        if (IsMilestone(event) || event == "ad_impression_show_mopub" || event == "bi_install") {
            EXPECT_FALSE(defaults);
            continue;
        }
        gameEvents.insert(event);
        for (const char* name : {"secs_in_game", "session_id", "level_number", "sublevel_id", "coins"})
            EXPECT_TRUE(params.contains(name)) << name;
        // The data folder is new, so this is the player's first session.
        EXPECT_EQ(params["session_id"], 1);
    }
    // Keeps the loop from passing on nothing: a journal without game events would satisfy every
    // check inside it.
    for (const char* event : {"game_complete_load", "game_start_level", "game_complete_level"})
        EXPECT_TRUE(gameEvents.count(event)) << event;
}

// Lets the system choose a port, so the test does not depend on a fixed number being unused.
// Nothing reserves the number once it is returned.
int FreePort() {
    httplib::Server probe;
    const int port = probe.bind_to_any_port("127.0.0.1");
    probe.stop();
    return port;
}

// Each call replaces the whole file, so calling it again between runs moves the client to another
// port while the key stays the same. The file is settings.json in the data folder, so no argument
// has to name it.
void WriteSettings(const e2e::DataDir& dir, int port) {
    // Each inner pair of a string and a value becomes an object member. The half-second intervals
    // leave room for several flushes and retries in a run of a few seconds.
    std::ofstream(dir.Path() + "/settings.json") << Json{
        {"amplitude",
         {{"apiKey", "test-amplitude-key"},
          {"serverUrl", "http://127.0.0.1:" + std::to_string(port) + "/events"},
          {"flushSeconds", 0.5},
          {"retryBaseSeconds", 0.5}}}}.dump();
}

TEST(AnalyticsE2E, AmplitudeEventsHeldWhileTheCollectorIsDownArriveOnceAfterARestart) {
    e2e::DataDir dir;
    WriteSettings(dir, FreePort());  // nothing listens there
    auto offline = Start(dir, dir.Path() + "/offline.jsonl", {"--seconds", "8"});
    ASSERT_EQ(offline.exitCode, 0) << offline;
    // Keeps counting through both runs, to be compared at the end with what was delivered or is
    // still queued.
    int journaled = 0;
    for (const Json& line : Journal(dir.Path() + "/offline.jsonl")) journaled += line["service"] == "Amplitude";
    // Without events held from the offline run, the restart would have nothing to prove.
    ASSERT_GT(journaled, 0);
    EXPECT_EQ(dir.Log().find("test-amplitude-key"), std::string::npos) << "the key is never logged";

    // The collector has to be up before the second start, since its port goes into the settings.
    // The data folder is kept, and with it the queue of the offline run.
    varno::testing::LocalCollector collector;
    WriteSettings(dir, collector.Port());
    auto online = Start(dir, dir.Path() + "/online.jsonl", {"--seconds", "8"});
    ASSERT_EQ(online.exitCode, 0) << online;
    for (const Json& line : Journal(dir.Path() + "/online.jsonl")) journaled += line["service"] == "Amplitude";

    // Events of the run's last moments may still wait for their batch, or for the answer to it:
    // they are kept for the next start, which sends them under the same insert ids.
    std::ifstream queueFile(dir.Path() + "/amplitude_queue.json");
    // With exceptions off, a missing or broken file gives a discarded value, which the next check
    // reports as a plain failure.
    const Json queue = Json::parse(queueFile, nullptr, false);
    ASSERT_FALSE(queue.is_discarded());
    std::set<std::string> pending;
    for (const Json& event : queue["events"]) pending.insert(event["insert_id"].get<std::string>());
    const std::set<std::string> delivered(collector.ids.begin(), collector.ids.end());
    // An event that arrived but whose answer was not seen is in both sets, so the union counts it
    // once. With 10 journaled, 9 delivered and 2 pending, one of them also delivered, the union is
    // 9 + 2 - 1 = 10.
    std::set<std::string> all = delivered;
    all.insert(pending.begin(), pending.end());

    EXPECT_EQ(collector.keys, (std::set<std::string>{"test-amplitude-key"}));
    // A smaller union means an event was lost; a larger one means an event was given a second
    // insert id.
    EXPECT_EQ(static_cast<int>(all.size()), journaled)
        << "every event of both runs, each once";
    // ids keeps repeats while the set drops them, so equal sizes mean that no id arrived twice.
    EXPECT_EQ(collector.ids.size(), delivered.size()) << "nothing sent twice";
    // bi_install belongs to the first start, so its arrival at the front shows that held events go
    // out before the new run's own.
    EXPECT_EQ(collector.events.front(), "bi_install");
    EXPECT_EQ(dir.Log().find("test-amplitude-key"), std::string::npos);
    namespace fs = std::filesystem;
    // The mask keeps only the read, write and execute bits. Comparing for equality makes any group
    // or other permission fail, not just a missing owner one.
    EXPECT_EQ(fs::status(dir.Path() + "/amplitude_queue.json").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write)
        << "the queued events are the player's alone";
}

}  // namespace
