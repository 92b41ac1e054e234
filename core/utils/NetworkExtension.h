#pragma once
// Internet reachability by a real request: a GET to a public address that answers when
// the network works.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace varno {

class NetworkExtension {
public:
    // Calls `action(true)` when the GET succeeds, `action(false)` on any error; on the
    // main thread, from a later frame.
    static void CheckInternetConnection(std::function<void(bool)> action, const std::string& url,
                                        double timeoutSeconds = kTimeoutSeconds);

    // An awaitable check: `co_await check;` then `check->Result()`. The outcome is shared
    // by all checks: every check running at once reports the result of whichever request
    // finished first (one check at a time, as the callers use it).
    class Check {
    public:
        bool IsDone() const;
        bool Result() const;
    };
    static std::shared_ptr<Check> CheckInternetConnectionAsync(const std::string& url,
                                                               double timeoutSeconds = kTimeoutSeconds);

    static constexpr double kTimeoutSeconds = 10.0;
    // A longer answer fails the check (the probe reads no more).
    static constexpr std::size_t kMaxAnswerBytes = 64 * 1024;
};

}  // namespace varno
