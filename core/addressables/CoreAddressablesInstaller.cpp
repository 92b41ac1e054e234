/*
 * Hooks the context's pre-install event so that each raise puts a fresh installer at the head of
 * the list, which later binds the provider.
 */
#include "core/addressables/CoreAddressablesInstaller.h"

#include "core/addressables/AssetsProvider.h"
#include "engine/di/DiContainer.h"

#include <memory>

namespace varno {
namespace {
engine::EventToken preInstallToken = engine::kNoEventToken;
}

void CoreAddressablesInstaller::ProjectContextRegistration() {
    auto& preInstall = engine::ProjectContext::PreInstall();
    preInstall.Unsubscribe(preInstallToken);
    preInstallToken = preInstall.Subscribe(&CoreAddressablesInstaller::OnPreInstallProjectContext);
}

void CoreAddressablesInstaller::OnPreInstallProjectContext(engine::ProjectContext& context) {
    // This is a local copy, so the insertion takes effect only through SetNormalInstallers.
    auto installers = context.NormalInstallers();
    installers.insert(installers.begin(), std::make_shared<CoreAddressablesInstaller>());
    context.SetNormalInstallers(std::move(installers));
}

void CoreAddressablesInstaller::InstallBindings() { Container().Bind<AssetsProvider>().AsSingle(); }

}  // namespace varno
