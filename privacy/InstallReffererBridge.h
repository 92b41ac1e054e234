#pragma once
// The game's end of the install referrer: it asks the native side for the install's
// attribution details and completes the pending text when the answer arrives as a message
// to this object, which is named "InstallReffererBridge" and kept across scene loads so the
// native side can address it.
#include "engine/scene/Behaviour.h"
#include "privacy/PendingText.h"

#include <memory>
#include <string>
#include <string_view>

namespace varno {

class IInstallReferrerNative;

class InstallReffererBridge final : public engine::Behaviour {
public:
    static constexpr std::string_view ObjectName = "InstallReffererBridge";

    // The native side; none where it cannot be reached (then GetAttributionDetails throws).
    static void SetNativeBridge(std::shared_ptr<IInstallReferrerNative> native);

    // A new pending text (an earlier one then never completes). Throws std::runtime_error
    // when the native side cannot be reached.
    static std::shared_ptr<PendingText> GetAttributionDetails();

    static void AndroidCallback(const std::string& message) { Answer(message); }
    static void IosCallback(const std::string& message) { Answer(message); }

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<InstallReffererBridge>(*this); }

protected:
    void Awake() override;

private:
    static void Answer(const std::string& message);
};

}  // namespace varno
