/*
 * Fills the game's switches from content JSON and ties the debug console switch to its remote
 * field; a key that is absent leaves the member as it was.
 */
#include "game/track/GameConfig.h"

#include "core/remote-configs/RemoteBoolField.h"

namespace zaffle {

GameConfig::GameConfig() { Remote(m_debugConsoleEnabled, varno::RemoteBoolField("debug_console_enabled")); }

// The keys equal the member names, unlike the remote field's.
void GameConfig::ReadValues(const engine::Json& values) {
    if (auto it = values.find("m_debugConsoleEnabled"); it != values.end()) m_debugConsoleEnabled = it->get<bool>();
    if (auto it = values.find("m_numberCoinsForViewingAds"); it != values.end())
        m_numberCoinsForViewingAds = it->get<int>();
    if (auto it = values.find("m_defaultStickId"); it != values.end()) m_defaultStickId = it->get<std::string>();
}

}  // namespace zaffle
