#pragma once
// The engine's web facility: GET and POST with time limits. Transfers run on a worker
// thread (started with the first request); every outcome is delivered on the main thread
// through the engine's dispatcher, in the dispatch phase of a later frame. A status of 400
// or more is a ProtocolError. When the engine stops, requests still in flight are cancelled:
// they end as ConnectionError without raising Completed, and no thread is left running.
//
// Reachability is what the device reports about its network. It does not stop requests
// (callers decide, as on a phone); tests and the command line set it to play offline.
#include "engine/web/WebRequest.h"

#include <cstdint>
#include <memory>
#include <string>

namespace varno::engine {

class Engine;
class CurlWorker;
struct WebTransferOutcome;

class WebClient {
public:
    static constexpr std::size_t kMaxResponseBytes = 64u << 20;

    explicit WebClient(Engine& engine);
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // `timeoutSeconds` limits the whole transfer; 0 or less means no limit. An answer longer
    // than `maxResponseBytes` stops the transfer there and fails it.
    std::shared_ptr<WebRequest> Get(std::string url, double timeoutSeconds, WebHeaders headers = {},
                                    std::size_t maxResponseBytes = kMaxResponseBytes);
    // An empty `contentType` sends libcurl's form default; a "Content-Type" in `headers` wins.
    std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType,
                                     double timeoutSeconds, WebHeaders headers = {},
                                     std::size_t maxResponseBytes = kMaxResponseBytes);

    NetworkReachability Reachability() const { return m_reachability; }
    void SetReachability(NetworkReachability reachability) { m_reachability = reachability; }

    // Requests sent and not yet delivered.
    std::size_t InFlight() const;

private:
    struct State;
    std::shared_ptr<WebRequest> Send(std::string method, std::string url, std::string body, WebHeaders headers,
                                     double timeoutSeconds, std::size_t maxResponseBytes);
    // Thread-safe: hands an outcome to the main thread.
    void Deliver(std::uint64_t id, WebTransferOutcome outcome);

    Engine& m_engine;
    NetworkReachability m_reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::shared_ptr<State> m_state;
};

}  // namespace varno::engine
