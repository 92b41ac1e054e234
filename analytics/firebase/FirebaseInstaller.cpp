/*
 * Fills the container for the Firebase start-up. The settings overload builds a configuration and
 * a local SDK and hands both to the second overload, which does all the binding, so a caller with
 * its own SDK gets the same set-up. The manager's template has to be registered before its prefab
 * is bound, because the binding looks it up by name.
 */
#include "analytics/firebase/FirebaseInstaller.h"

#include "analytics/contract/FirebaseReadiness.h"
#include "analytics/firebase/FirebaseConfig.h"
#include "analytics/firebase/FirebaseEventsHandler.h"
#include "analytics/firebase/FirebaseManager.h"
#include "analytics/firebase/FirebaseWaiter.h"
#include "analytics/firebase/LocalFirebaseSdk.h"
#include "core/commands/IWaiter.h"
#include "core/services/installers/PrefabInstaller.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/TemplateRegistry.h"

namespace varno {

void FirebaseInstaller::RegisterTemplates(engine::TemplateRegistry& templates) {
    templates.RegisterOnce(ManagerTemplate, [](const engine::ObjectTemplate& self, engine::Transform* parent) {
        auto* root = engine::GameObject::Create(self.name, parent);
        // The manager goes on first: the handler looks for it on its own object when enabled.
        root->AddComponent<FirebaseManager>();
        root->AddComponent<FirebaseEventsHandler>();
        return root;
    });
}

void FirebaseInstaller::InstallBindings(engine::DiContainer& container, const FirebaseSettings& settings) {
    auto config = std::make_shared<FirebaseConfig>();
    // Two fields come from the settings; the preference key and the group key keep the defaults of
    // FirebaseConfig.
    config->m_isRemoteConfigEnable = settings.remoteConfigEnabled;
    config->m_waitRemotesTimeout = settings.waitRemotesTimeout;
    InstallBindings(container, std::move(config),
                    std::make_shared<LocalFirebaseSdk>(settings.remoteConfig, settings.fetchTimeout));
}

void FirebaseInstaller::InstallBindings(engine::DiContainer& container, std::shared_ptr<FirebaseConfig> config,
                                        std::shared_ptr<IFirebaseSdk> sdk) {
    container.Bind<FirebaseConfig>().FromInstance(std::move(config));
    container.Bind<IFirebaseSdk>().FromInstance(std::move(sdk));
    // An existing flag is kept, since its observers would otherwise watch an object the manager
    // never sets.
    if (!container.HasBinding<FirebaseReadiness>())
        container.Bind<FirebaseReadiness>().FromInstance(std::make_shared<FirebaseReadiness>());
    auto& templates = engine::Engine::Current().Get<engine::TemplateRegistry>();
    RegisterTemplates(templates);
    PrefabInstaller::BindPrefab<FirebaseManager>(container, templates.Get(ManagerTemplate));
    container.Bind<IWaiter>().To<FirebaseWaiter>().AsCached();
}

}  // namespace varno
