/*
 * Holds the display's state and turns each request for a change into one checked replacement of
 * it. The static setters copy the current ScreenInfo, edit the copy and hand it to Assign, the one
 * place here that writes the stored state. Assign rejects bad values, clips the safe area and
 * raises the change event if anything differs. Because the copy carries every field, a rotation
 * changes size, safe area and both orientations together, and listeners hear of it once.
 */
#include "engine/ui/Screen.h"

#include "engine/runtime/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace varno::engine {
namespace {

// Clamps each edge on its own, so an area wholly off the screen collapses to zero size at the
// border: x from 1200 to 1300 on a 1080 wide screen becomes 1080 to 1080. The final max keeps a
// reversed area from getting a negative size. std::clamp needs bounds in order, so the screen size
// must be checked before this runs.
Rect ClipToScreen(const Rect& area, int width, int height) {
    float w = static_cast<float>(width), h = static_cast<float>(height);
    float x0 = std::clamp(area.xMin(), 0.0f, w), x1 = std::clamp(area.xMax(), 0.0f, w);
    float y0 = std::clamp(area.yMin(), 0.0f, h), y1 = std::clamp(area.yMax(), 0.0f, h);
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Quarter turns counterclockwise from portrait.
int QuarterTurns(ScreenOrientation o) {
    switch (o) {
        case ScreenOrientation::Portrait: return 0;
        case ScreenOrientation::LandscapeLeft: return 1;
        case ScreenOrientation::PortraitUpsideDown: return 2;
        case ScreenOrientation::LandscapeRight: return 3;
    }
    return 0;
}

DeviceOrientation HeldAs(ScreenOrientation o) {
    switch (o) {
        case ScreenOrientation::Portrait: return DeviceOrientation::Portrait;
        case ScreenOrientation::PortraitUpsideDown: return DeviceOrientation::PortraitUpsideDown;
        case ScreenOrientation::LandscapeLeft: return DeviceOrientation::LandscapeLeft;
        case ScreenOrientation::LandscapeRight: return DeviceOrientation::LandscapeRight;
    }
    return DeviceOrientation::Unknown;
}

bool IsLandscape(ScreenOrientation o) {
    return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

}  // namespace

std::string ToString(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Portrait: return "Portrait";
        case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight: return "LandscapeRight";
    }
    return "Portrait";
}

std::string ToString(DeviceOrientation orientation) {
    switch (orientation) {
        case DeviceOrientation::Unknown: return "Unknown";
        case DeviceOrientation::Portrait: return "Portrait";
        case DeviceOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
        case DeviceOrientation::LandscapeLeft: return "LandscapeLeft";
        case DeviceOrientation::LandscapeRight: return "LandscapeRight";
        case DeviceOrientation::FaceUp: return "FaceUp";
        case DeviceOrientation::FaceDown: return "FaceDown";
    }
    return "Unknown";
}

Screen::Screen(Engine&) {}

Screen& Screen::Current() { return Engine::Current().Get<Screen>(); }

void Screen::Assign(ScreenInfo info) {
    if (info.width < 1 || info.height < 1)
        throw std::invalid_argument("Screen size must be at least 1x1 pixels");
    // The negated comparison refuses NaN as well. Both checks come before m_info is touched, so a
    // throw leaves the old state in place.
    if (!(info.dpi > 0.0f)) throw std::invalid_argument("Screen dpi must be positive");
    // Clipped before the comparison, so an oversized area that clips to the stored one raises no
    // event.
    info.safeArea = ClipToScreen(info.safeArea, info.width, info.height);
    if (info == m_info) return;
    m_info = std::move(info);
    m_changed.Invoke(m_info);
}

void Screen::Set(int width, int height) {
    Set(width, height, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
}

void Screen::Set(int width, int height, const Rect& safeArea) {
    Screen& screen = Current();
    ScreenInfo info = screen.m_info;
    info.width = width;
    info.height = height;
    info.safeArea = safeArea;
    // A square counts as portrait. The orientation is replaced only when it disagrees with the new
    // shape: PortraitUpsideDown survives a change to another portrait size, while 1920x1080 set on
    // a portrait screen gives LandscapeLeft.
    bool landscape = width > height;
    if (landscape != IsLandscape(info.orientation)) {
        info.orientation = landscape ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
        info.deviceOrientation = HeldAs(info.orientation);
    }
    screen.Assign(std::move(info));
}

void Screen::SetSafeArea(const Rect& safeArea) {
    Screen& screen = Current();
    ScreenInfo info = screen.m_info;
    info.safeArea = safeArea;
    screen.Assign(std::move(info));
}

void Screen::SetDpi(float dpi) {
    Screen& screen = Current();
    ScreenInfo info = screen.m_info;
    info.dpi = dpi;
    screen.Assign(std::move(info));
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    Screen& screen = Current();
    ScreenInfo info = screen.m_info;
    // Adding 4 keeps the remainder from going negative: LandscapeRight to Portrait is (0 - 3 + 4)
    // % 4 = 1 turn.
    int turns = (QuarterTurns(orientation) - QuarterTurns(info.orientation) + 4) % 4;
    // Works on the distances from the screen's edges, since these keep their length in a turn. A
    // 1080x1920 portrait screen with 100 pixels cut off at the top becomes 1920x1080 in
    // LandscapeLeft with left = 100, so the safe area runs from x = 100 to 1920.
    float left = info.safeArea.xMin();
    float bottom = info.safeArea.yMin();
    float right = static_cast<float>(info.width) - info.safeArea.xMax();
    float top = static_cast<float>(info.height) - info.safeArea.yMax();
    for (int i = 0; i < turns; ++i) {
        // One quarter turn counterclockwise: the device's top edge becomes the screen's left.
        float oldLeft = left, oldRight = right, oldTop = top, oldBottom = bottom;
        left = oldTop;
        bottom = oldLeft;
        right = oldBottom;
        top = oldRight;
        std::swap(info.width, info.height);
    }
    info.safeArea = Rect::MinMax(left, bottom, static_cast<float>(info.width) - right,
                                 static_cast<float>(info.height) - top);
    info.orientation = orientation;
    info.deviceOrientation = HeldAs(orientation);
    screen.Assign(std::move(info));
}

void Screen::SetDeviceOrientation(DeviceOrientation orientation) {
    Screen& screen = Current();
    ScreenInfo info = screen.m_info;
    info.deviceOrientation = orientation;
    screen.Assign(std::move(info));
}

}  // namespace varno::engine
