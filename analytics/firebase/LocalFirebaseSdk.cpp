/*
 * Plays the Firebase SDK over a single source of remote values. FetchAsync leaves what it read in
 * m_fetched, and ActivateAsync moves that to m_active, the only map GetValue looks in, so a new
 * value is seen only after both calls in that order. Local answers are put off to a later frame,
 * and callbacks that use members check the m_alive token first, since the SDK may be gone by then.
 */
#include "analytics/firebase/LocalFirebaseSdk.h"

#include "engine/debug/Log.h"
#include "engine/reactive/Observable.h"
#include "engine/runtime/Engine.h"
#include "engine/web/WebClient.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace varno {
namespace {

bool IsAddress(const std::string& source) { return source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0; }

}  // namespace

LocalFirebaseSdk::LocalFirebaseSdk(std::string source, double fetchTimeoutSeconds)
    : m_source(std::move(source)), m_fetchTimeoutSeconds(fetchTimeoutSeconds) {}

void LocalFirebaseSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    engine::Observable::NextFrame(m_alive, [done = std::move(done)] { done(DependencyStatus::Available); }).Detach();
}

std::shared_ptr<FirebaseApp> LocalFirebaseSdk::DefaultInstance() {
    if (!m_app) m_app = std::make_shared<FirebaseApp>(FirebaseApp{"[DEFAULT]"});
    return m_app;
}

void LocalFirebaseSdk::LogNonFatalException(const std::string& message) {
    // Until collection is switched on, reports are dropped without being counted.
    if (!m_crashlyticsEnabled) return;
    ++m_nonFatalReports;
    engine::Log::Info("[Crashlytics] non-fatal exception recorded: {}", message);
}

void LocalFirebaseSdk::GetTokenAsync(bool, std::function<void(TaskOutcome, const std::string&)> done) {
    // Nothing reads the token but the SDK itself; it need not be unique.
    engine::Observable::NextFrame(m_alive, [done = std::move(done)] { done(TaskOutcome::Completed, "local-installation"); })
        .Detach();
}

std::optional<RemoteValues> LocalFirebaseSdk::ReadFile(std::string& error) const {
    std::error_code ec;
    const auto size = std::filesystem::file_size(m_source, ec);
    if (ec) {
        error = "the file cannot be read";
        return std::nullopt;
    }
    // The size is checked before the file is opened, so an oversized one is not loaded into
    // memory; exactly kMaxBytes still passes.
    if (size > RemoteValuesJson::kMaxBytes) {
        error = "the file is longer than " + std::to_string(RemoteValuesJson::kMaxBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(m_source, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // This tests the file stream, where a failed open shows. An empty file leaves it good and goes
    // on to the parser.
    if (!in) {
        error = "the file cannot be read";
        return std::nullopt;
    }
    return RemoteValuesJson::Parse(text.str(), error);
}

void LocalFirebaseSdk::FetchAsync(double, std::function<void(bool)> done) {
    if (IsAddress(m_source)) {
        auto request = engine::Engine::Current().Get<engine::WebClient>().Get(m_source, m_fetchTimeoutSeconds, {},
                                                                              RemoteValuesJson::kMaxBytes);
        std::weak_ptr<int> alive = m_alive;
        request->OnCompleted([this, alive, done = std::move(done)](engine::WebRequest& answer) {
            // The request can outlast the SDK, so the token comes before any use of `this`.
            if (alive.expired()) return;
            std::string error;
            std::optional<RemoteValues> values;
            // The address may carry a key: only what went wrong is logged.
            if (!answer.Succeeded()) error = answer.Error().empty() ? std::string(ToString(answer.Result())) : answer.Error();
            else values = RemoteValuesJson::Parse(answer.Text(), error);
            if (!values) engine::Log::Warning("Remote configuration fetch failed: {}", error);
            Fetched(std::move(values), done);
        });
        return;
    }
    // An empty map, not an empty optional, is the start: without a source the fetch counts as
    // succeeded, while nullopt stands for failure.
    std::optional<RemoteValues> values = RemoteValues{};
    if (!m_source.empty()) {
        std::string error;
        // The file is read during this call; only the answer waits for the next frame.
        values = ReadFile(error);
        if (!values) engine::Log::Warning("Remote configuration fetch from {} failed: {}", m_source, error);
    }
    std::weak_ptr<int> alive = m_alive;
    engine::Observable::NextFrame(m_alive, [this, alive, values = std::move(values), done = std::move(done)]() mutable {
        if (!alive.expired()) Fetched(std::move(values), done);
    }).Detach();
}

void LocalFirebaseSdk::Fetched(std::optional<RemoteValues> values, const std::function<void(bool)>& done) {
    const bool fetched = values.has_value();
    // A failed fetch leaves both the active values and any fetched earlier but not yet activated
    // as they were.
    if (fetched) m_fetched = std::move(values);
    done(fetched);
}

void LocalFirebaseSdk::ActivateAsync(std::function<void(bool)> done) {
    std::weak_ptr<int> alive = m_alive;
    engine::Observable::NextFrame(m_alive, [this, alive, done = std::move(done)] {
        if (alive.expired()) return;
        bool changed = false;
        if (m_fetched) {
            // Compared before the move, which leaves the source map unspecified. With "a" active
            // as "1" and fetched as "2", changed is true; a second activation without a new fetch
            // finds m_fetched reset and answers false.
            changed = *m_fetched != m_active;
            // The whole map is replaced, so a key absent from the new values reads as empty
            // afterwards.
            m_active = std::move(*m_fetched);
            m_fetched.reset();
        }
        done(changed);
    }).Detach();
}

std::string LocalFirebaseSdk::GetValue(const std::string& key) const {
    auto it = m_active.find(key);
    return it == m_active.end() ? std::string() : it->second;
}

}  // namespace varno
