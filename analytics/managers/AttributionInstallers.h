#pragma once
// The installers of the AppsFlyer and Facebook start-up: each lives on its installer template
// (listed in the core loader's configuration) and binds its manager, made once from the
// m_prefab template as an object that survives scene changes. The AppsFlyer installer also
// binds the SDK's start values read from the settings file.
#include "core/services/installers/PrefabInstaller.h"

#include <memory>
#include <string>

namespace varno {

class AppsflyerInstaller final : public PrefabInstaller {
public:
    std::string m_prefab = "AppsFlyerManager";
    void InstallBindings() override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<AppsflyerInstaller>(*this); }
};

class FacebookInstaller final : public PrefabInstaller {
public:
    std::string m_prefab = "FacebookManager";
    void InstallBindings() override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<FacebookInstaller>(*this); }
};

namespace engine {
class TemplateRegistry;
}
// The installer and manager templates: "AppsflyerInstaller", "AppsFlyerManager",
// "FacebookInstaller", "FacebookManager".
void RegisterAttributionTemplates(engine::TemplateRegistry& templates);

}  // namespace varno
