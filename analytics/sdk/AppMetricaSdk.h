#pragma once
// The AppMetrica SDK as the game uses it: report an event with its dictionary, and switch
// statistics sending. Our implementation journals what it is given while sending is on.
#include "analytics/contract/AnalyticsParameters.h"

#include <string>

namespace varno {

class AnalyticsJournal;

class IAppMetricaSdk {
public:
    virtual ~IAppMetricaSdk() = default;
    virtual void ReportEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
    virtual void SetStatisticsSending(bool enabled) = 0;
};

class AppMetricaSdk final : public IAppMetricaSdk {
public:
    explicit AppMetricaSdk(AnalyticsJournal& journal) : m_journal(&journal) {}
    void ReportEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void SetStatisticsSending(bool enabled) override { m_sending = enabled; }
    bool IsStatisticsSending() const { return m_sending; }

private:
    AnalyticsJournal* m_journal;
    bool m_sending = true;
};

}  // namespace varno
