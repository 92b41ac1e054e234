/*
 * Moves a request from in progress to done exactly once: Complete, Abort and Cancel each check
 * IsDone first, so whichever comes first decides the result and the later ones change nothing.
 */
#include "engine/web/WebRequest.h"

#include <utility>

namespace varno::engine {

WebRequest::WebRequest(std::string method, std::string url) : m_method(std::move(method)), m_url(std::move(url)) {}

void WebRequest::OnCompleted(std::function<void(WebRequest&)> handler) {
    if (IsDone()) handler(*this);
    else Completed.Subscribe(std::move(handler));
}

void WebRequest::Abort() {
    if (IsDone()) return;
    // Taken out before it runs, so it runs once at most. It erases the client's entry for this
    // request, so an outcome posted later finds nothing to deliver.
    if (auto abort = std::exchange(m_abortTransfer, nullptr)) abort();
    Complete(WebResult::ConnectionError, 0, {}, "Request aborted");
}

void WebRequest::Complete(WebResult result, long responseCode, std::string text, std::string error) {
    if (IsDone()) return;
    m_abortTransfer = nullptr;
    m_result = result;
    m_responseCode = responseCode;
    m_text = std::move(text);
    m_error = std::move(error);
    // Released even when a handler throws: the event never fires again.
    struct ClearAfter {
        Event<WebRequest&>& event;
        ~ClearAfter() { event.Clear(); }
    } clear{Completed};
    // The fields are final by now, so a handler can read the result.
    Completed.Invoke(*this);
}

void WebRequest::Cancel(std::string error) {
    if (IsDone()) return;
    m_abortTransfer = nullptr;
    m_result = WebResult::ConnectionError;
    m_error = std::move(error);
    Completed.Clear();
}

}  // namespace varno::engine
