#pragma once
// An application container with the module registry and the module load commands, and a
// module class whose content the tests put into scenes.
#include "../framework/ModulesFixture.h"
#include "core/modules/loading/LoadModulePrefabCommand.h"
#include "core/modules/loading/LoadModuleSceneCommand.h"
#include "core/modules/loading/PreloadAssetsCommand.h"
#include "core/storage/LoadDataCommand.h"
#include "engine/scene/SceneManager.h"

namespace varno::testing {

class ShopModule final : public Module {
public:
    using ClassChain = std::tuple<ShopModule>;

protected:
    void BindClassChain(engine::DiContainer& c) override { BindChain<ShopModule>(c); }
};

// Stand-ins that record what would be loaded.
struct LoadRecord {
    std::vector<std::string> loaded;
};

class RecordingPrefabCommand final : public LoadModulePrefabCommand {
public:
    RecordingPrefabCommand(ModuleAssetReference& reference, LoadRecord& record)
        : LoadModulePrefabCommand(reference), m_record(&record), m_guid(reference.AssetGUID()) {}
    void Execute() override {
        m_record->loaded.push_back("template " + m_guid);
        OnCompleted(true);
    }

private:
    LoadRecord* m_record;
    std::string m_guid;
};

class LoadingFixture : public ModulesFixture {
protected:
    void SetUp() override {
        loaderConfigs->SetMetaInstaller([this](engine::DiContainer& c) {
            c.BindFactory<LoadDataCommand, LoadDataCommand::Factory>();  // no data model to load here
            c.BindFactory<LoadModuleByConfigCommand, LoadModuleByConfigCommand::Factory>();
            c.BindFactory<LoadModuleSceneCommand, LoadModuleSceneCommand::Factory>();
            if (realTemplates) {
                c.BindFactory<LoadModulePrefabCommand, LoadModulePrefabCommand::Factory>();
            } else {
                c.BindFactory<LoadModulePrefabCommand, LoadModulePrefabCommand::Factory>().FromMethod(
                    [this](engine::DiContainer&, ModuleAssetReference& reference)
                        -> std::shared_ptr<LoadModulePrefabCommand> {
                        return std::make_shared<RecordingPrefabCommand>(reference, record);
                    });
            }
            ExtraBindings(c);
        });
        ModulesFixture::SetUp();
    }
    virtual void ExtraBindings(engine::DiContainer& c) { (void)c; }

    engine::SceneManager& Scenes() { return engine.Get<engine::SceneManager>(); }
    // A module scene holding a ShopModule.
    void RegisterShopScene(const std::string& name) {
        Scenes().RegisterScene(name, [](engine::Scene&) {
            engine::GameObject::Create("Shop")->AddComponent<ShopModule>();
        });
    }

    LoadRecord record;
    bool realTemplates = false;  // the real template command instead of the recorder
};

}  // namespace varno::testing
