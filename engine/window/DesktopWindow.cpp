/*
 * Opens an SDL window with an OpenGL 3.3 core context, feeds its events to an attached engine and
 * reads frames back from it. PumpEvents passes each event through the optional filter; HandleEvent
 * then offers it to DesktopControls before handling window, mouse and touch events itself. Pointer
 * positions become drawable pixels from the bottom left before they reach the PointerRouter, and
 * size changes reach the engine's Screen through SyncScreen. Attach makes the router and the
 * controls and Detach removes them; without an engine, events are still pumped but not routed.
 */
#include "engine/window/DesktopWindow.h"

#include "engine/debug/Log.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Screen.h"
#include "engine/window/DesktopControls.h"
#include "engine/window/PngFile.h"
#include "engine/window/PointerRouter.h"
#include "engine/window/ResidentLibraries.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <algorithm>

namespace varno::engine {
namespace {

// These SDL drivers start without a display, so a successful video start does not prove that a
// player can see the window.
bool ShowsNothing(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

// Undoes what Open did so far when a later step fails.
struct OpenGuard {
    bool videoUp = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Runs in reverse order of creation, as the context needs its window and both need the video
    // subsystem. Unset members are skipped, so a failure undoes only the steps that succeeded.
    ~OpenGuard() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void Release() { videoUp = false, window = nullptr, context = nullptr; }
};

}  // namespace

// Each resource goes into the guard as soon as it exists, so an early return releases it. On
// failure the result is null and error tells why.
std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowOptions& options, std::string& error) {
    OpenGuard guard;
    // The hint outlives this call: clear a driver an earlier window asked for.
    if (options.videoDriver.empty())
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    else
        SDL_SetHint(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str());
    // A game in a window should not turn the desktop's compositor off.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = fmt::format("cannot start video: {}", SDL_GetError());
        return nullptr;
    }
    guard.videoUp = true;
    // The name can be null, and a std::string must not be built from null.
    const char* driverName = SDL_GetCurrentVideoDriver();
    std::string driver = driverName ? driverName : "";
    if (ShowsNothing(driver) && !options.allowHeadlessDriver) {
        error = fmt::format("no display available (SDL video driver '{}')", driver);
        return nullptr;
    }

    // SDL uses these attributes when it makes the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The renderer draws into its own multisampled buffers and copies the result here, so
    // the window needs neither depth nor samples.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    // With high DPI allowed, an 800x600 window may have a 1600x1200 drawable. Window points and
    // drawable pixels are therefore kept apart throughout.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    guard.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(1, options.width), std::max(1, options.height), flags);
    if (!guard.window) {
        error = fmt::format("cannot create the window: {}", SDL_GetError());
        return nullptr;
    }
    guard.context = SDL_GL_CreateContext(guard.window);
    if (!guard.context) {
        error = fmt::format("cannot create an OpenGL 3.3 core context: {}", SDL_GetError());
        return nullptr;
    }
    // GLEW needs a current context, which SDL_GL_CreateContext has just provided. The experimental
    // flag makes it load entry points that a core profile does not list in the old extension
    // string.
    glewExperimental = GL_TRUE;
    GLenum glew = glewInit();
    // Under EGL (no GLX display) GLEW reports GLEW_ERROR_NO_GLX_DISPLAY after loading
    // every core function it needs.
    if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) {
        error = fmt::format("cannot load OpenGL: {}", reinterpret_cast<const char*>(glewGetErrorString(glew)));
        return nullptr;
    }
    glGetError();  // glewInit leaves GL_INVALID_ENUM behind on core contexts
    KeepLoadedLibrariesResident();
    // -1 asks for adaptive vsync, where a late frame is shown at once instead of waiting for the
    // next refresh. Where that is refused, plain vsync is used.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);

    std::unique_ptr<DesktopWindow> result(new DesktopWindow(guard.window, guard.context, driver));
    // Released only once the object exists, so a throw while building it still leaves the cleanup
    // to the guard. From here on the destructor does the same work.
    guard.Release();
    Log::Info("Window open: {}x{} on '{}' ({})", result->DrawableWidth(), result->DrawableHeight(), driver,
              result->glRendererName());
    return result;
}

DesktopWindow::DesktopWindow(SDL_Window* window, void* context, std::string driver)
    : m_window(window), m_context(context), m_driver(std::move(driver)) {}

DesktopWindow::~DesktopWindow() {
    // Comes first because the controls may queue a last Up at the mouse position, which needs the
    // window's size, and because they close their pads through SDL.
    Detach();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Replaces an engine attached earlier. The router is made before the controls, which keep a
// reference to it. New controls start with the default focus setting, so the stored one is passed
// on, and SyncScreen gives the engine the size without waiting for a resize.
void DesktopWindow::Attach(Engine& engine) {
    Detach();
    m_engine = &engine;
    m_pointer = std::make_unique<PointerRouter>(engine);
    m_controls = std::make_unique<DesktopControls>(engine, *m_pointer, m_window, [this] { return MouseOnScreen(); });
    m_controls->SetPauseOnFocusLoss(m_pauseOnFocusLoss);
    SyncScreen();
}

// The engine must still exist here, since the controls unsubscribe from its pause service. They go
// before the router because they may queue an Up into it. Clearing the primary finger lets a new
// touch steer after the next Attach.
void DesktopWindow::Detach() {
    m_controls.reset();
    m_pointer.reset();
    m_engine = nullptr;
    m_primaryFinger = -1;
}

int DesktopWindow::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return w;
}

int DesktopWindow::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return h;
}

std::string DesktopWindow::glRendererName() const {
    const GLubyte* name = glGetString(GL_RENDERER);
    // glGetString returns null when no context is current.
    return name ? reinterpret_cast<const char*>(name) : "";
}

void DesktopWindow::SyncScreen() {
    if (!m_engine) return;
    // Starts from a copy of the present info, so the fields not set below keep their values.
    ScreenInfo info = m_engine->Get<Screen>().info();
    // A drawable size of 0 is raised to 1, so the engine is not handed an empty screen.
    info.width = std::max(1, DrawableWidth());
    info.height = std::max(1, DrawableHeight());
    info.safeArea = Rect(0, 0, static_cast<float>(info.width), static_cast<float>(info.height));
    // A square window counts as portrait, as only a width above the height gives landscape.
    info.orientation = info.width > info.height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
    info.deviceOrientation =
        info.width > info.height ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait;
    m_engine->Get<Screen>().Assign(info);
}

bool DesktopWindow::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // An event the filter takes reaches neither the controls nor the window, not even a quit.
        if (m_eventFilter && m_eventFilter(event)) continue;
        HandleEvent(event);
    }
    // The queue is emptied even after a quit event. The flag is not reset here, so later calls
    // return false as well.
    return !m_quitRequested;
}

// Mouse positions are window points from the top left; the engine wants drawable pixels
// from the bottom left, sampled at the pixel's centre.
Vector2 DesktopWindow::WindowToScreen(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(m_window, &ww, &wh);
    // A window size of 0 is raised to 1 to avoid dividing by zero.
    float sx = static_cast<float>(DrawableWidth()) / static_cast<float>(std::max(1, ww));
    float sy = static_cast<float>(DrawableHeight()) / static_cast<float>(std::max(1, wh));
    // With an 800x600 window and a 1600x1200 drawable, the point (0, 0) scales to (1, 1) and is
    // returned as (1, 1199).
    float px = (x + 0.5f) * sx;
    float py = (y + 0.5f) * sy;
    return {px, static_cast<float>(DrawableHeight()) - py};
}

// Touch positions are fractions of the window from the top left.
Vector2 DesktopWindow::TouchToScreen(float x, float y) const {
    float w = static_cast<float>(DrawableWidth());
    float h = static_cast<float>(DrawableHeight());
    // Clamping keeps a touch reported outside the window on its edge. In an 800x600 drawable,
    // (0.25, 0.25) gives (200, 450).
    return {std::clamp(x, 0.0f, 1.0f) * w, (1.0f - std::clamp(y, 0.0f, 1.0f)) * h};
}

// Gives key and controller presses a place, since their events carry no position.
Vector2 DesktopWindow::MouseOnScreen() const {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    return WindowToScreen(static_cast<float>(x), static_cast<float>(y));
}

void DesktopWindow::SetPauseOnFocusLoss(bool pause) {
    // Stored here too, so it can be set before Attach and carries over to the next engine.
    m_pauseOnFocusLoss = pause;
    if (m_controls) m_controls->SetPauseOnFocusLoss(pause);
}

void DesktopWindow::HandleEvent(const SDL_Event& event) {
    // The controls see each event first, and one they use up stops here.
    if (m_controls && m_controls->Handle(event)) return;
    switch (event.type) {
        case SDL_QUIT:
            // Makes PumpEvents return false even when no engine is attached to take the request.
            m_quitRequested = true;
            if (m_engine) m_engine->RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)
                SyncScreen();
            else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                m_quitRequested = true;
                if (m_engine) m_engine->RequestQuit();
            } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_RESTORED) {
                // A minimised window is the desktop's form of an app sent to the background.
                if (m_engine) m_engine->Get<ApplicationPause>().SetPaused(event.window.event == SDL_WINDOWEVENT_MINIMIZED);
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            if (m_engine) m_engine->Get<ApplicationPause>().SetPaused(event.type == SDL_APP_WILLENTERBACKGROUND);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive again as synthesised mouse events; the finger events serve them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !m_controls) break;
            const Vector2 at = WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            // Goes through the controls rather than straight to the router, so a click during a
            // pause resumes the game and the button shares one finger with the space bar and the
            // pad.
            if (event.type == SDL_MOUSEBUTTONDOWN) m_controls->MouseDown(at);
            else m_controls->MouseUp(at);
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !m_pointer) break;
            // Queued whether or not a button is held, so the router also hears of plain hovering.
            m_pointer->Queue(PointerAction::Move,
                             WindowToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_FINGERDOWN:
            if (!m_pointer || m_primaryFinger != -1) break;  // further fingers do not steer
            // -1 means no finger steers. This one keeps the role until its own up event, whatever
            // other fingers do meanwhile.
            m_primaryFinger = static_cast<long long>(event.tfinger.fingerId);
            m_pointer->Queue(PointerAction::Down, TouchToScreen(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (!m_pointer || static_cast<long long>(event.tfinger.fingerId) != m_primaryFinger) break;
            m_pointer->Queue(PointerAction::Move, TouchToScreen(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (!m_pointer || static_cast<long long>(event.tfinger.fingerId) != m_primaryFinger) break;
            // Frees the role for the next touch; a finger already resting on the screen does not
            // take over, because only a new down event assigns it.
            m_primaryFinger = -1;
            m_pointer->Queue(PointerAction::Up, TouchToScreen(event.tfinger.x, event.tfinger.y));
            break;
        default:
            break;
    }
}

DesktopWindow::Geometry DesktopWindow::geometry() const {
    Geometry g;
    SDL_GetWindowPosition(m_window, &g.x, &g.y);
    SDL_GetWindowSize(m_window, &g.width, &g.height);
    g.fullScreen = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    return g;
}

void DesktopWindow::SetGeometry(const Geometry& wanted) {
    // The display the window's centre would be on, or the first one.
    const int count = std::max(1, SDL_GetNumVideoDisplays());
    // The fallback when the first display's bounds cannot be read: the wanted size at the origin.
    SDL_Rect bounds{0, 0, wanted.width, wanted.height};
    SDL_GetDisplayUsableBounds(0, &bounds);
    for (int i = 0; i < count; ++i) {
        SDL_Rect b;
        if (SDL_GetDisplayUsableBounds(i, &b) != 0) continue;
        // A 1280x720 window wanted at (2000, 100) has its centre at (2640, 460), which lies on a
        // 1920x1080 display starting at (1920, 0).
        const SDL_Point centre{wanted.x + wanted.width / 2, wanted.y + wanted.height / 2};
        if (SDL_PointInRect(&centre, &b)) {
            bounds = b;
            break;
        }
    }
    constexpr int kSmallest = 200;
    // std::clamp needs an upper limit no lower than the lower one, so the upper limit is at least
    // 200 even on a smaller display.
    const int width = std::clamp(wanted.width, kSmallest, std::max(kSmallest, bounds.w));
    const int height = std::clamp(wanted.height, kSmallest, std::max(kSmallest, bounds.h));
    // On a display from 0 to 1920, a window 1280 wide can start at 640 at most, so a wanted 900
    // becomes 640. A window wider than the display starts at its left edge.
    const int x = std::clamp(wanted.x, bounds.x, std::max(bounds.x, bounds.x + bounds.w - width));
    const int y = std::clamp(wanted.y, bounds.y, std::max(bounds.y, bounds.y + bounds.h - height));
    // Full screen is left before sizing and entered again last, so the size and place apply to the
    // window itself, which returns to them when full screen ends.
    SDL_SetWindowFullscreen(m_window, 0);
    SDL_SetWindowSize(m_window, width, height);
    SDL_SetWindowPosition(m_window, x, y);
    if (wanted.fullScreen) SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Updates the engine's Screen without waiting for the size events to be pumped.
    SyncScreen();
}

void DesktopWindow::SetIcon(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // Needs exactly four bytes a pixel, 4096 for a 32x32 icon; other input leaves the icon
    // unchanged. The cast keeps the product from overflowing int.
    if (width < 1 || height < 1 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return;
    // RGBA32 means the bytes lie in the order R, G, B, A in memory on every platform, matching the
    // input.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    // Images run from the bottom up; a surface from the top down.
    for (int y = 0; y < height; ++y)
        std::copy_n(rgba.data() + static_cast<std::size_t>(height - 1 - y) * width * 4, width * 4,
                    static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch);
    SDL_SetWindowIcon(m_window, surface);
    // SDL keeps its own copy of the icon, so the surface can go.
    SDL_FreeSurface(surface);
}

void DesktopWindow::Present() { SDL_GL_SwapWindow(m_window); }

// Call it after drawing and before Present, because the back buffer's content is undefined once
// the buffers are swapped. Rows come bottom first, as OpenGL delivers them.
std::vector<std::uint8_t> DesktopWindow::ReadPixels() const {
    const int w = DrawableWidth(), h = DrawableHeight();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    GLint previous = 0;
    // The renderer may have its own framebuffer bound for reading, so the binding is remembered
    // and put back below.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows are written without padding, matching the w * h * 4 bytes reserved above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    return pixels;
}

bool DesktopWindow::SaveScreenshotPng(const std::filesystem::path& path) const {
    std::string error;
    // Reads the back buffer through ReadPixels, so the same timing applies: after drawing, before
    // Present.
    if (WritePng(path, DrawableWidth(), DrawableHeight(), ReadPixels(), &error)) return true;
    Log::Error("Screenshot failed: {}", error);
    return false;
}

}  // namespace varno::engine
