/*
 * Tests reachability with one GET and reports success as a bool, either to a callback or through a
 * Check that can be polled. Both routes send the same size-capped request. A Check holds no state
 * of its own: it reads one static flag and result, which each new asynchronous check starts over.
 */
#include "core/utils/NetworkExtension.h"

#include "engine/runtime/Engine.h"
#include "engine/web/WebClient.h"

namespace varno {
namespace {

struct SharedCheck {
    bool hasResult = false;
    bool result = false;
};

SharedCheck& Shared() {
    static SharedCheck shared;
    return shared;
}

std::shared_ptr<engine::WebRequest> Probe(const std::string& url, double timeoutSeconds) {
    // Only whether an answer comes matters: a server that streams without end is cut off
    // after a few kilobytes instead of filling memory.
    return engine::Engine::Current().Get<engine::WebClient>().Get(url, timeoutSeconds, {},
                                                                   NetworkExtension::kMaxAnswerBytes);
}

}  // namespace

void NetworkExtension::CheckInternetConnection(std::function<void(bool)> action, const std::string& url,
                                               double timeoutSeconds) {
    auto request = Probe(url, timeoutSeconds);
    request->OnCompleted([action = std::move(action)](engine::WebRequest& done) {
        // An empty callback is accepted; the request still runs and its outcome is dropped.
        if (action) action(done.Succeeded());
    });
}

bool NetworkExtension::Check::IsDone() const { return Shared().hasResult; }
bool NetworkExtension::Check::Result() const { return Shared().result; }

std::shared_ptr<NetworkExtension::Check> NetworkExtension::CheckInternetConnectionAsync(const std::string& url,
                                                                                       double timeoutSeconds) {
    // Cleared before the request goes out, so the new Check cannot report an earlier outcome as
    // its own.
    Shared().hasResult = false;
    auto request = Probe(url, timeoutSeconds);
    request->OnCompleted([](engine::WebRequest& done) {
        // The result is written before the flag, so a caller that sees IsDone turn true reads this
        // answer.
        Shared().result = done.Succeeded();
        Shared().hasResult = true;
    });
    return std::make_shared<Check>();
}

}  // namespace varno
