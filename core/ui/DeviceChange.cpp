/*
 * Polls the screen from a routine and raises events when its size or orientation differs from the
 * last values noted. Enabling notes the starting values and starts the routine; disabling stops
 * it. The events are static, so subscribers need no instance.
 */
#include "core/ui/DeviceChange.h"

namespace varno {

engine::Event<engine::Vector2>& DeviceChange::OnResolutionChange() {
    static engine::Event<engine::Vector2> event;
    return event;
}

engine::Event<engine::DeviceOrientation>& DeviceChange::OnOrientationChange() {
    static engine::Event<engine::DeviceOrientation> event;
    return event;
}

void DeviceChange::OnEnable() {
    // Noted before the routine starts, so the state at enabling is the baseline and raises no
    // event.
    m_resolution = engine::Vector2(engine::Screen::Width(), engine::Screen::Height());
    m_orientation = engine::Screen::GetDeviceOrientation();
    m_watch = StartRoutine(Watch());
}

void DeviceChange::OnDisable() { StopRoutine(m_watch); }

engine::Routine DeviceChange::Watch() {
    while (true) {
        co_await engine::Seconds{CheckDelay};
        Check();
    }
}

void DeviceChange::Check() {
    const engine::Vector2 size(engine::Screen::Width(), engine::Screen::Height());
    if (size != m_resolution) {
        // Updated before the event, so handlers run with the new size already noted.
        m_resolution = size;
        OnResolutionChange().Invoke(size);
    }
    const engine::DeviceOrientation orientation = engine::Screen::GetDeviceOrientation();
    if (orientation == m_orientation) return;
    switch (orientation) {
        case engine::DeviceOrientation::Portrait:
        case engine::DeviceOrientation::PortraitUpsideDown:
        case engine::DeviceOrientation::LandscapeLeft:
        case engine::DeviceOrientation::LandscapeRight:
            // Only the four upright and sideways orientations are noted: going from Portrait to
            // lying flat and back to Portrait raises nothing.
            m_orientation = orientation;
            OnOrientationChange().Invoke(orientation);
            break;
        default:  // lying flat or unknown says nothing about how the screen is laid out
            break;
    }
}

}  // namespace varno
