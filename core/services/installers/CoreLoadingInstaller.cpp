/*
 * Hooks the project context's pre-install event and rearranges its installer lists there, then
 * binds the start-up controllers when its own turn to install comes. The hook has to be registered
 * before the context raises that event, or neither this installer nor CoreInstaller is added by
 * it.
 */
#include "core/services/installers/CoreLoadingInstaller.h"

#include "core/commands/OrderRule.h"
#include "core/loading/AppSubLoadersController.h"
#include "core/loading/CoreLoaderConfigs.h"
#include "core/loading/InstallerObjectTemplate.h"
#include "core/loading/RuntimeInitialize.h"
#include "core/loading/WaitersController.h"
#include "core/services/installers/CoreInstaller.h"
#include "engine/di/DiContainer.h"

namespace varno {
namespace {
// Remembers the current hook between registrations, so that a repeated one can remove it first.
engine::EventToken preInstallToken = engine::kNoEventToken;
}

void CoreLoadingInstaller::ProjectContextRegistration() {
    auto& preInstall = engine::ProjectContext::PreInstall();
    preInstall.Unsubscribe(preInstallToken);
    preInstallToken = preInstall.Subscribe(&CoreLoadingInstaller::OnPreInstallProjectContext);
}

void CoreLoadingInstaller::RegisterRuntimeInitialize() {
    RuntimeInitialize::Add("CoreLoadingInstaller.ProjectContextRegistration", &ProjectContextRegistration);
}

void CoreLoadingInstaller::OnPreInstallProjectContext(engine::ProjectContext& context) {
    // `auto` makes a copy, so the changes reach the context only through SetNormalInstallers.
    auto installers = context.NormalInstallers();
    installers.insert(installers.begin(), std::make_shared<CoreLoadingInstaller>());
    // Inserted last to end up first: a list [A] becomes [CoreLoadingInstaller, A], then
    // [CoreInstaller, CoreLoadingInstaller, A].
    installers.insert(installers.begin(), std::make_shared<CoreInstaller>());
    context.SetNormalInstallers(std::move(installers));

    std::shared_ptr<CoreLoaderConfigs> configs = CoreLoaderConfigs::Load();

    auto assetInstallers = context.ScriptableObjectInstallers();
    // Without a configs asset nothing is added, yet both lists are still sorted. The pointer is
    // copied, not moved, because the templates below need it too.
    if (configs) assetInstallers.push_back(configs);
    SortByOrder(assetInstallers);
    context.SetScriptableObjectInstallers(std::move(assetInstallers));

    auto templates = context.InstallerTemplates();
    if (configs) templates.insert(templates.end(), configs->PrefabInstallers().begin(), configs->PrefabInstallers().end());
    SortInstallerTemplates(templates);
    context.SetInstallerTemplates(std::move(templates));
}

void CoreLoadingInstaller::InstallBindings() {
    engine::DiContainer& container = Container();
    container.BindInterfacesTo<WaitersController>().AsSingle().NonLazy();
    container.Bind<AppSubLoadersController>().AsSingle().NonLazy();
    container.BindInstance(false).WithId(std::string(WaitersController::AUTO_START_WAITERS_ID));
}

}  // namespace varno
