/*
 * Requests a scene load, waits for the notification that carries the right scene name, and then
 * builds a module container around that scene's root objects. The subscription ends with the first
 * match, the module is set up inside the handler, and only then does the command complete.
 */
#include "core/modules/loading/LoadModuleSceneCommand.h"

#include "core/modules/framework/ModuleContext.h"
#include "core/modules/framework/ModuleRegistration.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"

namespace varno {

void LoadModuleSceneCommand::Execute() {
    auto& scenes = engine::Engine::Current().Get<engine::SceneManager>();
    auto keepAlive = KeepAlive();
    // Subscribed before the load is requested, so the notification cannot be missed however early
    // it comes.
    m_loaded = scenes.sceneLoaded.SubscribeScoped([this, keepAlive](engine::Scene scene, engine::LoadSceneMode) {
        // Other scenes may load in the meantime; a different name leaves the subscription waiting.
        if (scene.name() != m_settings.m_name) return;
        // Withdrawing the subscription releases this handler: work from copies from here on.
        auto hold = keepAlive;
        auto* self = this;
        self->m_loaded.Dispose();
        self->OnSceneLoaded(scene);
        self->OnCompleted(true);
    });
    scenes.LoadSceneAsync(m_settings.m_name, m_settings.m_mode);
}

void LoadModuleSceneCommand::OnSceneLoaded(engine::Scene scene) {
    auto& scenes = engine::Engine::Current().Get<engine::SceneManager>();
    // Collected before the holder object exists, so the holder is not registered as part of the
    // module's content.
    std::vector<engine::GameObject*> roots = scene.GetRootGameObjects();
    engine::Scene previous = scenes.GetActiveScene();
    // The holder must be created in the loaded scene, so that scene is made active around the
    // call. The earlier scene is restored only if it is still loaded; otherwise the new one stays
    // active.
    scenes.SetActiveScene(scene);
    engine::GameObject* holder = engine::GameObject::Create("ModuleContext");
    if (previous.isLoaded()) scenes.SetActiveScene(previous);
    auto container = m_container->CreateSubContainer();
    engine::DiContainer& module = *container;
    auto& context = holder->AddComponent<ModuleContext>(ModuleContext::Kind::Scene, std::move(container));
    module.Bind<ModuleContext>().FromInstance(context);
    RegisterModuleContent(module, roots);
    for (auto* root : roots)
        for (auto* component : root->GetComponentsInChildren<engine::Component>(true)) module.QueueForInject(*component);
    module.FinishInstalling();
}

}  // namespace varno
