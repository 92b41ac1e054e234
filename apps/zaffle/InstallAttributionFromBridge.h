#pragma once
// The user-acquisition events' source of install-attribution details: the install-referrer
// bridge. An unreachable bridge is an error for the asker (no attribution event then).
#include "analytics/contract/IInstallAttribution.h"

#include <memory>

namespace varno {
class PendingText;
}

namespace zaffle::app {

class InstallAttributionFromBridge final : public varno::IInstallAttribution {
public:
    void GetAttributionDetails(std::function<void(const std::string& details)> onDetails,
                               std::function<void(const std::string& error)> onError) override;

private:
    std::shared_ptr<varno::PendingText> m_pending;  // kept until it answers
};

}  // namespace zaffle::app
