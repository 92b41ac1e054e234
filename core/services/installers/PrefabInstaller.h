#pragma once
// Puts a service's persistent object into the container: the component's own type and all
// its interfaces are bound, as one eagerly created instance, to a component of type
// TComponent taken from a new instance of the object template. The instance is made when
// the container finishes installing, its components injected from the container before
// they wake, and it survives scene unloads.
//
//     PrefabInstaller::BindPrefab<AudioManager>(container, audioTemplate);   // static form
//     BindPrefab<AudioManager>(audioTemplate);    // in an installer's InstallBindings
//
// PrefabInstallerOf<TComponent> is the installer component that does this for the
// template set on it (m_prefab, a registered template name) when it installs.
#include "core/loading/InstallerComponent.h"
#include "engine/di/DiContainer.h"
#include "engine/di/DiException.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"

#include <memory>
#include <string>
#include <type_traits>

namespace varno {

namespace detail {
// Instantiates the template with every component injected from `container` before it
// wakes, keeps the instance across scene unloads and returns its root (nullptr when the
// template made nothing).
engine::GameObject* InstantiatePersistent(engine::DiContainer& container, const engine::ObjectTemplate& prefab);
// Destroys an instance that did not carry the component asked for, and throws.
[[noreturn]] void RejectInstance(engine::GameObject* root, const std::string& templateName, const std::string& typeName);
// The registered template of that name; throws DiException when there is none.
const engine::ObjectTemplate& RegisteredTemplate(const std::string& name);
}  // namespace detail

class PrefabInstaller : public InstallerComponent {
public:
    template <typename TComponent>
    static void BindPrefab(engine::DiContainer& container, const engine::ObjectTemplate& prefab) {
        static_assert(std::is_base_of_v<engine::Component, TComponent>, "BindPrefab binds a component type");
        container.BindInterfacesAndSelfTo<TComponent>()
            .FromMethod([prefab](engine::DiContainer& c) {
                engine::GameObject* root = detail::InstantiatePersistent(c, prefab);
                TComponent* component = root ? root->GetComponentInChildren<TComponent>(true) : nullptr;
                if (!component) detail::RejectInstance(root, prefab.name, engine::TypeName<TComponent>());
                // The object owns the component; the container only refers to it.
                return std::shared_ptr<TComponent>(component, [](TComponent*) {});
            })
            .AsSingle()
            .NonLazy();
    }

    // The same in this installer's own container.
    template <typename TComponent>
    void BindPrefab(const engine::ObjectTemplate& prefab) {
        BindPrefab<TComponent>(Container(), prefab);
    }
};

template <typename TComponent>
class PrefabInstallerOf : public PrefabInstaller {
public:
    PrefabInstallerOf() = default;
    explicit PrefabInstallerOf(std::string prefab) : m_prefab(std::move(prefab)) {}

    const std::string& Prefab() const { return m_prefab; }
    void SetPrefab(std::string prefab) { m_prefab = std::move(prefab); }

    // Throws DiException when m_prefab names no registered template.
    void InstallBindings() override { BindPrefab<TComponent>(detail::RegisteredTemplate(m_prefab)); }

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<PrefabInstallerOf>(*this); }

private:
    std::string m_prefab;
};

}  // namespace varno
