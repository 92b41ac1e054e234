/*
 * Sets up the two privacy features in the container. Consent is bound on iOS only, while the
 * install-referrer bridge is put in place on every platform. The native side is set before the
 * bridge's prefab is bound, so it is already there when the bridge object is created.
 */
#include "privacy/PrivacyInstaller.h"

#include "core/commands/IWaiter.h"
#include "core/services/installers/PrefabInstaller.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/TemplateRegistry.h"
#include "privacy/IdfaController.h"
#include "privacy/IdfaWaiter.h"
#include "privacy/InstallReferrerNative.h"
#include "privacy/InstallReffererBridge.h"

namespace varno {

void PrivacyInstaller::InstallIdfa(engine::DiContainer& container, const PrivacySettings& settings) {
    if (!engine::Application::IsIos()) return;
    // A shared copy is bound, so the container does not depend on the caller's settings staying
    // alive. IdfaController::Inject resolves it for the iOS version, and the prompt bound next is
    // resolved there too.
    container.Bind<PrivacySettings>().FromInstance(std::make_shared<PrivacySettings>(settings));
    container.Bind<ITrackingAuthorization>().FromInstance(
        std::make_shared<SimulatedTrackingAuthorization>(settings.trackingAnswer, settings.trackingAnswerSeconds));
    container.Bind<IdfaController>().AsSingle();
    container.Bind<IWaiter>().To<IdfaWaiter>().AsCached();
}

void PrivacyInstaller::InstallBindings(engine::DiContainer& container, const PrivacySettings& settings) {
    InstallIdfa(container, settings);
    // An empty referrer clears the native side, which makes GetAttributionDetails throw instead of
    // leaving a text that never completes.
    InstallReffererBridge::SetNativeBridge(
        settings.installReferrer.empty() ? nullptr : std::make_shared<SimulatedInstallReferrer>(settings.installReferrer));
    auto& templates = engine::Engine::Current().Get<engine::TemplateRegistry>();
    // The template builds a bare object with just the bridge component; the bridge's own Awake
    // then names it, detaches it and registers the messages.
    const auto& bridge = templates.RegisterOnce(BridgeTemplate, [](const engine::ObjectTemplate& self, engine::Transform* parent) {
        auto* root = engine::GameObject::Create(self.name, parent);
        root->AddComponent<InstallReffererBridge>();
        return root;
    });
    PrefabInstaller::BindPrefab<InstallReffererBridge>(container, bridge);
}

}  // namespace varno
