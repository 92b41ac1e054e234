#pragma once
// Registration of a module's content when its sub-container installs: binds the state
// behaviours and module parts found under the content's root objects and a Registrator
// that adds the module to the registry once the container finishes installing.
#include "core/modules/framework/BaseModule.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <vector>

namespace varno {

// A state behaviour that binds itself into a module's container (game states do, with
// BindStateBehaviourAs<Self>), so that it is injected with the module's services.
class IBindableStateBehaviour {
public:
    virtual ~IBindableStateBehaviour() = default;
    virtual void BindSelf(engine::DiContainer& container) = 0;
};

// A component of a module's content that binds what the content offers (scene objects,
// state behaviours) into the module's container, before the module parts bind themselves.
class ModuleContentInstaller : public engine::Behaviour {
public:
    virtual void InstallBindings(engine::DiContainer& container) = 0;
};

template <typename T>
void BindStateBehaviourAs(engine::DiContainer& container, T& behaviour) {
    container.BindInterfacesAndSelfTo<T>().FromInstance(behaviour);
    container.QueueForInject(behaviour);
}

// The module parts of the content, sorted by class rank (logic, view, interface).
std::vector<BaseModule*> CollectModuleParts(const std::vector<engine::GameObject*>& roots);

// Binds the content into its sub-container (its content installers first); whoever made the content injects its
// components and finishes the container (which registers the module).
void RegisterModuleContent(engine::DiContainer& container, const std::vector<engine::GameObject*>& roots);

}  // namespace varno
