#pragma once
// The application bindings that come with the module framework: the player profile and
// every auto-bound data model, the modules sub-loader, the factories of the data, scene and
// module load commands, the module show and hide signals, and the ads and analytics facades
// over whatever IAds and IAnalytics are bound. LoaderConfigs installs it last.
#include "engine/di/DiContainer.h"

namespace varno {

class MetaCoreInstaller {
public:
    static void InstallBindings(engine::DiContainer& container);
};

}  // namespace varno
