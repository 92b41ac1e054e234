/*
 * Holds one result and hands it to each handler once, either at once or when it arrives.
 */
#include "privacy/PendingText.h"

namespace varno {

const std::string& PendingText::Result() const {
    static const std::string none;
    return m_result ? *m_result : none;
}

void PendingText::OnCompleted(std::function<void(const std::string&)> handler) {
    if (m_result) handler(*m_result);
    else m_completed.Subscribe(std::move(handler));
}

void PendingText::SetResult(std::string text) {
    if (m_result) return;
    // Stored before the event, so a handler that reads Result or adds another handler finds the
    // text completed.
    m_result = std::move(text);
    m_completed.Invoke(*m_result);
}

}  // namespace varno
