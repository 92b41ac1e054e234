/*
 * Registers the builders for the manager and installer templates and binds the managers. An
 * installer built from its template carries the name of a manager template in m_prefab;
 * InstallBindings looks that name up and binds the manager to the result. The names registered
 * here therefore have to match the m_prefab defaults in the header.
 */
#include "analytics/managers/AttributionInstallers.h"

#include "analytics/managers/AppsFlyerManager.h"
#include "analytics/managers/FacebookManager.h"
#include "core/settings/Settings.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateRegistry.h"

namespace varno {
namespace {

// Builds a template that is one object, named after the template, with a single component.
template <typename TComponent>
engine::GameObject* BuildWith(const engine::ObjectTemplate& self, engine::Transform* parent) {
    auto* root = engine::GameObject::Create(self.name, parent);
    root->AddComponent<TComponent>();
    return root;
}

template <typename TInstaller>
engine::GameObject* BuildInstaller(const engine::ObjectTemplate& self, engine::Transform* parent) {
    auto* root = engine::GameObject::Create(self.name, parent);
    auto& installer = root->AddComponent<TInstaller>();
    // A value in the template wins; without one, the installer's own default stays.
    installer.m_prefab = self.ValueOr<std::string>("m_prefab", installer.m_prefab);
    return root;
}

}  // namespace

void AppsflyerInstaller::InstallBindings() {
    // Bound ahead of the manager, whose Inject looks for this type and would otherwise keep its
    // default config.
    auto config = std::make_shared<AppsFlyerConfig>(Settings::Global().Read<AppsFlyerConfig>(AppsFlyerConfig::Section));
    Container().Bind<AppsFlyerConfig>().FromInstance(config);
    BindPrefab<AppsFlyerManager>(detail::RegisteredTemplate(m_prefab));
}

void FacebookInstaller::InstallBindings() { BindPrefab<FacebookManager>(detail::RegisteredTemplate(m_prefab)); }

void RegisterAttributionTemplates(engine::TemplateRegistry& templates) {
    templates.RegisterOnce("AppsFlyerManager", &BuildWith<AppsFlyerManager>);
    templates.RegisterOnce("FacebookManager", &BuildWith<FacebookManager>);
    templates.RegisterOnce("AppsflyerInstaller", &BuildInstaller<AppsflyerInstaller>);
    templates.RegisterOnce("FacebookInstaller", &BuildInstaller<FacebookInstaller>);
}

}  // namespace varno
