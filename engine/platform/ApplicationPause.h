#pragma once
// ApplicationPause: whether the application is in the background (a phone's app switcher, a
// minimised window), one per engine (engine.Get<ApplicationPause>()). The window reports it;
// headless runs are never paused unless something says so. Services that must react (the
// audio manager mutes while paused) subscribe to Changed.
#include "engine/reactive/Event.h"

namespace varno::engine {

class Engine;

class ApplicationPause {
public:
    explicit ApplicationPause(Engine&) {}
    ApplicationPause(const ApplicationPause&) = delete;
    ApplicationPause& operator=(const ApplicationPause&) = delete;

    bool IsPaused() const { return m_paused; }
    // Raises Changed(paused) when the state changes; the same state again raises nothing.
    void SetPaused(bool paused) {
        if (paused == m_paused) return;
        m_paused = paused;
        Changed.Invoke(paused);
    }

    Event<bool> Changed;

private:
    bool m_paused = false;
};

}  // namespace varno::engine
