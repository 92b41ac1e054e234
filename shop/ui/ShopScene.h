#pragma once
// The shop module's scene ("Shop"): ShopModule and its interface part, ShopModuleUi, which
// shows the shop panel (kShopPanelGuid in the catalogue; a game lays its own screen under
// that identifier) whenever the module is shown. The module's installer and configuration
// come from its loading configuration (resources/ShopModuleConfig.json).
#include "core/modules/ui/ModuleUi.h"
#include "shop/model/ShopModule.h"

#include <string_view>
#include <tuple>

namespace varno::engine {
class SceneManager;
}

namespace varno {

inline constexpr std::string_view kShopSceneName = "Shop";
inline constexpr const char* kShopPanelGuid = "5b0e8f2c6a9d4e1f8c3b7a2d9e4f1c6b";

class ShopModuleUi final : public ModuleUiWithArgs<ShopModule, ShopModule::ShowArgs> {
public:
    static constexpr std::string_view FullName = "Varno.Modules.Shop.ShopModuleUi";
    using ClassChain = std::tuple<ShopModuleUi>;

    ShopModuleUi() { m_startPanelRef = PanelAssetReference(kShopPanelGuid); }

protected:
    void BindClassChain(engine::DiContainer& c) override { BindChain<ShopModuleUi>(c); }
};

void RegisterShopScene(engine::SceneManager& scenes);

}  // namespace varno
