#pragma once
// The level order of the game-core configuration: the target level through
// UserExtension::GetTargetLevelId and the sublevel counts of its levels configuration.
#include "gamecore/states/ILevelOrder.h"

namespace varno::engine {
class DiContainer;
}

namespace varno {

class GameCoreConfig;

class ConfiguredLevelOrder final : public ILevelOrder {
public:
    ConfiguredLevelOrder() = default;
    explicit ConfiguredLevelOrder(GameCoreConfig& config) : m_config(&config) {}

    void Inject(engine::DiContainer& container);

    // "" (logged) when the configuration has no levels configuration.
    std::string GetTargetLevelId(const User& user) override;
    // 0 (logged) when the configuration has no levels configuration.
    int SubLevelsCount(int levelIndex) override;

private:
    GameCoreConfig* m_config = nullptr;
};

}  // namespace varno
