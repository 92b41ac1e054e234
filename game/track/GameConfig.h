#pragma once
// GameConfig: the game's own switches. DebugConsoleEnabled is tuned remotely
// ("debug_console_enabled"); NumberCoinsForViewingAds is what a rewarded video pays in the
// shop; DefaultStickId names the stick a profile without an equipped stick plays with.
//
// Content form (resources/GameConfig.json):
//   { "$type": "GameConfig", "m_debugConsoleEnabled": false, "m_numberCoinsForViewingAds": 3000,
//     "m_defaultStickId": "stick_classic" }
#include "core/modules/loading/ConfigsInstaller.h"
#include "core/remote-configs/RemoteConfig.h"
#include "engine/assets/ConfigAsset.h"

#include <string>
#include <string_view>

namespace zaffle {

namespace engine = varno::engine;

class GameConfig final : public varno::RemoteConfig, public engine::ConfigAsset, public varno::IBindableConfig {
public:
    static constexpr std::string_view AssetTypeName = "GameConfig";
    static constexpr std::string_view ResourceName = "GameConfig";

    GameConfig();

    bool m_debugConsoleEnabled = false;
    int m_numberCoinsForViewingAds = 3000;
    std::string m_defaultStickId = "stick_classic";

    bool DebugConsoleEnabled() const { return m_debugConsoleEnabled; }
    int NumberCoinsForViewingAds() const { return m_numberCoinsForViewingAds; }
    const std::string& DefaultStickId() const { return m_defaultStickId; }

    void ReadValues(const engine::Json& values) override;
    void BindSelf(engine::DiContainer& container, const std::shared_ptr<engine::ConfigAsset>& self) override {
        varno::BindConfigAs<GameConfig>(container, self);
    }
};

}  // namespace zaffle
