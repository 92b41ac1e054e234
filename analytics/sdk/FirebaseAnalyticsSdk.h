#pragma once
// The analytics part of the Firebase SDK: collection on or off, and events with typed
// parameters (integer, floating or text). Our implementation journals them, typed, while
// collection is on.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace varno {

class AnalyticsJournal;

struct FirebaseParameter {
    using Value = std::variant<std::int64_t, double, std::string>;
    std::string name;
    Value value;
    friend bool operator==(const FirebaseParameter&, const FirebaseParameter&) = default;
};

class IFirebaseAnalyticsSdk {
public:
    virtual ~IFirebaseAnalyticsSdk() = default;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) = 0;
};

class FirebaseAnalyticsSdk final : public IFirebaseAnalyticsSdk {
public:
    explicit FirebaseAnalyticsSdk(AnalyticsJournal& journal) : m_journal(&journal) {}
    void SetAnalyticsCollectionEnabled(bool enabled) override { m_collecting = enabled; }
    void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) override;
    bool IsCollecting() const { return m_collecting; }

private:
    AnalyticsJournal* m_journal;
    bool m_collecting = true;
};

}  // namespace varno
