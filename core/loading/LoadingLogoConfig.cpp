/*
 * Loads the brand setting from the resources, registering the asset types first so that the
 * content can be turned into its class.
 */
#include "core/loading/LoadingLogoConfig.h"

#include "core/loading/LoadingAssetTypes.h"
#include "engine/assets/Resources.h"
#include "engine/debug/Log.h"
#include "engine/json/JsonMembers.h"

namespace varno {

std::shared_ptr<LoadingLogoConfig> LoadingLogoConfig::Load() {
    RegisterLoadingAssetTypes();
    auto config = engine::Resources::Load<LoadingLogoConfig>(ResourceName);
    if (!config) engine::Log::Error("Resource '{}' not found", ResourceName);
    return config;
}

void LoadingLogoConfig::ReadValues(const engine::Json& values) {
    // The result is ignored: the member is optional in the content.
    engine::ReadMember(values, "m_useTolvexLoadings", m_useTolvexLoadings);
}

}  // namespace varno
