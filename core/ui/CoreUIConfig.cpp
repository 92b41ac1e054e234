/*
 * Fills the UI settings from JSON and looks up the bound instance.
 */
#include "core/ui/CoreUIConfig.h"

#include "engine/di/Context.h"
#include "engine/di/DiContainer.h"

namespace varno {

void CoreUIConfig::ReadValues(const engine::Json& values) {
    // An absent member keeps the current value, initially the 2-second default.
    if (values.contains("NotificationLifeTimeSeconds"))
        NotificationLifeTimeSeconds = values["NotificationLifeTimeSeconds"].get<float>();
}

CoreUIConfig* CoreUIConfig::TryFromApplication() {
    // Tested first, so a caller without a project context gets nullptr.
    if (!engine::ProjectContext::HasInstance()) return nullptr;
    return engine::ProjectContext::Instance().Container().TryResolve<CoreUIConfig>();
}

}  // namespace varno
