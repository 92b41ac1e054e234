#pragma once
// Binds the geo lookup: its configuration from the settings, the service and its waiter.
#include "core/services/geo/GeoSettings.h"

namespace varno {

namespace engine {
class DiContainer;
}

class IpApiInstaller {
public:
    static void InstallBindings(engine::DiContainer& container, const GeoSettings& settings);
};

}  // namespace varno
