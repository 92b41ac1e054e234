#pragma once
// Calls a callback only when one is set: optional callbacks are common (ads, commands).
#include <functional>
#include <utility>

namespace varno {

class ActionExtention final {
public:
    ActionExtention() = delete;

    template <typename... Args, typename... Passed>
    static void SafeInvoke(const std::function<void(Args...)>& action, Passed&&... args) {
        if (action) action(std::forward<Passed>(args)...);
    }
};

}  // namespace varno
