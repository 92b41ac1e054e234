/*
 * Forwards install-attribution details from the install-referrer bridge to the caller's callbacks:
 * an exception thrown by the bridge becomes the error text, and the pending answer is held in a
 * member until it completes.
 */
#include "apps/zaffle/InstallAttributionFromBridge.h"

#include "privacy/InstallReffererBridge.h"
#include "privacy/PendingText.h"

#include <exception>

namespace zaffle::app {

void InstallAttributionFromBridge::GetAttributionDetails(std::function<void(const std::string& details)> onDetails,
                                                         std::function<void(const std::string& error)> onError) {
    try {
        m_pending = varno::InstallReffererBridge::GetAttributionDetails();
    } catch (const std::exception& e) {
        if (onError) onError(e.what());
        return;
    }
    // With no pending answer, neither callback runs.
    if (!m_pending) return;
    m_pending->OnCompleted([onDetails = std::move(onDetails)](const std::string& details) {
        if (onDetails) onDetails(details);
    });
}

}  // namespace zaffle::app
