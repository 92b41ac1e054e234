/*
 * Wires the analytics services into the container and registers the templates they are built from.
 * The adapter templates must be registered before InstallBindings runs, because it looks each one
 * up by name. Build functions turn a template into a GameObject, and BindAdapter turns an
 * adapter's template into a binding whose factory makes that object.
 */
#include "analytics/routing/VarnoAdsInstaller.h"

#include "analytics/managers/AttributionInstallers.h"
#include "analytics/routing/AmplitudeAnalyticsManager.h"
#include "analytics/routing/AnalyticsSdkInstaller.h"
#include "analytics/routing/AppMetricaAnalyticsManager.h"
#include "analytics/routing/AppsflyerAnalyticsManager.h"
#include "analytics/routing/FacebookAnalyticsManager.h"
#include "analytics/routing/FirebaseAnalyticsManager.h"
#include "analytics/routing/VarnoAdsAnalytics.h"
#include "analytics/ua/UAEventsController.h"
#include "analytics/ua/UAEventsWaiter.h"
#include "core/commands/IWaiter.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateRegistry.h"

namespace varno {
namespace {

// One instantiation per adapter class serves as the build function of its template; the new object
// takes the template's name.
template <typename TAdapter>
engine::GameObject* BuildAdapter(const engine::ObjectTemplate& self, engine::Transform* parent) {
    auto* root = engine::GameObject::Create(self.name, parent);
    root->AddComponent<TAdapter>();
    return root;
}

engine::GameObject* BuildInstaller(const engine::ObjectTemplate& self, engine::Transform* parent) {
    auto* root = engine::GameObject::Create(self.name, parent);
    auto& installer = root->AddComponent<VarnoAdsInstaller>();
    // A value the template lacks falls back to the member's own default, so a template without
    // these two installs the user-acquisition part and five adapters.
    installer.m_enableUaEvents = self.ValueOr<bool>("m_enableUaEvents", installer.m_enableUaEvents);
    installer.m_analyticsTemplates =
        self.ValueOr<std::vector<std::string>>("m_analyticsTemplates", installer.m_analyticsTemplates);
    return root;
}

// The factory captures its own copy of the template, so it does not depend on the caller's
// reference when it runs later.
void BindAdapter(engine::DiContainer& container, const engine::ObjectTemplate& prefab) {
    container.Bind<AnalyticsManager>()
        .WithId(prefab.name)
        .FromMethod([prefab](engine::DiContainer& c) {
            engine::GameObject* root = detail::InstantiatePersistent(c, prefab);
            // Either failure, no object or an object without an adapter, leaves the pointer null
            // and ends in RejectInstance.
            AnalyticsManager* adapter = root ? root->GetComponentInChildren<AnalyticsManager>(true) : nullptr;
            if (!adapter) detail::RejectInstance(root, prefab.name, "AnalyticsManager");
            // The object owns the adapter; the container only refers to it.
            return std::shared_ptr<AnalyticsManager>(adapter, [](AnalyticsManager*) {});
        })
        .AsCached()
        .NonLazy();
}

}  // namespace

void VarnoAdsInstaller::InstallBindings() {
    engine::DiContainer& c = Container();
    AnalyticsSdkInstaller::InstallBindings(c);
    if (m_enableUaEvents) {
        c.BindInterfacesAndSelfTo<UAEventsController>().AsSingle().NonLazy();
        c.Bind<IWaiter>().To<UAEventsWaiter>().AsCached();
    }
    VarnoAdsAnalytics& aggregator = VarnoAdsAnalytics::Instance();
    // Both bindings refer to the one process-wide object, so whoever resolves the class works with
    // the same adapters, fillers and consent as users of the interface.
    c.Rebind<IAnalytics>().FromInstance(static_cast<IAnalytics&>(aggregator));
    c.Bind<VarnoAdsAnalytics>().FromInstance(aggregator);
    for (const std::string& name : m_analyticsTemplates) BindAdapter(c, detail::RegisteredTemplate(name));
}

void RegisterAnalyticsTemplates(engine::TemplateRegistry& templates) {
    // A template already registered under this name is left alone, so calling this again does not
    // replace it.
    if (!templates.Find("VarnoAdsInstaller")) {
        engine::ObjectTemplate installer;
        installer.name = "VarnoAdsInstaller";
        installer.values["m_order"] = VarnoAdsInstaller::kOrder;
        installer.build = &BuildInstaller;
        templates.Register(std::move(installer));
    }
    templates.RegisterOnce("AppMetricaAnalyticsManager", &BuildAdapter<AppMetricaAnalyticsManager>);
    templates.RegisterOnce("AppsflyerAnalyticsManager", &BuildAdapter<AppsflyerAnalyticsManager>);
    templates.RegisterOnce("FacebookAnalyticsManager", &BuildAdapter<FacebookAnalyticsManager>);
    templates.RegisterOnce("AmplitudeAnalyticsManager", &BuildAdapter<AmplitudeAnalyticsManager>);
    templates.RegisterOnce("FirebaseAnalyticsManager", &BuildAdapter<FirebaseAnalyticsManager>);
    RegisterAttributionTemplates(templates);
}

}  // namespace varno
