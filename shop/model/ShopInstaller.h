#pragma once
// The shop module's installer: the shop's data model and the default items, granted once the
// container has started.
//
// Content form (resources/ShopModuleInstaller.json): { "$type": "ShopModuleInstaller" }
#include "core/modules/loading/ScriptableModuleInstaller.h"

#include <string_view>

namespace varno {

class ShopInstaller final : public ScriptableModuleInstaller {
public:
    static constexpr std::string_view AssetTypeName = "ShopModuleInstaller";

    void InstallBindings(engine::DiContainer& container) override;
};

// Makes the shop's configuration classes known to content ("$type" names); again does nothing harmful.
void RegisterShopAssetTypes();

}  // namespace varno
