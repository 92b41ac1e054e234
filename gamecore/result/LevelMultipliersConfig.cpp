/*
 * Picks the coin factor for a level from a table of entries and a cycling period. ReadValues fills
 * both from content JSON, and the constructor registers both as remote fields, together with the
 * checks UsableItems and UsableSpacing. GetLevelMultiplier looks the level up on each call. Past
 * the table's end it may draw a random entry, so the same arguments can give different factors.
 */
#include "gamecore/result/LevelMultipliersConfig.h"

#include "core/remote-configs/RemoteIntField.h"
#include "core/remote-configs/RemoteJSONField.h"
#include "engine/math/Random.h"

#include <algorithm>

namespace varno {

namespace {

// A template because json and ordered_json are distinct types; the overloads below share this one
// body.
template <typename TJson>
void WriteItem(TJson& j, const LevelMultipliersConfig::LevelMultipliersItem& item) {
    j = TJson::object();
    j["level"] = item.m_level;
    j["multipliers"] = item.m_multipliers;
}

template <typename TJson>
void ReadItem(const TJson& j, LevelMultipliersConfig::LevelMultipliersItem& item) {
    // at() throws when "level" is missing, while missing or null "multipliers" leave an empty
    // list, which GetLevelMultiplier answers with 1.
    item.m_level = j.at("level").template get<std::int32_t>();
    item.m_multipliers.clear();
    if (j.contains("multipliers") && !j["multipliers"].is_null())
        item.m_multipliers = j["multipliers"].template get<std::vector<std::int32_t>>();
}

}  // namespace

void to_json(nlohmann::json& j, const LevelMultipliersConfig::LevelMultipliersItem& item) { WriteItem(j, item); }
void from_json(const nlohmann::json& j, LevelMultipliersConfig::LevelMultipliersItem& item) { ReadItem(j, item); }
void to_json(nlohmann::ordered_json& j, const LevelMultipliersConfig::LevelMultipliersItem& item) { WriteItem(j, item); }
void from_json(const nlohmann::ordered_json& j, LevelMultipliersConfig::LevelMultipliersItem& item) {
    ReadItem(j, item);
}

namespace {

// The level's coins are multiplied by these factors: a zero or negative one would take coins
// away, a huge one overflows the payout.
constexpr std::int32_t kMaxFactor = 1000;

// One factor out of range turns down the whole list. An empty list passes and simply means no
// offers.
bool UsableItems(const std::vector<LevelMultipliersConfig::LevelMultipliersItem>& items) {
    for (const auto& item : items)
        for (std::int32_t factor : item.m_multipliers)
            if (factor < 1 || factor > kMaxFactor) return false;
    return true;
}

// 0 switches the cycling offer off; a negative spacing means nothing.
bool UsableSpacing(const std::int32_t& each) { return each >= 0; }

}  // namespace

LevelMultipliersConfig::LevelMultipliersConfig() {
    Remote(m_levelMultipliersItems, RemoteJSONField<std::vector<LevelMultipliersItem>>(std::string(ListRemoteKey)),
           UsableItems, RemoteFieldAccess::NonPublic);
    Remote(m_showMultiplierEachLevel, RemoteIntField(std::string(EachLevelRemoteKey)), UsableSpacing,
           RemoteFieldAccess::NonPublic);
}

int LevelMultipliersConfig::GetLevelMultiplier(int level, int tryIndex) const {
    const auto& items = m_levelMultipliersItems;
    if (items.empty()) return 1;
    // If two entries name the same level, the first one wins.
    auto found = std::find_if(items.begin(), items.end(), [level](const auto& item) { return item.m_level == level; });
    const LevelMultipliersItem* item = found != items.end() ? &*found : nullptr;
    if (!item) {
        const int max = std::max_element(items.begin(), items.end(), [](const auto& a, const auto& b) {
                            return a.m_level < b.m_level;
                        })->m_level;
        // A level the table skips over gets no offer; only levels past its end are cycled.
        if (level + 1 <= max) return 1;
        // The highest level is in the table and was found above, so the distance starts at 2. With
        // a highest level of 4 and a period of 2, level 5 has distance 2 and gets an offer, level
        // 6 has 3 and gets none.
        const int distance = level + 1 - max;
        // The zero test has to come first, as it keeps the modulo from dividing by zero.
        if (m_showMultiplierEachLevel == 0 || distance % m_showMultiplierEachLevel != 0) return 1;
        item = &items[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
    }
    const auto& factors = item->m_multipliers;
    if (factors.empty()) return 1;
    // With factors 2, 3, 5, tryIndex 0 gives 2, and 2 or more gives 5; a negative one counts as
    // the first offer.
    const std::size_t index = tryIndex >= 0 ? static_cast<std::size_t>(tryIndex) : 0;
    return index < factors.size() ? factors[index] : factors.back();
}

void LevelMultipliersConfig::ReadValues(const engine::Json& values) {
    // A key that is absent leaves the member at its present value.
    if (values.contains("m_levelMultipliersItems"))
        m_levelMultipliersItems = values["m_levelMultipliersItems"].get<std::vector<LevelMultipliersItem>>();
    if (values.contains("m_showMultiplierEachLevel"))
        m_showMultiplierEachLevel = values["m_showMultiplierEachLevel"].get<std::int32_t>();
}

}  // namespace varno
