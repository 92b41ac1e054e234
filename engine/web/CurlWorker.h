#pragma once
// The thread that moves the bytes: every transfer of a WebClient runs on one worker
// thread through a libcurl multi handle, so the main thread never waits on the network.
// Transfers report back through their own callback on the worker thread; the client turns
// that into main-thread work.
#include "engine/web/WebResult.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace varno::engine {

struct WebTransferRequest {
    std::string method;  // "GET" or "POST"
    std::string url;
    std::string body;    // POST only
    WebHeaders headers;
    double timeoutSeconds = 0;  // 0 or less: no limit
    std::size_t maxResponseBytes = 64u << 20;
};

struct WebTransferOutcome {
    WebResult result = WebResult::ConnectionError;
    long responseCode = 0;
    std::string text;
    std::string error;
};

class WebTransfer {
public:
    using Finished = std::function<void(WebTransferOutcome)>;
    WebTransfer(WebTransferRequest request, Finished finished)
        : m_request(std::move(request)), m_finished(std::move(finished)) {}

    const WebTransferRequest& Request() const { return m_request; }
    // Thread-safe. A cancelled transfer never calls its callback.
    void Cancel() { m_cancelled = true; }
    bool IsCancelled() const { return m_cancelled; }
    // Called once by the worker.
    void Finish(WebTransferOutcome outcome) {
        if (!m_cancelled) m_finished(std::move(outcome));
    }

private:
    const WebTransferRequest m_request;
    Finished m_finished;
    std::atomic<bool> m_cancelled{false};
};

class CurlWorker {
public:
    CurlWorker();
    // Stops every transfer without calling back and joins the thread.
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    // Thread-safe.
    void Start(std::shared_ptr<WebTransfer> transfer);
    // Thread-safe: marks the transfer cancelled and wakes the worker to drop it.
    void Cancel(const std::shared_ptr<WebTransfer>& transfer);

private:
    struct Active;
    void Run();
    void Wake();

    void* m_multi = nullptr;  // CURLM*, kept out of this header
    std::mutex m_mutex;
    std::vector<std::shared_ptr<WebTransfer>> m_incoming;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace varno::engine
