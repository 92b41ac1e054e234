#pragma once
// Binds tracking consent (on iOS only: the controller over the tracking prompt and its
// waiter) and puts the install-referrer bridge's object in place, with the native side
// answering from the settings' referrer.
#include "privacy/PrivacySettings.h"

#include <string_view>

namespace varno {

namespace engine {
class DiContainer;
}

class PrivacyInstaller {
public:
    static constexpr std::string_view BridgeTemplate = "InstallReffererBridge";

    static void InstallBindings(engine::DiContainer& container, const PrivacySettings& settings);
    // The consent half alone: nothing unless the running platform is iOS.
    static void InstallIdfa(engine::DiContainer& container, const PrivacySettings& settings);
};

}  // namespace varno
