/*
 * Stands in for the native side by sending the configured text as a message to the bridge object.
 * The answer comes a frame after the request, so callers get their pending text before it is
 * completed.
 */
#include "privacy/InstallReferrerNative.h"

#include "engine/debug/Log.h"
#include "engine/platform/Application.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"
#include "privacy/InstallReffererBridge.h"

namespace varno {

void SimulatedInstallReferrer::GetAttributionDetails() {
    // The details are captured by value, so the callback reads nothing from this object.
    engine::Observable::NextFrame(m_alive, [details = m_details] {
        // Addressed by name, as the native side does: whatever object carries the name.
        engine::GameObject* bridge = engine::GameObject::Find(InstallReffererBridge::ObjectName);
        if (!bridge) {
            engine::Log::Warning("Install referrer: no object {} to answer", InstallReffererBridge::ObjectName);
            return;
        }
        // These names must match the ones InstallReffererBridge registers in Awake.
        bridge->SendMessage(engine::Application::IsIos() ? "IosCallback" : "AndroidCallback", details);
    }).Detach();
}

}  // namespace varno
