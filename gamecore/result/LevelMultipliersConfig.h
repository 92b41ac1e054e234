#pragma once
// LevelMultipliersConfig: the table of coin multipliers the result screen offers per level,
// tuned remotely. Each entry lists the factors for one 0-based level index: the first offer,
// the offer after one decline, and so on (the last factor repeats). Levels past the table
// get an offer from a random entry every m_showMultiplierEachLevel-th level.
//
// Content form (resources/LevelMultipliersConfig.json):
//   { "$type": "LevelMultipliersConfig", "m_showMultiplierEachLevel": 1,
//     "m_levelMultipliersItems": [ { "level": 0, "multipliers": [2, 3, 5] }, ... ] }
// Remote keys: "levels_multipliers_config_list" (the entries as a JSON array) and
// "show_multiplier_each_level" (an integer).
#include "core/modules/loading/ConfigsInstaller.h"
#include "core/remote-configs/RemoteConfig.h"
#include "engine/assets/ConfigAsset.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace varno {

class LevelMultipliersConfig : public RemoteConfig, public engine::ConfigAsset, public IBindableConfig {
public:
    static constexpr std::string_view AssetTypeName = "LevelMultipliersConfig";
    static constexpr std::string_view ResourceName = "LevelMultipliersConfig";
    static constexpr std::string_view ListRemoteKey = "levels_multipliers_config_list";
    static constexpr std::string_view EachLevelRemoteKey = "show_multiplier_each_level";

    struct LevelMultipliersItem {
        std::int32_t m_level = 0;                   // "level"
        std::vector<std::int32_t> m_multipliers{};  // "multipliers"
        friend bool operator==(const LevelMultipliersItem&, const LevelMultipliersItem&) = default;
    };

    LevelMultipliersConfig();

    void BindSelf(engine::DiContainer& container, const std::shared_ptr<engine::ConfigAsset>& self) override {
        BindConfigAs<LevelMultipliersConfig>(container, self);
    }

    // The factor for `level` (0-based) after `tryIndex` declines in a row; 1 means no offer.
    // Past the table, the entry is picked with the engine's global random generator.
    int GetLevelMultiplier(int level, int tryIndex) const;

    const std::vector<LevelMultipliersItem>& Items() const { return m_levelMultipliersItems; }
    void SetItems(std::vector<LevelMultipliersItem> items) { m_levelMultipliersItems = std::move(items); }
    int ShowMultiplierEachLevel() const { return m_showMultiplierEachLevel; }
    void SetShowMultiplierEachLevel(int period) { m_showMultiplierEachLevel = period; }

    void ReadValues(const engine::Json& values) override;

private:
    std::vector<LevelMultipliersItem> m_levelMultipliersItems;
    std::int32_t m_showMultiplierEachLevel = 1;
};

// JSON form of an entry: { "level": 0, "multipliers": [2, 3] }; "level" is required.
void to_json(nlohmann::json& j, const LevelMultipliersConfig::LevelMultipliersItem& item);
void from_json(const nlohmann::json& j, LevelMultipliersConfig::LevelMultipliersItem& item);
void to_json(nlohmann::ordered_json& j, const LevelMultipliersConfig::LevelMultipliersItem& item);
void from_json(const nlohmann::ordered_json& j, LevelMultipliersConfig::LevelMultipliersItem& item);

}  // namespace varno
