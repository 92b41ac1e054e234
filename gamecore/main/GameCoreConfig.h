#pragma once
// GameCoreConfig: the switch board of the game core - which steps of the level loop run
// (menu, preloads, result screen), how many free restarts a level gives, and where the
// level order and the result screens come from. None of its fields is tuned remotely (the
// level list inside LevelsConfig is), but it is a RemoteConfig so the hand tools list it
// with the other configuration assets.
//
// Authored values (ReadValues) use the field names as members:
//   { "UnloadLevelBeforeResult": false, "LevelPreLoads": true, "ShowMenu": true,
//     "ShowLevelOnMenu": false, "ShowRateUs": true, "ShowResultScreen": true, "Restarts": 0,
//     "m_retryTimerSeconds": 5.0, "m_showLosePanelOnLose": true,
//     "m_resultScreenItems": [ { "m_resultType": "Result", "m_onDefeat": true, "m_onWin": true },
//                              { "m_resultType": "Module", "m_moduleName": "RateUsModule" },
//                              { "m_resultType": "UiPanel", "m_panelReference": "3c1f..." } ] }
// The level order and its resource map are other assets: whoever loads the configuration
// hands them over with SetLevelsConfig / SetLevelsConfigAddressable.
#include "core/modules/loading/ConfigsInstaller.h"
#include "core/remote-configs/RemoteConfig.h"
#include "engine/assets/ConfigAsset.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varno::engine {
class DiContainer;
}

namespace varno {

class LevelsConfig;
class LevelsConfigAddressable;

class GameCoreConfig : public RemoteConfig, public engine::ConfigAsset, public IBindableConfig {
public:
    static constexpr std::string_view AssetTypeName = "GameCoreConfig";
    void BindSelf(engine::DiContainer& container, const std::shared_ptr<engine::ConfigAsset>& self) override {
        BindConfigAs<GameCoreConfig>(container, self);
    }

    static constexpr std::string_view FullName = "Varno.GameCore.Main.GameCoreConfig";

    enum class ResultScreenType { Undefined = 0, Result = 1, Module = 2, UiPanel = 3 };

    // One screen shown after a level.
    struct ResultScreenItem {
        ResultScreenType m_resultType = ResultScreenType::Undefined;
        std::string m_moduleName{};                    // for Module
        std::optional<std::string> m_panelReference{};  // the panel identifier, for UiPanel
        bool m_onDefeat = true;
        bool m_onWin = true;

        // "[ResultScreenItem m_resultType=Module m_moduleName=RateUsModule]"
        std::string ToString() const;
    };

    GameCoreConfig() = default;

    // Called by the container after construction: injects into the levels configuration
    // (which injects into its repeat strategy).
    void Init(engine::DiContainer& container);
    void Inject(engine::DiContainer& container) { Init(container); }

    bool UnloadLevelBeforeResult = false;
    bool LevelPreLoads = true;
    bool ShowMenu = true;
    bool ShowLevelOnMenu = false;
    bool ShowRateUs = true;
    bool ShowResultScreen = true;
    int Restarts = 0;

    // None until set.
    const std::shared_ptr<LevelsConfig>& GetLevelsConfig() const { return m_levelsConfig; }
    void SetLevelsConfig(std::shared_ptr<LevelsConfig> config) { m_levelsConfig = std::move(config); }
    const std::shared_ptr<LevelsConfigAddressable>& GetLevelsConfigAddressable() const {
        return m_levelsConfigAddressable;
    }
    void SetLevelsConfigAddressable(std::shared_ptr<LevelsConfigAddressable> config) {
        m_levelsConfigAddressable = std::move(config);
    }
    float RetryTimerSeconds() const { return m_retryTimerSeconds; }
    const std::vector<ResultScreenItem>& ResultScreenItems() const { return m_resultScreenItems; }
    bool ShowLosePanelOnLose() const { return m_showLosePanelOnLose; }

    // Throws (the loader reports it) for a member of the wrong kind or an unknown screen type.
    void ReadValues(const engine::Json& values) override;

private:
    std::shared_ptr<LevelsConfig> m_levelsConfig;
    std::shared_ptr<LevelsConfigAddressable> m_levelsConfigAddressable;
    float m_retryTimerSeconds = 5.0f;
    std::vector<ResultScreenItem> m_resultScreenItems;
    bool m_showLosePanelOnLose = true;
};

std::string_view ToString(GameCoreConfig::ResultScreenType type);
// Accepts the name ("Module") or the number (2); throws std::invalid_argument otherwise.
GameCoreConfig::ResultScreenType ParseResultScreenType(const engine::Json& value);

}  // namespace varno
