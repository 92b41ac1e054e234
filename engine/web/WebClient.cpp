#include "engine/web/WebClient.h"

#include "engine/debug/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/web/CurlWorker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace varno::engine {
namespace {

bool SameHeaderName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// Header names and values come from settings and remote data: a line break would let them
// add headers of their own, so such a request is refused instead of sent.
std::string InvalidHeader(const WebHeaders& headers) {
    for (const auto& [name, value] : headers) {
        bool badName = name.empty() || name.find_first_of(":\r\n\0 \t", 0, 6) != std::string::npos;
        bool badValue = value.find_first_of("\r\n\0", 0, 3) != std::string::npos;
        if (badName || badValue) return fmt::format("Invalid request header '{}'", name);
    }
    return {};
}

}  // namespace

struct WebClient::State {
    struct Entry {
        std::shared_ptr<WebRequest> request;
        std::shared_ptr<WebTransfer> transfer;
    };
    std::unordered_map<std::uint64_t, Entry> inFlight;
    std::uint64_t nextId = 0;
    std::unique_ptr<CurlWorker> worker;  // made with the first request

    CurlWorker& Worker() {
        if (!worker) worker = std::make_unique<CurlWorker>();
        return *worker;
    }
};

WebClient::WebClient(Engine& engine) : m_engine(engine), m_state(std::make_shared<State>()) {}

WebClient::~WebClient() {
    // Joining the worker first means nothing posts to the dispatcher any more; outcomes
    // posted already find the state gone and do nothing.
    m_state->worker.reset();
    for (auto& [id, entry] : m_state->inFlight) entry.request->Cancel("Request cancelled: the engine stopped");
    m_state->inFlight.clear();
    m_state.reset();
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url, double timeoutSeconds, WebHeaders headers,
                                           std::size_t maxResponseBytes) {
    return Send("GET", std::move(url), {}, std::move(headers), timeoutSeconds, maxResponseBytes);
}

std::shared_ptr<WebRequest> WebClient::Post(std::string url, std::string body, std::string contentType,
                                            double timeoutSeconds, WebHeaders headers, std::size_t maxResponseBytes) {
    bool hasContentType = std::any_of(headers.begin(), headers.end(),
                                      [](const auto& header) { return SameHeaderName(header.first, "Content-Type"); });
    if (!hasContentType && !contentType.empty()) headers.insert(headers.begin(), {"Content-Type", std::move(contentType)});
    return Send("POST", std::move(url), std::move(body), std::move(headers), timeoutSeconds, maxResponseBytes);
}

std::size_t WebClient::InFlight() const { return m_state->inFlight.size(); }

std::shared_ptr<WebRequest> WebClient::Send(std::string method, std::string url, std::string body, WebHeaders headers,
                                            double timeoutSeconds, std::size_t maxResponseBytes) {
    auto request = std::make_shared<WebRequest>(method, url);
    std::uint64_t id = ++m_state->nextId;
    m_state->inFlight.emplace(id, State::Entry{request, nullptr});

    if (std::string invalid = InvalidHeader(headers); !invalid.empty()) {
        Deliver(id, {WebResult::DataProcessingError, 0, {}, std::move(invalid)});
        return request;
    }

    // Runs on the worker thread: only hands the outcome to the main thread.
    auto finished = [this, id](WebTransferOutcome outcome) { Deliver(id, std::move(outcome)); };
    WebTransferRequest transferRequest{std::move(method), std::move(url),  std::move(body),
                                       std::move(headers), timeoutSeconds, maxResponseBytes};
    auto transfer = std::make_shared<WebTransfer>(std::move(transferRequest), std::move(finished));
    m_state->inFlight[id].transfer = transfer;

    std::weak_ptr<State> weakState = m_state;
    request->m_abortTransfer = [weakState, id] {
        auto state = weakState.lock();
        if (!state) return;
        auto it = state->inFlight.find(id);
        if (it == state->inFlight.end()) return;
        if (state->worker && it->second.transfer) state->worker->Cancel(it->second.transfer);
        state->inFlight.erase(it);
    };
    try {
        m_state->Worker().Start(std::move(transfer));
    } catch (const std::exception& e) {
        Log::Error("Web requests are unavailable: {}", e.what());
        Deliver(id, {WebResult::ConnectionError, 0, {}, e.what()});
    }
    return request;
}

void WebClient::Deliver(std::uint64_t id, WebTransferOutcome outcome) {
    // Thread-safe: the dispatcher outlives this client (both belong to the engine, and the
    // worker is joined before the client goes), and the state is checked on the main thread.
    std::weak_ptr<State> weakState = m_state;
    m_engine.Dispatcher().Post([weakState, id, outcome = std::move(outcome)]() mutable {
        auto state = weakState.lock();
        if (!state) return;
        auto it = state->inFlight.find(id);
        if (it == state->inFlight.end()) return;  // aborted meanwhile
        auto request = std::move(it->second.request);
        state->inFlight.erase(it);
        request->Complete(outcome.result, outcome.responseCode, std::move(outcome.text), std::move(outcome.error));
    });
}

}  // namespace varno::engine
