/*
 * Follows an analytics event from LogEvent() through the upload queue to an HTTP collector, and
 * checks what stays queued when the collector fails, the client restarts or the engine goes first.
 * Delivery gives a test its engine, journal and queue file, and its Client() builds a client on
 * them with short upload times. Requests take real time while the engine's clock is simulated, so
 * the tests tick the engine in a loop with short sleeps. A second Client() on the same Delivery
 * reads the same queue file, which plays a restart.
 */
#include "analytics/sdk/AmplitudeSdk.h"
#include "analytics/sdk/AnalyticsJournal.h"
#include "engine/debug/Log.h"
#include "engine/runtime/Engine.h"

#include "tests/support/analytics/LocalCollector.h"
#include "tests/support/web/FaultServer.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

namespace varno::testing {
namespace {

using Json = nlohmann::json;

using Collector = LocalCollector;

struct Delivery {
    engine::Engine engine{std::make_unique<engine::SimulatedClock>(0.05)};
    AnalyticsJournal journal;
    // The process id and the test's name keep runs and tests from sharing a queue.
    std::filesystem::path queue = std::filesystem::temp_directory_path() /
                                  ("amplitude_queue_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    // A file left by an interrupted run would be loaded as pending events and upset the counts.
    Delivery() { std::filesystem::remove(queue); }
    ~Delivery() { std::filesystem::remove(queue); }

    std::unique_ptr<AmplitudeClient> Client(const std::string& url, double timeoutSeconds = 10.0) {
        AmplitudeDelivery delivery;
        delivery.upload.timeoutSeconds = timeoutSeconds;
        delivery.upload.flushSeconds = 0.1;
        delivery.upload.retryBaseSeconds = 0.2;
        delivery.upload.batchSize = 2;
        delivery.queueFile = queue;
        auto client = std::make_unique<AmplitudeClient>(journal, delivery);
        client->Init(url, "secret-key");
        return client;
    }
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 400 && !done(); ++i) {
            engine.Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more after the loop, so a condition that came true on the last tick still
        // counts.
        return done();
    }
};

TEST(AmplitudeDelivery, BatchesArriveWithTheKeyAndAFailedBatchIsRetriedUnderTheSameIds) {
    Collector collector;
    Delivery d;
    auto client = d.Client(collector.Url());
    collector.status = 503;
    for (const char* name : {"a", "b", "c"}) client->LogEvent(name, {});
    // Three pending and nothing sending already holds before the first attempt. The time condition
    // makes the wait cover that attempt and leaves room for retries, with a flush after 0.1 s and
    // a retry base of 0.2 s.
    ASSERT_TRUE(d.RunUntil([&] { return client->Uploader()->Pending() == 3 && !client->Uploader()->IsSending() &&
                                        d.engine.Time().realtimeSinceStartup > 1.0; }));
    collector.status = 200;
    ASSERT_TRUE(d.RunUntil([&] { return client->Uploader()->Pending() == 0; }));
    EXPECT_EQ(collector.keys, std::set<std::string>{"secret-key"});
    EXPECT_EQ(collector.ids.size(), 3u);
    // Three events at a batch size of 2 go out as two and one.
    EXPECT_EQ(collector.batches, 2) << "at most two events a batch";
}

// Collectors that misbehave: each send keeps its time limit and reads a bounded answer, the
// events stay queued for a later try, and the frames go on meanwhile.
TEST(AmplitudeDelivery, MisbehavingCollectorsKeepTheEventsAndNeverHoldAFrame) {
    using fault_test::Fault;
    for (Fault fault : fault_test::kAllFaults) {
        SCOPED_TRACE(static_cast<int>(fault));
        fault_test::FaultServer faulty(fault);
        Delivery d;
        auto client = d.Client(faulty.Url(), 1.0);
        client->LogEvent("a", {});
        // The second event fills the batch of 2.
        client->LogEvent("b", {});
        const auto started = std::chrono::steady_clock::now();
        bool sent = false;
        long long frames = 0;
        while (std::chrono::steady_clock::now() - started < std::chrono::seconds(6)) {
            d.engine.Tick();
            ++frames;
            // Remembers that a send was seen, so that not sending can be told apart from not
            // having started. The loop then stops at the end of the first attempt, before a retry
            // could make IsSending() true again.
            sent = sent || client->Uploader()->IsSending();
            if (sent && !client->Uploader()->IsSending()) break;  // the attempt has ended
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(sent) << "no batch went out";
        EXPECT_FALSE(client->Uploader()->IsSending()) << "the attempt outlived its 1 s limit by far";
        EXPECT_EQ(client->Uploader()->Pending(), 2u) << "nothing is lost";
        if (fault == Fault::NeverAnswers || fault == Fault::Slow) {
            // Each pass sleeps only 2 ms, so an attempt lasting about a second leaves room for
            // hundreds of frames. A tick that waited for the answer would leave only a few.
            EXPECT_GT(frames, 20) << "the limit ended it, and the frames went on while the batch was out";
        }
        if (fault == Fault::Huge) {
            EXPECT_LT(faulty.BytesSent(), 16ll << 20) << "the answer is read bounded";
        }
    }
}

TEST(AmplitudeDelivery, PendingEventsSurviveARestartAndKeepTheirIds) {
    Delivery d;
    std::vector<std::string> idsBefore;
    {
        auto client = d.Client("http://127.0.0.1:9/events");  // nothing listens
        client->LogEvent("kept", {});
        d.engine.RunFrames(2);
    }
    // The first client is destroyed by now, so the file holds what a restart would find.
    Json stored = Json::parse(std::ifstream(d.queue));
    ASSERT_EQ(stored["events"].size(), 1u);
    const std::string id = stored["events"][0]["insert_id"];
    EXPECT_EQ(std::string(stored.dump()).find("secret-key"), std::string::npos) << "the key stays out of the file";

    Collector collector;
    auto client = d.Client(collector.Url());
    client->LogEvent("new", {});
    ASSERT_TRUE(d.RunUntil([&] { return collector.Count() == 2; }));
    // The restored event goes out ahead of the new one, under the id read from the file.
    EXPECT_EQ(collector.ids.front(), id);
    EXPECT_NE(collector.ids.back(), id);
}

TEST(AmplitudeDelivery, OnlyHttpsOrThisMachineReceivesEvents) {
    struct Case {
        const char* url;
        bool accepted;
    };
    for (const Case& c : {Case{"https://collect.example.com/events", true}, Case{"http://127.0.0.1:8080/events", true},
                          Case{"http://localhost/events", true}, Case{"http://[::1]:80/events", true},
                          Case{"http://collect.example.com/events", false},
                          Case{"http://127.0.0.1.evil.com/events", false},
                          Case{"http://user@evil.com@127.0.0.1/x", true}, Case{"ftp://127.0.0.1/", false},
                          Case{"https://", false}}) {
        std::string why;
        EXPECT_EQ(IsAcceptableCollectionUrl(c.url, why), c.accepted) << c.url << ": " << why;
    }
    Delivery d;
    engine::LogCapture log;
    auto client = d.Client("http://collect.example.com/events");
    // A refused address leaves the client without an uploader, so callers have to expect null
    // here.
    EXPECT_EQ(client->Uploader(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "plain HTTP is only allowed to this machine"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "secret-key"));
}

// The application context that owns the client goes after the engine; a request in flight
// is answered to no one.
TEST(AmplitudeDelivery, AClientThatOutlivesItsEngineOnlyKeepsItsEvents) {
    LocalCollector collector;
    std::filesystem::path queue;
    // Declared outside the block so that the client outlives the engine in it.
    std::unique_ptr<AmplitudeClient> client;
    {
        Delivery d;
        queue = d.queue;
        client = d.Client(collector.Url());
        client->LogEvent("in_flight", {});
        d.RunUntil([&] { return client->Uploader()->IsSending(); });
        // Logged after the wait for the first send, so it joins the queue behind that event. Both
        // are expected in the file, as the first was never confirmed.
        client->LogEvent("kept", {});
        d.queue.clear();  // the file stays for the check below
    }
    client.reset();
    const Json stored = Json::parse(std::ifstream(queue));
    EXPECT_EQ(stored["events"].size(), 2u);
    std::filesystem::remove(queue);
}

TEST(AmplitudeDelivery, AnUnreadableQueueIsKeptAside) {
    Delivery d;
    std::ofstream(d.queue) << "{ not json";
    engine::LogCapture log;
    auto client = d.Client("http://127.0.0.1:9/events");
    EXPECT_EQ(client->Uploader()->Pending(), 0u);
    auto aside = d.queue;
    // The suffix is added to the full name, so the copy ends in \".json.corrupt\". Delivery
    // removes only the queue file, so the test removes this one.
    aside += ".corrupt";
    EXPECT_TRUE(std::filesystem::exists(aside));
    std::filesystem::remove(aside);
}

}  // namespace
}  // namespace varno::testing
