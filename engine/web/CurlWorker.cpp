/*
 * Runs web transfers on one background thread around a libcurl multi handle. Other threads only
 * queue a transfer under the mutex, mark one as cancelled or wake the loop; easy handles are
 * created, driven and freed by the worker thread alone. Each pass of Run takes in new transfers,
 * drops cancelled ones, lets libcurl work, reports finished ones through Finish and sleeps until
 * there is more to do. An easy handle has to leave the multi handle before its Active is
 * destroyed.
 */
#include "engine/web/CurlWorker.h"

#include "engine/web/CurlLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace varno::engine {
namespace {

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

// Only reached once a worker exists, which means the library is loaded.
const CurlLibrary& Curl() { return CurlLibrary::Get(); }

}  // namespace

// One transfer in progress. libcurl holds pointers to this object and its error buffer, so it must
// stay at one address; Run therefore keeps it behind a unique_ptr.
struct CurlWorker::Active {
    // Also keeps the request body alive, which libcurl reads in place during a POST.
    std::shared_ptr<WebTransfer> transfer;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string response;
    // Tells the size limit apart from other write errors in Outcome.
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    ~Active() {
        // The easy handle goes first because it still refers to the header list. The list may be
        // null, which slist_free_all accepts.
        if (easy) Curl().easy_cleanup(easy);
        Curl().slist_free_all(headers);
    }

    // Called by libcurl for each piece of the body, after decoding, so the limit applies to the
    // unpacked size. With a limit of 100 and 90 bytes held, 10 more are accepted and 11 are
    // refused.
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<Active*>(user);
        std::size_t bytes = size * count;
        if (self->response.size() + bytes > self->transfer->Request().maxResponseBytes) {
            self->tooLarge = true;
            return 0;  // makes libcurl stop with CURLE_WRITE_ERROR
        }
        self->response.append(data, bytes);
        return bytes;
    }

    // Returns an error text when the transfer cannot be set up.
    std::string Setup() {
        const WebTransferRequest& request = transfer->Request();
        easy = Curl().easy_init();
        if (!easy) return "Could not create a transfer";

        CURLcode rc = CURLE_OK;
        // Keeps the first failure and skips the options after it. easy_setopt is variadic and
        // reads its argument as the option's type, so the value must already have that type: hence
        // the L suffixes and casts.
        auto set = [&](CURLoption option, auto value) {
            if (rc == CURLE_OK) rc = Curl().easy_setopt(easy, option, value);
        };
        set(CURLOPT_URL, request.url.c_str());
        set(CURLOPT_NOSIGNAL, 1L);  // a worker thread must not take signals for time limits
        set(CURLOPT_ERRORBUFFER, error);
        set(CURLOPT_WRITEFUNCTION, &Active::Write);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, 10L);
        set(CURLOPT_ACCEPT_ENCODING, "");  // every encoding this libcurl can decode
        set(CURLOPT_USERAGENT, "Varno/1.0");
        // Rounded up to whole milliseconds: 1.5 s gives 1500 and 0.0002 s gives 1. The upper bound
        // keeps the value within a 32-bit long. Zero or less leaves the option unset, so the
        // transfer has no total time limit.
        if (request.timeoutSeconds > 0) {
            // At least 1 ms: 0 would mean no limit at all.
            double ms = std::max(1.0, std::ceil(request.timeoutSeconds * 1000.0));
            set(CURLOPT_TIMEOUT_MS, static_cast<long>(std::min(ms, 2147483647.0)));
        }

        for (const auto& [name, value] : request.headers)
            headers = Curl().slist_append(headers, fmt::format("{}: {}", name, value).c_str());
        // Any other method is sent as a GET and its body is ignored.
        if (request.method == "POST") {
            set(CURLOPT_POST, 1L);
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            set(CURLOPT_POSTFIELDS, request.body.data());
            // libcurl would otherwise wait for "100 Continue" before sending a larger body,
            // which many servers never send.
            headers = Curl().slist_append(headers, "Expect:");
        } else {
            set(CURLOPT_HTTPGET, 1L);
        }
        // Set only now, when the list is complete with the entry the POST branch adds.
        if (headers) set(CURLOPT_HTTPHEADER, headers);
        return rc == CURLE_OK ? std::string() : Curl().easy_strerror(rc);
    }

    // Call this once, while the easy handle still exists: it reads the response code from the
    // handle and moves the body out.
    WebTransferOutcome Outcome(CURLcode rc) {
        WebTransferOutcome outcome;
        Curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &outcome.responseCode);
        if (rc == CURLE_OK) {
            // libcurl counts an HTTP error as a completed transfer. A 404 becomes ProtocolError
            // with the text "HTTP 404", and its body is still passed on.
            if (outcome.responseCode >= 400) {
                outcome.result = WebResult::ProtocolError;
                outcome.error = fmt::format("HTTP {}", outcome.responseCode);
            } else {
                outcome.result = WebResult::Success;
            }
            outcome.text = std::move(response);
            return outcome;
        }
        // Tested before the general case, because libcurl reports this stop as a mere write error.
        if (tooLarge) {
            outcome.result = WebResult::DataProcessingError;
            outcome.error =
                fmt::format("Response is larger than {} bytes", transfer->Request().maxResponseBytes);
            return outcome;
        }
        outcome.result = rc == CURLE_BAD_CONTENT_ENCODING || rc == CURLE_WRITE_ERROR ? WebResult::DataProcessingError
                                                                                     : WebResult::ConnectionError;
        // The buffer holds the more detailed message when libcurl wrote one; the general text for
        // the code stands in otherwise.
        outcome.error = error[0] ? std::string(error) : std::string(Curl().easy_strerror(rc));
        return outcome;
    }
};

CurlWorker::CurlWorker() {
    // Created before the thread, which uses it at once; a throw here leaves no thread to join.
    m_multi = CurlLibrary::Get().multi_init();
    if (!m_multi) throw std::runtime_error("libcurl: could not create a multi handle");
    m_thread = std::thread([this] { Run(); });
}

CurlWorker::~CurlWorker() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    // Ends the sleep in multi_poll so the thread sees m_stopping at once. The join must precede
    // the cleanup, since Run still removes its handles from the multi handle. Transfers queued or
    // running at this point are dropped without Finish.
    Wake();
    m_thread.join();
    Curl().multi_cleanup(Multi(m_multi));
}

void CurlWorker::Start(std::shared_ptr<WebTransfer> transfer) {
    {
        std::lock_guard lock(m_mutex);
        m_incoming.push_back(std::move(transfer));
    }
    Wake();
}

// Only marks the transfer; the worker thread drops it on its next pass and does not call Finish
// for it then.
void CurlWorker::Cancel(const std::shared_ptr<WebTransfer>& transfer) {
    transfer->Cancel();
    Wake();
}

// May be called from any thread. A wake that arrives while the loop is busy makes its next poll
// return at once, so it is not lost.
void CurlWorker::Wake() { Curl().multi_wakeup(Multi(m_multi)); }

void CurlWorker::Run() {
    CURLM* multi = Multi(m_multi);
    std::vector<std::unique_ptr<Active>> active;
    // Removes the handle first, as erasing destroys the Active and frees it. Returns the iterator
    // after the erased entry.
    auto drop = [&](std::vector<std::unique_ptr<Active>>::iterator it) {
        Curl().multi_remove_handle(multi, (*it)->easy);
        return active.erase(it);
    };

    for (;;) {
        std::vector<std::shared_ptr<WebTransfer>> incoming;
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping) break;
            // Swapping keeps the lock short: setup and Finish run without it, so Start does not
            // wait for them.
            incoming.swap(m_incoming);
        }
        for (auto& transfer : incoming) {
            if (transfer->IsCancelled()) continue;
            auto entry = std::make_unique<Active>();
            entry->transfer = std::move(transfer);
            std::string setupError = entry->Setup();
            if (setupError.empty() && Curl().multi_add_handle(multi, entry->easy) != CURLM_OK)
                setupError = "Could not start the transfer";
            if (!setupError.empty()) {
                // The entry was not added to the multi handle, so it is simply destroyed without
                // drop.
                entry->transfer->Finish({WebResult::ConnectionError, 0, {}, setupError});
                continue;
            }
            active.push_back(std::move(entry));
        }
        for (auto it = active.begin(); it != active.end();)
            it = (*it)->transfer->IsCancelled() ? drop(it) : std::next(it);

        int running = 0;
        Curl().multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = Curl().multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(active.begin(), active.end(),
                                   [&](const auto& a) { return a->easy == message->easy_handle; });
            if (it == active.end()) continue;
            // The order matters: Outcome needs the live handle, and the message is no longer valid
            // once drop removes it. The transfer is copied out because drop destroys the entry,
            // and Finish comes last.
            WebTransferOutcome outcome = (*it)->Outcome(message->data.result);
            std::shared_ptr<WebTransfer> transfer = (*it)->transfer;
            drop(it);
            transfer->Finish(std::move(outcome));
        }
        // Sleeps until a socket is ready, a libcurl timer (time limits included) is due, or
        // Wake is called.
        Curl().multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    while (!active.empty()) drop(active.end() - 1);
}

}  // namespace varno::engine
