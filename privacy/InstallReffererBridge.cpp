/*
 * Connects a request for attribution details with the message that answers it later. The request
 * and the answer meet in one process-wide record, since the methods are static and need no
 * instance. The component exists only to receive the message under a known name, and must have
 * woken up before the native side answers.
 */
#include "privacy/InstallReffererBridge.h"

#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "privacy/InstallReferrerNative.h"

#include <stdexcept>

namespace varno {
namespace {

struct Process {
    std::shared_ptr<IInstallReferrerNative> native;
    std::shared_ptr<PendingText> completionSource;
    std::string activityContext = "currentActivity";
};

Process& State() {
    static Process state;
    return state;
}

}  // namespace

void InstallReffererBridge::SetNativeBridge(std::shared_ptr<IInstallReferrerNative> native) {
    State().native = std::move(native);
}

std::shared_ptr<PendingText> InstallReffererBridge::GetAttributionDetails() {
    Process& state = State();
    // Created before the native side is asked, so that an answer sent during the call already has
    // a text to complete.
    state.completionSource = std::make_shared<PendingText>();
    if (!state.native) throw std::runtime_error("The install referrer's native bridge cannot be reached");
    state.native->SetContext(state.activityContext);
    state.native->GetAttributionDetails();
    return state.completionSource;
}

void InstallReffererBridge::Answer(const std::string& message) {
    // The local copy keeps the text alive while its handlers run, even if one of them starts a new
    // request and replaces the shared pointer. An answer before the first request finds null and
    // is dropped.
    if (auto pending = State().completionSource) pending->SetResult(message);
}

void InstallReffererBridge::Awake() {
    // The native side finds the object by this name, so it is set here whatever name the object
    // was created with.
    gameObject().SetName(std::string(ObjectName));
    transform().SetParent(nullptr);
    engine::DontDestroyOnLoad(&gameObject());
    RegisterMessage("AndroidCallback", [](const std::string& message) { AndroidCallback(message); });
    RegisterMessage("IosCallback", [](const std::string& message) { IosCallback(message); });
}

}  // namespace varno
