#pragma once
// DesktopWindow: the game's window on a desktop - an SDL2 window with an OpenGL 3.3 core
// context (GLEW loaded, vsync on), portrait 540×960 by default and resizable.
//
// Per frame the program calls PumpEvents (before the engine's tick), lets the engine draw,
// then Present. Attached to an engine, the window keeps engine::Screen at its drawable size
// (so canvas scalers and cameras follow a resize), asks the engine to quit when closed, and
// turns the mouse and touches into the primary pointer (see PointerRouter.h). Positions use
// the engine's convention: screen pixels with the origin at the bottom left.
//
// Without a display Open fails with the reason instead of crashing, so the program can run
// headless. Tests ask for SDL's "offscreen" driver, which renders through Mesa's EGL.
#include "engine/math/Math.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace varno::engine {

class DesktopControls;
class Engine;
class PointerRouter;

struct WindowOptions {
    std::string title = "Zaffle";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    // The SDL video driver to use, or empty for SDL's choice (SDL_VIDEODRIVER still wins).
    // "offscreen" gives a context with no display at all.
    std::string videoDriver;
    // Whether a driver that shows nothing ("offscreen", "dummy") is acceptable. The
    // program wants a visible window and falls back to headless otherwise; tests want
    // the context either way.
    bool allowHeadlessDriver = false;
    // Hidden windows still render (tests on a real display).
    bool hidden = false;
};

class DesktopWindow {
public:
    // The window, or nullptr with the reason in `error`.
    static std::unique_ptr<DesktopWindow> Open(const WindowOptions& options, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Connects the window to an engine: Screen follows the drawable size from now on, the
    // pointer goes to its Input and UiEventSystem, closing asks it to quit. The engine must
    // outlive the attachment (Detach, or destroy the window first).
    void Attach(Engine& engine);
    void Detach();

    // Reads every pending event. Returns false once quitting was asked for.
    bool PumpEvents();
    // Shows the frame drawn into the back buffer.
    void Present();

    bool QuitRequested() const { return m_quitRequested; }
    // Pixels of the drawable (differs from the window size on high-density displays).
    int DrawableWidth() const;
    int DrawableHeight() const;
    const std::string& videoDriver() const { return m_driver; }
    std::string glRendererName() const;
    SDL_Window* sdlWindow() const { return m_window; }

    // The back buffer as RGBA8, rows from the bottom up; read it before Present, which
    // leaves the back buffer undefined.
    std::vector<std::uint8_t> ReadPixels() const;
    // The back buffer as a PNG (top row first, as image files have it). Returns false, with
    // the reason logged, when it cannot be written.
    bool SaveScreenshotPng(const std::filesystem::path& path) const;

    // For tests and tools: handles one SDL event as PumpEvents would.
    void HandleEvent(const SDL_Event& event);

    // The keys, controllers, pause and full screen of the attached engine (see
    // DesktopControls.h); none while detached.
    DesktopControls* controls() const { return m_controls.get(); }
    // Whether the window losing focus pauses the game (off by default: bots and scripts
    // play on whatever has focus).
    void SetPauseOnFocusLoss(bool pause);

    // Where the window is and how big, and whether it fills the screen.
    struct Geometry {
        int x = 0, y = 0, width = 540, height = 960;
        bool fullScreen = false;
    };
    Geometry geometry() const;
    // Moves and sizes the window; a place off every display, or a size below 200 pixels or
    // beyond the display, is brought back onto the nearest display.
    void SetGeometry(const Geometry& geometry);
    // The window's icon, RGBA8 rows from the bottom up.
    void SetIcon(int width, int height, const std::vector<std::uint8_t>& rgba);

    // Sees every event PumpEvents reads before the window does; returning true keeps the event
    // from the game (an overlay such as the debug console that the pointer is over). Empty
    // by default.
    using EventFilter = std::function<bool(const SDL_Event&)>;
    void SetEventFilter(EventFilter filter) { m_eventFilter = std::move(filter); }

private:
    DesktopWindow(SDL_Window* window, void* context, std::string driver);
    void SyncScreen();
    Vector2 WindowToScreen(float x, float y) const;
    Vector2 TouchToScreen(float x, float y) const;
    Vector2 MouseOnScreen() const;

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;  // SDL_GLContext
    std::string m_driver;
    Engine* m_engine = nullptr;
    std::unique_ptr<PointerRouter> m_pointer;
    std::unique_ptr<DesktopControls> m_controls;
    bool m_pauseOnFocusLoss = false;
    long long m_primaryFinger = -1;  // the touch finger acting as the pointer, or -1
    bool m_quitRequested = false;
    EventFilter m_eventFilter;
};

}  // namespace varno::engine
