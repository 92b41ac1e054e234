#pragma once
// One GET or POST made through WebClient. Its state changes only on the main thread, when
// the client delivers the outcome in the frame's dispatch phase, so game code reads it
// without locks; `Completed` is raised there once.
#include "engine/reactive/Event.h"
#include "engine/web/WebResult.h"

#include <functional>
#include <string>

namespace varno::engine {

class WebRequest {
public:
    WebRequest(std::string method, std::string url);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Method() const { return m_method; }
    const std::string& Url() const { return m_url; }

    bool IsDone() const { return m_result != WebResult::InProgress; }
    WebResult Result() const { return m_result; }
    bool Succeeded() const { return m_result == WebResult::Success; }
    // The HTTP status, or 0 while no answer has arrived.
    long ResponseCode() const { return m_responseCode; }
    // The answer's body, for Success and ProtocolError; empty otherwise.
    const std::string& Text() const { return m_text; }
    // Why the request failed; empty on success.
    const std::string& Error() const { return m_error; }

    // Raised once, on the main thread, when the request completes. Handlers are released
    // afterwards, so one that holds the request does not keep it alive.
    Event<WebRequest&> Completed;
    // Calls `handler` at once when the request is done already, else when it completes.
    void OnCompleted(std::function<void(WebRequest&)> handler);

    // Stops the transfer. A request still in progress completes at once with
    // ConnectionError "Request aborted" (Completed is raised within this call).
    void Abort();

private:
    friend class WebClient;
    // Ignored when the request is done already (an abort overtook the transfer).
    void Complete(WebResult result, long responseCode, std::string text, std::string error);
    // Done without raising Completed: the engine is going away, nobody may be called back.
    void Cancel(std::string error);

    std::string m_method;
    std::string m_url;
    WebResult m_result = WebResult::InProgress;
    long m_responseCode = 0;
    std::string m_text;
    std::string m_error;
    std::function<void()> m_abortTransfer;
};

}  // namespace varno::engine
