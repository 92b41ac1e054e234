#pragma once
// Loads a module's content from its configuration: its object template when the template
// reference is valid, otherwise its scenes one after another. At start-up a module that is
// not marked LoadOnStart completes at once without loading.
#include "core/commands/AbstractCommand.h"
#include "core/commands/MacroCommandsFactory.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Factory.h"

#include <memory>

namespace varno {

class LoadingModuleConfig;

class LoadModuleByConfigCommand : public AbstractCommand {
public:
    class Factory : public engine::PlaceholderFactory<LoadModuleByConfigCommand, LoadingModuleConfig&, bool> {};

    LoadModuleByConfigCommand(LoadingModuleConfig& config, bool onStart) : m_config(&config), m_onStart(onStart) {}

    void Inject(engine::DiContainer& container);
    void Execute() override;
    std::string ToString() const override;

private:
    LoadingModuleConfig* m_config;
    bool m_onStart;
    engine::DiContainer* m_container = nullptr;
};

}  // namespace varno
