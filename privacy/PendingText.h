#pragma once
// A text that arrives later (an answer of the native side). It completes once; handlers
// added afterwards are called at once.
#include "engine/reactive/Event.h"

#include <functional>
#include <optional>
#include <string>

namespace varno {

class PendingText {
public:
    bool IsCompleted() const { return m_result.has_value(); }
    // "" until completed.
    const std::string& Result() const;
    void OnCompleted(std::function<void(const std::string&)> handler);
    // Ignored once completed.
    void SetResult(std::string text);

private:
    std::optional<std::string> m_result;
    engine::Event<const std::string&> m_completed{"PendingText.Completed"};
};

}  // namespace varno
