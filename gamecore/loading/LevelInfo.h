#pragma once
// The root behaviour of every level object. The level loader initialises it with the level's
// configuration when the level is shown (none for a level made from an object template) and
// de-initialises it when the level is taken off screen.
#include "engine/debug/Log.h"
#include "engine/debug/TypeName.h"
#include "engine/scene/Behaviour.h"
#include "gamecore/levels/LevelConfig.h"

#include <memory>
#include <type_traits>
#include <typeinfo>

namespace varno {

class LevelInfo : public engine::Behaviour {
public:
    virtual void Initialize(std::shared_ptr<LevelConfig> config) { BaseLevelConfig = std::move(config); }
    virtual void DeInitialize() { BaseLevelConfig.reset(); }
    // Per-level work driven by the level's owner; nothing in the base.
    virtual void Tick() {}

    std::shared_ptr<LevelConfig> BaseLevelConfig;
};

// A level whose configuration is of a known kind T, read through LevelConfig().
template <typename T>
class LevelInfoOf : public LevelInfo {
    static_assert(std::is_base_of_v<varno::LevelConfig, T>, "a level's configuration derives from LevelConfig");

public:
    // A configuration of another kind is a content error: it is logged and the typed value
    // stays empty (the base value is kept, as given).
    void Initialize(std::shared_ptr<varno::LevelConfig> config) override {
        LevelInfo::Initialize(config);
        m_levelConfig = std::dynamic_pointer_cast<T>(config);
        if (config && !m_levelConfig)
            engine::Log::Error("Level '{}' needs a {} configuration, got a {} ('{}')", name(), engine::TypeName<T>(),
                               engine::TypeNameOf(typeid(*config)), config->Name());
    }
    void DeInitialize() override {
        m_levelConfig.reset();
        LevelInfo::DeInitialize();
    }

    const std::shared_ptr<T>& LevelConfig() const { return m_levelConfig; }

private:
    std::shared_ptr<T> m_levelConfig;
};

}  // namespace varno
