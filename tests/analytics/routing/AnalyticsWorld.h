/*
 * Builds the whole analytics path for a test and reads back what came out of it. The constructor
 * binds the aggregator, the readiness flag and the SDK layers into one container; Make then
 * instantiates a template and injects each component from that container, so whatever a template
 * needs must be bound before it is made. Events go from the aggregator through the adapters into
 * the SDK layers, which write to one shared journal that Sent and Params parse. Objects made here
 * are destroyed in the destructor body, while the aggregator, readiness and SDKs they use are
 * still alive.
 */
#pragma once
// The analytics routing as the game has it, in a test: an engine, the SDK layers journaling
// into memory, an aggregator of the test's own, and adapters made from their templates with
// injection, as the installer makes them.
#include "analytics/contract/FirebaseReadiness.h"
#include "analytics/managers/AttributionInstallers.h"
#include "analytics/managers/FacebookManager.h"
#include "analytics/routing/AnalyticsManager.h"
#include "analytics/routing/VarnoAdsAnalytics.h"
#include "analytics/routing/VarnoAdsInstaller.h"
#include "analytics/sdk/AmplitudeSdk.h"
#include "analytics/sdk/AnalyticsJournal.h"
#include "analytics/sdk/AppMetricaSdk.h"
#include "analytics/sdk/AppsFlyerSdk.h"
#include "analytics/sdk/FacebookSdk.h"
#include "analytics/sdk/FirebaseAnalyticsSdk.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TemplateRegistry.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace varno::testing {

struct AnalyticsWorld {
    engine::Engine engine{std::make_unique<engine::SimulatedClock>(0.1)};
    engine::LogCapture log;  // before anything logs
    // Declared ahead of the SDK layers because each is constructed from it; members are
    // initialised in the order they are declared.
    AnalyticsJournal journal;
    VarnoAdsAnalytics aggregator;
    FirebaseReadiness readiness;
    std::shared_ptr<AppMetricaSdk> appMetrica = std::make_shared<AppMetricaSdk>(journal);
    std::shared_ptr<AppsFlyerSdk> appsFlyer = std::make_shared<AppsFlyerSdk>(journal);
    std::shared_ptr<FacebookSdk> facebook;
    std::shared_ptr<FirebaseAnalyticsSdk> firebase = std::make_shared<FirebaseAnalyticsSdk>(journal);
    std::shared_ptr<AmplitudeClient> amplitude = std::make_shared<AmplitudeClient>(journal, AmplitudeDelivery{});
    engine::DiContainer container;
    // Not owned: the object belongs to the engine's scene, so this pointer dangles if a test
    // destroys that object.
    FacebookManager* facebookManager = nullptr;

    explicit AnalyticsWorld(bool facebookStarts = true)
        : facebook(std::make_shared<FacebookSdk>(journal, facebookStarts)) {
        // Switched on before the first SDK call, since Sent and Params work from the kept lines.
        journal.SetKeepLines(true);
        auto& templates = engine.Get<engine::TemplateRegistry>();
        RegisterAnalyticsTemplates(templates);
        container.Bind<VarnoAdsAnalytics>().FromInstance(aggregator);
        container.Bind<FirebaseReadiness>().FromInstance(readiness);
        container.Bind<IAppMetricaSdk>().FromInstance(std::shared_ptr<IAppMetricaSdk>(appMetrica));
        container.Bind<IAppsFlyerSdk>().FromInstance(std::shared_ptr<IAppsFlyerSdk>(appsFlyer));
        container.Bind<IFacebookSdk>().FromInstance(std::shared_ptr<IFacebookSdk>(facebook));
        container.Bind<IFirebaseAnalyticsSdk>().FromInstance(std::shared_ptr<IFirebaseAnalyticsSdk>(firebase));
        container.Bind<IAmplitudeSdk>().FromInstance(std::shared_ptr<IAmplitudeSdk>(amplitude));
        appsFlyer->StartSdk("", "");  // as the AppsFlyer start-up does first thing
        // Made only after the SDKs are bound, and bound only once it exists, so adapters made
        // later can have it injected.
        facebookManager = Make("FacebookManager")->GetComponent<FacebookManager>();
        container.Bind<FacebookManager>().FromInstance(*facebookManager);
    }
    ~AnalyticsWorld() {
        // Only what is still there: a test may have destroyed an object, or it destroyed itself.
        for (const auto& object : m_objects)
            if (engine::GameObject* live = object.Get()) engine::DestroyImmediate(live);
    }

    engine::GameObject* Make(const std::string& name) {
        // A null second argument gives the object no parent. The callback injects component by
        // component during instantiation.
        engine::GameObject* root = engine.Get<engine::TemplateRegistry>().Instantiate(
            name, nullptr, [this](engine::Component& component) { component.Inject(container); });
        // Held as a Ref, which reads as null once the object is destroyed, so the destructor does
        // not destroy it twice.
        m_objects.emplace_back(root);
        return root;
    }
    // The template's root must carry an AnalyticsManager: the result is dereferenced unchecked.
    AnalyticsManager& Adapter(const std::string& name) { return *Make(name)->GetComponent<AnalyticsManager>(); }
    void AllAdapters() {
        // The installer's template order is the order the adapters are made in, and the journal
        // order the tests expect follows it.
        for (const std::string& name : VarnoAdsInstaller().m_analyticsTemplates) Adapter(name);
    }

    // "Service event" per journal line, in order.
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const std::string& line : journal.Lines()) {
            const auto json = nlohmann::json::parse(line);
            sent.push_back(json["service"].get<std::string>() + " " + json["event"].get<std::string>());
        }
        return sent;
    }
    nlohmann::ordered_json Params(std::size_t line) const {
        // The ordered form keeps keys as they were written, so a dump also checks parameter order.
        // An index past the last line throws.
        return nlohmann::ordered_json::parse(journal.Lines().at(line))["params"];
    }

private:
    std::vector<engine::Ref<engine::GameObject>> m_objects;
};

}  // namespace varno::testing
