#pragma once
// The native side of the install referrer (on Android the app's own plugin class, which
// reads the store's install referrer): given the activity, it is asked for the details and
// answers later with one text, sent through the engine's message mechanism to the object
// "InstallReffererBridge" (AndroidCallback on Android, IosCallback on iOS).
//
// SimulatedInstallReferrer answers with a text from the settings, on the next frame.
#include <memory>
#include <string>

namespace varno {

class IInstallReferrerNative {
public:
    virtual ~IInstallReferrerNative() = default;
    virtual void SetContext(const std::string& activity) = 0;
    virtual void GetAttributionDetails() = 0;
};

class SimulatedInstallReferrer final : public IInstallReferrerNative {
public:
    explicit SimulatedInstallReferrer(std::string details) : m_details(std::move(details)) {}

    void SetContext(const std::string& activity) override { m_activity = activity; }
    void GetAttributionDetails() override;
    const std::string& Activity() const { return m_activity; }

private:
    std::string m_details;
    std::string m_activity;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace varno
