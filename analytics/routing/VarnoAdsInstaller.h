#pragma once
// The analytics installer: lives on the "VarnoAdsInstaller" installer template (order -100,
// before the other service installers) and
//  - binds the analytics SDK layers and the Firebase readiness flag;
//  - when m_enableUaEvents, binds the user-acquisition controller (made at once, under all its
//    contracts) and its start-up waiter;
//  - puts the process-wide aggregator in place of the do-nothing IAnalytics (the framework's
//    facade decorates whatever IAnalytics is bound, so consumers get the facade over it);
//  - makes one kept-alive object from each template of m_analyticsTemplates and binds its
//    adapter (under AnalyticsManager, with the template's name as identifier).
#include "core/services/installers/PrefabInstaller.h"

#include <memory>
#include <string>
#include <vector>

namespace varno {

namespace engine {
class TemplateRegistry;
}

class VarnoAdsInstaller final : public PrefabInstaller {
public:
    static constexpr int kOrder = -100;

    bool m_enableUaEvents = true;
    std::vector<std::string> m_analyticsTemplates{"AppMetricaAnalyticsManager", "AppsflyerAnalyticsManager",
                                                  "FacebookAnalyticsManager", "AmplitudeAnalyticsManager",
                                                  "FirebaseAnalyticsManager"};

    void InstallBindings() override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<VarnoAdsInstaller>(*this); }
};

// The installer templates "VarnoAdsInstaller", "AppsflyerInstaller", "FacebookInstaller", the
// adapters' templates (named after their classes) and the managers' templates.
void RegisterAnalyticsTemplates(engine::TemplateRegistry& templates);

}  // namespace varno
