/*
 * Binds a module's content into its sub-container in a fixed order: content installers, animator
 * state behaviours, module parts, then the parts list and the Registrator. The searches cover all
 * the given roots, and parts are ranked so that logic binds before view and view before interface.
 */
#include "core/modules/framework/ModuleRegistration.h"

#include "core/modules/framework/Registrator.h"
#include "engine/anim/Animator.h"
#include "engine/debug/Log.h"
#include "engine/debug/TypeName.h"

#include <algorithm>

namespace varno {

namespace {

// Sorts a part of unknown kind last; it is logged but still bound.
constexpr int kUnknownRank = 4;

int RankOf(BaseModule& part) {
    if (part.AsModule()) return 1;
    if (part.AsView()) return 2;
    if (part.AsUi()) return 3;
    engine::Log::Error("Unknown base type for " + engine::TypeNameOf(typeid(part)));
    return kUnknownRank;
}

// Gathers matches root by root, skipping null roots.
template <typename T>
std::vector<T*> FindUnder(const std::vector<engine::GameObject*>& roots) {
    std::vector<T*> found;
    for (auto* root : roots) {
        if (!root) continue;
        auto under = root->GetComponentsInChildren<T>(true);
        found.insert(found.end(), under.begin(), under.end());
    }
    return found;
}

}  // namespace

std::vector<BaseModule*> CollectModuleParts(const std::vector<engine::GameObject*>& roots) {
    std::vector<std::pair<int, BaseModule*>> ranked;
    for (auto* part : FindUnder<BaseModule>(roots)) ranked.emplace_back(RankOf(*part), part);
    // Compares ranks only, so parts of equal rank have no guaranteed order: two views may come out
    // either way round.
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<BaseModule*> parts;
    for (auto& [rank, part] : ranked) parts.push_back(part);
    return parts;
}

void RegisterModuleContent(engine::DiContainer& container, const std::vector<engine::GameObject*>& roots) {
    for (auto* installer : FindUnder<ModuleContentInstaller>(roots)) installer->InstallBindings(container);
    // Behaviours that do not implement IBindableStateBehaviour are passed over without binding.
    for (auto* animator : FindUnder<engine::Animator>(roots))
        for (auto* behaviour : animator->GetBehaviours<engine::StateMachineBehaviour>())
            if (auto* bindable = dynamic_cast<IBindableStateBehaviour*>(behaviour)) bindable->BindSelf(container);

    auto parts = CollectModuleParts(roots);
    for (auto* part : parts) part->InstallBindings(container);

    container.Bind<ModuleParts>().FromInstance(std::make_shared<ModuleParts>(ModuleParts{parts}));
    container.BindInterfacesAndSelfTo<Registrator>().AsSingle().NonLazy();
    container.BindExecutionOrder<Registrator>(-1);
}

}  // namespace varno
