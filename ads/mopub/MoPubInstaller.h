#pragma once
// Binds the ad configuration and, unless the settings select the plain simulator, puts the
// mediation manager over the simulated mediation service in place of the default IAds,
// with its start-up waiter. The facade that every consumer receives decorates whichever
// IAds ends up bound.
#include "ads/mopub/AdsSettings.h"

namespace varno {

namespace engine {
class DiContainer;
}

class MoPubInstaller {
public:
    static void InstallBindings(engine::DiContainer& container, const AdsSettings& settings);
};

}  // namespace varno
