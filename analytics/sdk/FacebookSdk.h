#pragma once
// The Facebook SDK as the game uses it: initialise (the answer comes on a later frame, with a
// callback for the game view's visibility), activate the app, log app events, and the two
// collection switches. Our implementation journals the events it is given once initialised.
#include "analytics/contract/AnalyticsParameters.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <string>

namespace varno {

class AnalyticsJournal;

class IFacebookSdk {
public:
    virtual ~IFacebookSdk() = default;
    // `onInitComplete` runs once, on the main thread of a later frame; `onHideUnity(shown)`
    // whenever the SDK covers or uncovers the game's view.
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool shown)> onHideUnity) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
    virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;
    virtual void SetAdvertiserIdCollectionEnabled(bool enabled) = 0;
};

class FacebookSdk final : public IFacebookSdk, public engine::Lifetime {
public:
    explicit FacebookSdk(AnalyticsJournal& journal, bool initSucceeds = true)
        : m_journal(&journal), m_initSucceeds(initSucceeds) {}

    void Init(std::function<void()> onInitComplete, std::function<void(bool shown)> onHideUnity) override;
    bool IsInitialized() const override { return m_initialized; }
    void ActivateApp() override { ++m_activations; }
    void LogAppEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void SetAutoLogAppEventsEnabled(bool enabled) override { m_autoLog = enabled; }
    void SetAdvertiserIdCollectionEnabled(bool enabled) override { m_advertiserId = enabled; }

    int Activations() const { return m_activations; }
    bool AutoLogAppEvents() const { return m_autoLog; }
    bool AdvertiserIdCollection() const { return m_advertiserId; }

private:
    AnalyticsJournal* m_journal;
    bool m_initSucceeds;
    bool m_initialized = false;
    int m_activations = 0;
    bool m_autoLog = true;
    bool m_advertiserId = true;
};

}  // namespace varno
