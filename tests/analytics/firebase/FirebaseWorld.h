#pragma once
// One start of the Firebase half: an SDK played by the test, the container as the game's
// installers leave it, the manager's object, the remote-configuration waiter and a
// recording analytics. The preference store is the engine's, so a second world on the same
// engine is the next start of the same installation.
#include "analytics/firebase/FirebaseConfig.h"
#include "analytics/firebase/FirebaseInstaller.h"
#include "analytics/firebase/FirebaseManager.h"
#include "analytics/firebase/FirebaseSdk.h"
#include "analytics/firebase/FirebaseWaiter.h"
#include "core/commands/IWaiter.h"
#include "engine/di/DiContainer.h"
#include "engine/reactive/Observable.h"
#include "engine/runtime/Engine.h"
#include "tests/support/analytics/RecordingAnalytics.h"

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace varno::testing {

// Answers each call on the next frame (the fetch after `fetchSeconds`), and writes down the
// calls in order.
class ScriptedFirebaseSdk final : public IFirebaseSdk {
public:
    DependencyStatus status = DependencyStatus::Available;
    bool appFails = false;
    bool fetchSucceeds = true;
    double fetchSeconds = 0.0;
    std::map<std::string, std::string> values;  // served by the fetch
    std::vector<std::string> calls;
    std::vector<std::string> nonFatal;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
        calls.push_back("dependencies");
        Later([this, done] { done(status); });
    }
    std::shared_ptr<FirebaseApp> DefaultInstance() override {
        calls.push_back("app");
        if (appFails) throw std::runtime_error("no google-services file");
        return std::make_shared<FirebaseApp>(FirebaseApp{"[DEFAULT]"});
    }
    void SetLogLevel(FirebaseLogLevel level) override {
        calls.push_back(level == FirebaseLogLevel::Error ? "log level error" : "log level other");
    }
    void SetCrashlyticsCollectionEnabled(bool enabled) override {
        calls.push_back(enabled ? "crashlytics on" : "crashlytics off");
    }
    void LogNonFatalException(const std::string& message) override { nonFatal.push_back(message); }
    void GetTokenAsync(bool forceRefresh, std::function<void(TaskOutcome, const std::string&)> done) override {
        calls.push_back(forceRefresh ? "token refreshed" : "token");
        Later([done] { done(TaskOutcome::Completed, "secret-token"); });
    }
    void FetchAsync(double cacheExpirationSeconds, std::function<void(bool)> done) override {
        calls.push_back(cacheExpirationSeconds == 0.0 ? "fetch uncached" : "fetch cached");
        engine::Observable::Timer(m_alive, fetchSeconds, [this, done] {
            if (fetchSucceeds) m_fetched = values;
            done(fetchSucceeds);
        }, true).Detach();
    }
    void ActivateAsync(std::function<void(bool)> done) override {
        calls.push_back("activate");
        Later([this, done] {
            m_active = m_fetched;
            done(true);
        });
    }
    std::string GetValue(const std::string& key) const override {
        auto it = m_active.find(key);
        return it == m_active.end() ? std::string() : it->second;
    }

private:
    void Later(std::function<void()> action) { engine::Observable::NextFrame(m_alive, std::move(action)).Detach(); }

    std::map<std::string, std::string> m_fetched, m_active;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

struct FirebaseStart {
    explicit FirebaseStart(std::shared_ptr<ScriptedFirebaseSdk> scripted = std::make_shared<ScriptedFirebaseSdk>(),
                           std::shared_ptr<FirebaseConfig> configured = std::make_shared<FirebaseConfig>())
        : sdk(std::move(scripted)), config(std::move(configured)) {
        container.Bind<IAnalytics>().FromInstance(analytics);
        FirebaseInstaller::InstallBindings(container, config, sdk);
    }
    // Installs; the manager's object comes up.
    FirebaseManager& Manager() {
        if (!installed) {
            container.FinishInstalling();
            installed = true;
        }
        return container.Resolve<FirebaseManager>();
    }
    FirebaseWaiter& Waiter() {
        Manager();
        return *dynamic_cast<FirebaseWaiter*>(container.ResolveAll<IWaiter>().at(0));
    }
    // Runs the waiter as start-up does; true once its command has completed.
    bool RunWaiter(std::int64_t maxFrames = 1000) {
        auto command = Waiter().GetWaiter();
        command->Execute();
        return engine::Engine::Current().RunUntil([&] { return command->IsCompleted(); }, maxFrames);
    }

    std::shared_ptr<ScriptedFirebaseSdk> sdk;
    std::shared_ptr<FirebaseConfig> config;
    RecordingAnalytics analytics;
    engine::DiContainer container;
    bool installed = false;
};

}  // namespace varno::testing
