#pragma once
// Loads a scene by name with its mode and completes at the first scene-loaded notification.
#include "core/commands/AbstractCommand.h"
#include "core/modules/loading/LoadingModuleConfig.h"
#include "engine/di/Factory.h"
#include "engine/runtime/Disposable.h"

namespace varno {

class LoadSceneCommand : public AbstractCommand {
public:
    class Factory : public engine::PlaceholderFactory<LoadSceneCommand, SceneLoadingSettings> {};

    explicit LoadSceneCommand(SceneLoadingSettings settings) : m_settings(std::move(settings)) {}

    void Execute() override;
    std::string ToString() const override { return "LoadSceneCommand " + m_settings.m_name; }

private:
    SceneLoadingSettings m_settings;
    engine::Subscription m_loaded;
};

}  // namespace varno
