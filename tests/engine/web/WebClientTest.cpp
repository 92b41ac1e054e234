/*
 * Runs the web client against a real local HTTP server and checks how requests end, on which
 * thread and in which frame phase results arrive, and what abort and engine shutdown do to
 * requests in flight. A request is sent through the engine's client, and its result reaches the
 * test only while the engine is ticked, so the tests loop on TickUntil before reading it. The
 * server's gate keeps "/slow" unanswered, which lets a test hold a request open for as long as it
 * needs.
 */
#include "engine/web/WebClient.h"

#include "LocalServer.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

using namespace varno::engine;
using web_test::LocalServer;

namespace {

// Ticks the engine until `done` holds, letting real time pass for the worker and server.
bool TickUntil(Engine& engine, const std::function<bool()>& done) {
    // The condition is checked before the pause, so a request that is already done costs no wait.
    // The result is false if the limit runs out first, which is why callers assert it.
    return engine.RunUntil(
        [&] {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        },
        30000);
}

bool TickUntilDone(Engine& engine, const std::shared_ptr<WebRequest>& request) {
    return TickUntil(engine, [&] { return request->IsDone(); });
}

// A port on 127.0.0.1 with nobody listening.
int RefusingPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which makes bind pick a free one. getsockname then
    // reads back which one it was, and closing the socket leaves nobody to accept a connection
    // there.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // In and out: getsockname reads the buffer's size from it and writes back the size it used.
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // The port is stored in network byte order and has to be converted before it goes into a URL.
    return ntohs(address.sin_port);
}

// Linux keeps one directory entry here for each thread of the process, so counting the entries
// counts the threads.
std::size_t ThreadCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

// The server is up before a test body starts and is stopped after it ends, so it outlives every
// engine created inside a test.
struct WebClientTest : ::testing::Test {
    LocalServer server;
};

}  // namespace

TEST_F(WebClientTest, OutcomesAreClassifiedByHowTheRequestEnded) {
    // Each case pairs a way to send a request with the outcome it must have. A code of 0 means
    // that no HTTP status was received. An empty error is found in any string, so such a case only
    // requires that a failure has some message.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<WebRequest>(WebClient&)> send;
        WebResult result;
        long code;
        std::string text;
        std::string error;  // a part of Error()
    };
    const std::string refused = "http://127.0.0.1:" + std::to_string(RefusingPort()) + "/";
    // "onnect" leaves out the first letter so that it matches with either capitalisation. The
    // undecodable body keeps its status of 200, because the response did arrive and only its
    // content failed. The bad header fails with code 0 and an error that names the header.
    const Case cases[] = {
        {"success", [&](WebClient& c) { return c.Get(server.Url("/hello"), 5); }, WebResult::Success, 200,
         "hello world", ""},
        {"not found", [&](WebClient& c) { return c.Get(server.Url("/missing"), 5); }, WebResult::ProtocolError, 404,
         "no such thing", "HTTP 404"},
        {"refused", [&](WebClient& c) { return c.Get(refused, 5); }, WebResult::ConnectionError, 0, "",
         "onnect"},
        {"time limit", [&](WebClient& c) { return c.Get(server.Url("/slow"), 0.2); }, WebResult::ConnectionError, 0,
         "", "timed out"},
        {"undecodable body", [&](WebClient& c) { return c.Get(server.Url("/bad-gzip"), 5); },
         WebResult::DataProcessingError, 200, "", ""},
        {"not http", [&](WebClient& c) { return c.Get("file:///etc/passwd", 5); }, WebResult::ConnectionError, 0, "",
         ""},
        {"header injection",
         [&](WebClient& c) { return c.Get(server.Url("/hello"), 5, {{"X-Token", "a\r\nX-Admin: 1"}}); },
         WebResult::DataProcessingError, 0, "", "Invalid request header 'X-Token'"},
    };
    Engine engine;
    auto& client = engine.Get<WebClient>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = c.send(client);
        // Holds even for requests that can never be sent: they too report their failure later,
        // through the ticks, and not from the sending call.
        EXPECT_EQ(request->Result(), WebResult::InProgress);
        ASSERT_TRUE(TickUntilDone(engine, request));
        EXPECT_EQ(request->Result(), c.result) << ToString(request->Result()) << ": " << request->Error();
        EXPECT_EQ(request->ResponseCode(), c.code);
        EXPECT_EQ(request->Text(), c.text);
        if (c.result != WebResult::Success) {
            EXPECT_FALSE(request->Error().empty());
        }
        EXPECT_NE(request->Error().find(c.error), std::string::npos) << request->Error();
    }
    // Every outcome, failures included, has to take its request off the client's list.
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(WebClientTest, PostSendsBodyContentTypeAndHeaders) {
    Engine engine;
    auto& client = engine.Get<WebClient>();
    std::string body = R"({"event": "game_start_level", "text": "caf\u00e9 & co"})" + std::string(5000, '.');
    auto post = client.Post(server.Url("/echo"), body, "application/json", 5);
    // Header names ignore case, so the lower-case one has to replace the content type argument and
    // not be sent beside it. The server sees only text/csv.
    auto overridden = client.Post(server.Url("/echo"), "x", "application/json", 5, {{"content-type", "text/csv"}});
    auto get = client.Get(server.Url("/headers"), 5, {{"X-Token", "secret-123"}});
    // All three are in flight together and may finish in any order.
    ASSERT_TRUE(TickUntil(engine, [&] { return post->IsDone() && overridden->IsDone() && get->IsDone(); }));
    EXPECT_EQ(post->Text(), "application/json\n" + body);
    EXPECT_EQ(overridden->Text(), "text/csv\nx");
    EXPECT_EQ(get->Text(), "secret-123");
}

TEST_F(WebClientTest, CompletedIsRaisedOnceOnTheMainThreadInTheDispatchPhase) {
    Engine engine;
    auto request = engine.Get<WebClient>().Get(server.Url("/hello"), 5);
    int calls = 0;
    // The checks inside run only if the handler is called, so the count below also proves that
    // they took place.
    request->Completed.Subscribe([&](WebRequest& done) {
        ++calls;
        EXPECT_TRUE(engine.Dispatcher().IsMainThread());
        EXPECT_EQ(engine.Loop().CurrentPhase(), FramePhase::Dispatch);
        EXPECT_EQ(done.Text(), "hello world");
    });
    ASSERT_TRUE(TickUntilDone(engine, request));
    // A few more frames give a second, unwanted call the chance to show up.
    engine.RunFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(request->Completed.HasListeners());  // released, so a handler holding the request does not leak it

    int late = 0;
    request->OnCompleted([&](WebRequest&) { ++late; });  // done already: called at once
    EXPECT_EQ(late, 1);
}

TEST_F(WebClientTest, AbortEndsTheRequestAtOnceAndNothingArrivesLater) {
    Engine engine;
    auto request = engine.Get<WebClient>().Get(server.Url("/slow"), 30);
    int calls = 0;
    request->OnCompleted([&](WebRequest&) { ++calls; });
    // Waits until the server is really handling the request, so the abort hits one that is in
    // flight and not one still queued.
    ASSERT_TRUE(TickUntil(engine, [&] { return server.SlowStarted() == 1; }));

    request->Abort();
    // No tick lies between the abort and this line: the callback runs inside Abort() itself.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(request->Result(), WebResult::ConnectionError);
    EXPECT_EQ(request->Error(), "Request aborted");
    EXPECT_EQ(engine.Get<WebClient>().InFlight(), 0u);

    // Lets the held answer go out. The next request then takes a full round trip, which gives a
    // stray result time to arrive before the count is checked again.
    server.OpenGate();
    auto after = engine.Get<WebClient>().Get(server.Url("/hello"), 5);  // the worker goes on serving
    ASSERT_TRUE(TickUntilDone(engine, after));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(after->Result(), WebResult::Success);
}

TEST_F(WebClientTest, StoppingTheEngineCancelsRequestsInFlightWithoutCallingBack) {
    // Taken with the server already running and before the engine exists, so any difference at the
    // end comes from threads the engine left behind.
    std::size_t threadsBefore = ThreadCount();
    // Declared outside the engine's scope so that the requests can still be inspected after the
    // engine is gone.
    std::shared_ptr<WebRequest> slow, finished;
    bool called = false;
    {
        Engine engine;
        auto& client = engine.Get<WebClient>();
        slow = client.Get(server.Url("/slow"), 30);
        slow->OnCompleted([&](WebRequest&) { called = true; });
        ASSERT_TRUE(TickUntil(engine, [&] { return server.SlowStarted() == 1; }));
        // Answered by the worker but never dispatched: no frame runs before the engine stops.
        finished = client.Get(server.Url("/hello"), 5);
        finished->OnCompleted([&](WebRequest&) { called = true; });
        while (engine.Dispatcher().Pending() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(called);
    // One request was still waiting on the server, the other had its answer queued but not
    // delivered. Both have to end as cancelled, since an undelivered answer does not count as a
    // success.
    for (const auto& request : {slow, finished}) {
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(request->Result(), WebResult::ConnectionError);
        EXPECT_NE(request->Error().find("cancelled"), std::string::npos);
    }
    EXPECT_EQ(ThreadCount(), threadsBefore);
    slow->Abort();  // harmless once the engine is gone
}

TEST(NetworkReachability, IsASettableValueThatDefaultsToLocalAreaNetwork) {
    Engine engine;
    auto& client = engine.Get<WebClient>();
    EXPECT_EQ(client.Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    client.SetReachability(NetworkReachability::NotReachable);
    // Asks the engine for the client again: the value has to be found there, so both calls must
    // reach the same client.
    EXPECT_EQ(engine.Get<WebClient>().Reachability(), NetworkReachability::NotReachable);

    NetworkReachability parsed{};
    // The parser takes short names such as "carrier" as well as the enumerator's own name, and
    // returns false for text it does not know.
    EXPECT_TRUE(TryParseNetworkReachability("carrier", parsed));
    EXPECT_EQ(parsed, NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(TryParseNetworkReachability("NotReachable", parsed));
    EXPECT_EQ(parsed, NetworkReachability::NotReachable);
    EXPECT_FALSE(TryParseNetworkReachability("wifi-ish", parsed));
}
