#pragma once
// Screen: the size, density, safe area and orientation of the display the UI is laid out
// for. The desktop window and headless runs set it; tests set it to try other devices.
// Defaults to a 1080x1920 portrait phone at 420 dpi whose safe area is the whole screen.
//
// It is a facility of the engine (each Engine starts with the default screen); the static
// operations reach the current engine's screen.
#include "engine/reactive/Event.h"
#include "engine/ui/Rect.h"

#include <string>

namespace varno::engine {

class Engine;

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };
// How the device is held; face up and face down say nothing about the screen's orientation.
enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

std::string ToString(ScreenOrientation orientation);
std::string ToString(DeviceOrientation orientation);

struct ScreenInfo {
    int width = 1080;
    int height = 1920;
    float dpi = 420.0f;
    Rect safeArea{0, 0, 1080, 1920};  // pixels, origin bottom left
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    DeviceOrientation deviceOrientation = DeviceOrientation::Portrait;

    Vector2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    friend bool operator==(const ScreenInfo&, const ScreenInfo&) = default;
};

class Screen {
public:
    explicit Screen(Engine& engine);
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // The current engine's screen (std::logic_error without an engine).
    static Screen& Current();

    static int Width() { return Current().m_info.width; }
    static int Height() { return Current().m_info.height; }
    static float Dpi() { return Current().m_info.dpi; }
    static Rect SafeArea() { return Current().m_info.safeArea; }
    static ScreenOrientation Orientation() { return Current().m_info.orientation; }
    static DeviceOrientation GetDeviceOrientation() { return Current().m_info.deviceOrientation; }
    static const ScreenInfo& Info() { return Current().m_info; }

    // A new size with the whole screen as safe area, or with the given one (clipped to the
    // screen). The orientation follows the shape: landscape when wider than high. Sizes
    // below one pixel throw std::invalid_argument.
    static void Set(int width, int height);
    static void Set(int width, int height, const Rect& safeArea);
    static void SetSafeArea(const Rect& safeArea);
    static void SetDpi(float dpi);
    // Turns the screen as a rotated device would: between portrait and landscape the
    // width and height swap and the safe area's insets turn with the device.
    static void SetOrientation(ScreenOrientation orientation);
    static void SetDeviceOrientation(DeviceOrientation orientation);

    // Raised after any change, with the new state.
    static Event<const ScreenInfo&>& Changed() { return Current().m_changed; }

    const ScreenInfo& info() const { return m_info; }
    Event<const ScreenInfo&>& changed() { return m_changed; }
    // Replaces the whole state (values checked as by Set); raises Changed when it differs.
    void Assign(ScreenInfo info);

private:
    ScreenInfo m_info;
    Event<const ScreenInfo&> m_changed;
};

}  // namespace varno::engine
