/*
 * Obtains a module's object template, at once or through an asynchronous load, and passes it to
 * one instantiation step shared by both paths. That step creates the sub-container and the
 * objects, gives the container to a context component on the root, adds the bindings and finishes
 * the installation before it reports success.
 */
#include "core/modules/loading/LoadModulePrefabCommand.h"

#include "core/modules/framework/ModuleContext.h"
#include "core/modules/loading/PrefabModuleInstaller.h"
#include "engine/assets/AssetStore.h"
#include "engine/debug/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectTemplate.h"

namespace varno {

void LoadModulePrefabCommand::Execute() {
    // A reference that has loaded already (a module loaded again after an unload) reuses it.
    if (m_reference->HasAsset()) {
        Instantiate(*m_reference->Asset<engine::ObjectTemplate>());
        return;
    }
    // The qualified name selects the LoadAssetAsync of AssetReference itself, whatever
    // ModuleAssetReference may declare under that name.
    auto load = m_reference->AssetReference::LoadAssetAsync<engine::ObjectTemplate>();
    if (!load.IsValid()) {
        engine::Log::Error("{}: the template could not be loaded", ToString());
        return;
    }
    // The load may finish long after Execute() returns; the captured pointer keeps this command
    // there for the callback.
    auto keepAlive = KeepAlive();
    load.WhenDone([this, keepAlive](engine::AsyncOperationHandle<engine::ObjectTemplate> done) {
        if (auto objectTemplate = done.Result()) Instantiate(*objectTemplate);
        else engine::Log::Error("{}: the template could not be loaded", ToString());
    });
}

void LoadModulePrefabCommand::Instantiate(const engine::ObjectTemplate& objectTemplate) {
    auto owned = m_container->CreateSubContainer();
    // Taken before `owned` is moved into the context below, so the container can still be reached
    // by name after the move.
    engine::DiContainer& container = *owned;
    engine::GameObject* root = engine::Instantiate(objectTemplate);
    if (!root) return;
    auto* installer = root->GetComponent<PrefabModuleInstaller>();
    if (!installer) {
        engine::Log::Error("{}: the template's root carries no PrefabModuleInstaller", ToString());
        return;
    }
    auto& context = root->AddComponent<ModuleContext>(ModuleContext::Kind::Object, std::move(owned));
    container.Bind<ModuleContext>().FromInstance(context);
    // The context is bound before the installer runs, and both the bindings and the queued
    // components are in place before FinishInstalling().
    installer->InstallBindings(container);
    for (auto* component : root->GetComponentsInChildren<engine::Component>(true)) container.QueueForInject(*component);
    container.FinishInstalling();
    // Completing last means that whoever waits for this command finds the module's container fully
    // installed.
    OnCompleted(true);
}

}  // namespace varno
