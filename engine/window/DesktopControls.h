#pragma once
// DesktopControls: what a desktop player expects of the game's window besides the mouse.
//   - The space bar and a game controller's main button (A) are the finger, as the mouse
//     button is: the finger is down while any of them is held.
//   - Esc, a controller's Start button, and (when asked for) the window losing focus pause
//     the game: the application's pause that services listen to (ApplicationPause), game
//     time stopped, and the pause overlay over everything. While paused, Esc, Space, A,
//     Start or a click go on; that press goes nowhere else. Whoever pauses the application
//     (a minimised window), the overlay and the stopped time follow.
//   - F11 switches between the window and full screen.
#include "engine/math/Math.h"
#include "engine/reactive/Event.h"
#include "engine/window/PauseOverlay.h"

#include <functional>
#include <vector>

struct SDL_Window;
union SDL_Event;
struct _SDL_GameController;

namespace varno::engine {

class Engine;
class PointerRouter;

class DesktopControls {
public:
    // `pointer` and `window` outlive this; `pointerPosition` tells where the pointer is in
    // screen pixels (from the bottom left), where a key press puts the finger.
    DesktopControls(Engine& engine, PointerRouter& pointer, SDL_Window* window, std::function<Vector2()> pointerPosition);
    ~DesktopControls();
    DesktopControls(const DesktopControls&) = delete;
    DesktopControls& operator=(const DesktopControls&) = delete;

    // Handles the event when it is one of these controls' (keys, controllers, focus); true
    // when it was used up.
    bool Handle(const SDL_Event& event);
    // The mouse's left button, from the window's own events at their place (screen pixels).
    void MouseDown(const Vector2& point);
    void MouseUp(const Vector2& point);

    void SetPauseOnFocusLoss(bool pause) { m_pauseOnFocusLoss = pause; }
    bool Paused() const;
    void SetPaused(bool paused);
    bool FullScreen() const;
    void SetFullScreen(bool fullScreen);
    const PauseOverlay& Overlay() const { return m_overlay; }
    // How many game controllers are open.
    int ControllerCount() const { return static_cast<int>(m_controllers.size()); }

private:
    enum Source { Mouse = 1, Key = 2, Pad = 4 };
    void Hold(Source source, const Vector2& point);
    void Let(Source source, const Vector2& point);
    // A press while paused goes on instead of reaching the game.
    bool ResumeOnPress();
    void OnPauseChanged(bool paused);
    void OpenController(int index);
    void CloseController(int instanceId);

    Engine& m_engine;
    PointerRouter& m_pointer;
    SDL_Window* m_window;
    std::function<Vector2()> m_pointerPosition;
    PauseOverlay m_overlay;
    std::vector<_SDL_GameController*> m_controllers;
    EventToken m_pauseToken = kNoEventToken;
    int m_held = 0;  // the Source bits holding the finger
    float m_timeScaleBeforePause = 1.0f;
    bool m_pauseOnFocusLoss = false;
    bool m_controllersUp = false;
};

}  // namespace varno::engine
