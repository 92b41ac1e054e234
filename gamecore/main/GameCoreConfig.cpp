/*
 * Turns authored JSON into the game core's settings and converts result screen types to and from
 * text. ReadValues overwrites the fields it finds members for, builds the screen list through
 * ReadItem and ParseResultScreenType, then looks up the two level assets by name. An unknown
 * screen type or asset name ends the read with an exception, and fields read before that point
 * keep their new values. Init is a separate step that passes the container on to the levels
 * configuration, so that configuration has to be set first.
 */
#include "gamecore/main/GameCoreConfig.h"

#include "gamecore/levels/LevelsConfig.h"
#include "gamecore/levels/LevelsConfigAddressable.h"
#include "engine/assets/Resources.h"
#include "engine/json/Json.h"
#include "engine/json/JsonMembers.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

namespace varno {

namespace {

using engine::ReadMember;

// Indexed by the numeric value of ResultScreenType, so the order must match the enum. A new enum
// value needs its name here too: without it ToString gives "Undefined" and parsing rejects both
// its name and its number.
constexpr std::array<std::string_view, 4> kTypeNames = {"Undefined", "Result", "Module", "UiPanel"};

GameCoreConfig::ResultScreenItem ReadItem(const engine::Json& json) {
    GameCoreConfig::ResultScreenItem item;
    // Without the member the item stays Undefined; a member that is present but unknown throws.
    if (json.contains("m_resultType")) item.m_resultType = ParseResultScreenType(json.at("m_resultType"));
    ReadMember(json, "m_moduleName", item.m_moduleName);
    // Read into a local first, so that the optional stays empty when the member is absent.
    std::string panelReference;
    if (ReadMember(json, "m_panelReference", panelReference)) item.m_panelReference = std::move(panelReference);
    ReadMember(json, "m_onDefeat", item.m_onDefeat);
    ReadMember(json, "m_onWin", item.m_onWin);
    return item;
}

}  // namespace

std::string_view ToString(GameCoreConfig::ResultScreenType type) {
    // A negative value becomes a very large index in the unsigned cast, so the single upper bound
    // check covers both ends.
    auto index = static_cast<std::size_t>(type);
    return index < kTypeNames.size() ? kTypeNames[index] : std::string_view("Undefined");
}

GameCoreConfig::ResultScreenType ParseResultScreenType(const engine::Json& value) {
    if (value.is_number_integer()) {
        int number = value.get<int>();
        // With four names, 2 gives Module, while 4 or -1 falls through to the throw below.
        if (number >= 0 && number < static_cast<int>(kTypeNames.size()))
            return static_cast<GameCoreConfig::ResultScreenType>(number);
    } else if (value.is_string()) {
        auto text = value.get<std::string>();
        // The match is exact and case-sensitive: "Module" is found at index 2, "module" is not
        // found.
        for (std::size_t i = 0; i < kTypeNames.size(); ++i)
            if (kTypeNames[i] == text) return static_cast<GameCoreConfig::ResultScreenType>(i);
    }
    throw std::invalid_argument(fmt::format("Unknown result screen type {}", value.dump()));
}

std::string GameCoreConfig::ResultScreenItem::ToString() const {
    std::string text = fmt::format("[ResultScreenItem m_resultType={0}", varno::ToString(m_resultType));
    // Only the field that the type uses is added; Result and Undefined print the type alone.
    if (m_resultType == ResultScreenType::Module) text += " m_moduleName=" + m_moduleName;
    else if (m_resultType == ResultScreenType::UiPanel)
        text += fmt::format(" m_panelReference={0}", m_panelReference.value_or(""));
    return text + "]";
}

void GameCoreConfig::Init(engine::DiContainer& container) {
    if (m_levelsConfig) m_levelsConfig->Init(container);
}

void GameCoreConfig::ReadValues(const engine::Json& values) {
    ReadMember(values, "UnloadLevelBeforeResult", UnloadLevelBeforeResult);
    ReadMember(values, "LevelPreLoads", LevelPreLoads);
    ReadMember(values, "ShowMenu", ShowMenu);
    ReadMember(values, "ShowLevelOnMenu", ShowLevelOnMenu);
    ReadMember(values, "ShowRateUs", ShowRateUs);
    ReadMember(values, "ShowResultScreen", ShowResultScreen);
    ReadMember(values, "Restarts", Restarts);
    ReadMember(values, "m_retryTimerSeconds", m_retryTimerSeconds);
    ReadMember(values, "m_showLosePanelOnLose", m_showLosePanelOnLose);
    if (values.contains("m_resultScreenItems")) {
        // Collected apart and moved in at the end: the authored list replaces the old one instead
        // of adding to it, and a bad item that throws leaves the old list in place.
        std::vector<ResultScreenItem> items;
        for (const auto& json : values.at("m_resultScreenItems")) items.push_back(ReadItem(json));
        m_resultScreenItems = std::move(items);
    }
    // The level order and its resource map may be named as built-in resources.
    std::string levelsConfig;
    if (ReadMember(values, "m_levelsConfig", levelsConfig)) {
        m_levelsConfig = engine::Resources::Load<LevelsConfig>(levelsConfig);
        if (!m_levelsConfig) throw engine::JsonError(fmt::format("Member 'm_levelsConfig': no LevelsConfig '{}'", levelsConfig));
    }
    std::string addressable;
    if (ReadMember(values, "m_levelsConfigAddressable", addressable)) {
        m_levelsConfigAddressable = engine::Resources::Load<LevelsConfigAddressable>(addressable);
        if (!m_levelsConfigAddressable)
            throw engine::JsonError(
                fmt::format("Member 'm_levelsConfigAddressable': no LevelsConfigAddressable '{}'", addressable));
    }
}

}  // namespace varno
