#pragma once
// Loads a module scene by name; when it has loaded, its root objects are registered as a
// module in a sub-container of the application container, owned by a ModuleContext on a new
// root object of that scene (so unloading the scene removes the module).
#include "core/commands/AbstractCommand.h"
#include "core/modules/loading/LoadingModuleConfig.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Factory.h"
#include "engine/runtime/Disposable.h"

namespace varno {

class LoadModuleSceneCommand : public AbstractCommand {
public:
    class Factory : public engine::PlaceholderFactory<LoadModuleSceneCommand, SceneLoadingSettings> {};

    explicit LoadModuleSceneCommand(SceneLoadingSettings settings) : m_settings(std::move(settings)) {}

    void Inject(engine::DiContainer& container) { m_container = &container; }
    void Execute() override;
    std::string ToString() const override { return "LoadModuleSceneCommand " + m_settings.m_name; }

private:
    void OnSceneLoaded(engine::Scene scene);

    SceneLoadingSettings m_settings;
    engine::DiContainer* m_container = nullptr;
    engine::Subscription m_loaded;
};

}  // namespace varno
