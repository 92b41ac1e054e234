#pragma once
// Loads a module's object template, instantiates it with an object context in a new
// sub-container of the application container (which registers the module) and completes
// with true. A load that fails is logged and the command does not complete: start-up polls
// for completion and goes on without the module.
#include "core/addressables/ModuleAssetReference.h"
#include "core/commands/AbstractCommand.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Factory.h"

namespace varno {

class LoadModulePrefabCommand : public AbstractCommand {
public:
    class Factory : public engine::PlaceholderFactory<LoadModulePrefabCommand, ModuleAssetReference&> {};

    explicit LoadModulePrefabCommand(ModuleAssetReference& reference) : m_reference(&reference) {}

    void Inject(engine::DiContainer& container) { m_container = &container; }
    void Execute() override;
    std::string ToString() const override { return "LoadModulePrefabCommand " + m_reference->AssetGUID(); }

private:
    void Instantiate(const engine::ObjectTemplate& objectTemplate);

    ModuleAssetReference* m_reference;
    engine::DiContainer* m_container = nullptr;
};

}  // namespace varno
