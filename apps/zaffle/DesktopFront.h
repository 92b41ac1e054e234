#pragma once
// The program's window mode as one object: the window, the OpenGL renderer drawing into it,
// the sound card and the debug console drawn over the game. It lives in a module of its own
// (DesktopFrontModule.cpp, built as a shared library beside the program) that is loaded only
// when a window is asked for, so a headless run loads none of the window, GL and sound
// libraries. Without the module, or without what it links, OpenDesktopFront says why and the
// run goes on headless.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace varno::engine {
class DebugConsole;
class Engine;
}  // namespace varno::engine

namespace zaffle::app {

struct DesktopRequest {
    int width = 540;
    int height = 960;
};

// What the window takes from the run once the preference store is open.
struct DesktopLook {
    bool keepLastPlace = true;      // open where the window was last closed
    bool pauseOnFocusLoss = false;  // a person plays: losing focus pauses
    int iconWidth = 0;              // RGBA8 rows from the bottom up
    int iconHeight = 0;
    std::vector<std::uint8_t> iconPixels;
};

class IDesktopFront {
public:
    virtual ~IDesktopFront() = default;

    // The engine draws into the window and plays through the sound card from now on; its
    // screen and pointer follow the window.
    virtual void Attach(varno::engine::Engine& engine) = 0;
    virtual void Prepare(const DesktopLook& look) = 0;
    // Draws `console` over the game (a warning when it cannot).
    virtual void ShowConsole(varno::engine::DebugConsole& console) = 0;

    // One frame: events before the engine's tick (false once quitting was asked for), the
    // overlay after it, then Present.
    virtual bool PumpEvents() = 0;
    virtual void DrawOverlay() = 0;
    virtual void Present() = 0;
    // The back buffer as a PNG; false, with the reason logged, when it cannot be written.
    virtual bool SaveScreenshotPng(const std::string& path) const = 0;

    // Before the engine goes: remembers where the window was, closes the sound and takes the
    // renderer and the overlay down while their context is still there. The window itself
    // goes with this object, after the engine.
    virtual void Detach(varno::engine::Engine& engine) = 0;
};

// The window mode, or nullptr with the reason in `error` (no display, or the module or a
// library it needs is missing).
std::unique_ptr<IDesktopFront> OpenDesktopFront(const DesktopRequest& request, std::string& error);

// The module's entry point, looked up by this name.
using OpenDesktopFrontEntry = IDesktopFront* (*)(const DesktopRequest& request, std::string& error);
inline constexpr const char* kOpenDesktopFrontEntry = "zaffle_OpenDesktopFront";
inline constexpr const char* kDesktopFrontModule = "libzaffle_desktop.so";

}  // namespace zaffle::app
