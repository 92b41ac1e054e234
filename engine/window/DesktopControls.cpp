/*
 * Turns the space bar, controller buttons and the left mouse button into one virtual finger, and
 * other keys into pause and full-screen changes. Hold and Let keep one bit per source in m_held,
 * queueing a Down for the first source and an Up after the last. SetPaused only changes
 * ApplicationPause; OnPauseChanged, subscribed in the constructor, then lets the finger go, stops
 * time and shows the overlay, so a pause set elsewhere has the same effect.
 */
#include "engine/window/DesktopControls.h"

#include "engine/debug/Log.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/runtime/Engine.h"
#include "engine/window/PointerRouter.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace varno::engine {

DesktopControls::DesktopControls(Engine& engine, PointerRouter& pointer, SDL_Window* window,
                                 std::function<Vector2()> pointerPosition)
    : m_engine(engine), m_pointer(pointer), m_window(window), m_pointerPosition(std::move(pointerPosition)) {
    m_pauseToken = engine.Get<ApplicationPause>().Changed.Subscribe([this](bool paused) { OnPauseChanged(paused); });
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        m_controllersUp = true;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
    } else {
        Log::Warning("Game controllers are not available: {}", SDL_GetError());
    }
}

DesktopControls::~DesktopControls() {
    // The handler captures this, so it must be unsubscribed before the object goes. TryGet allows
    // for an engine that has no such service.
    if (auto* pause = m_engine.TryGet<ApplicationPause>()) pause->Changed.Unsubscribe(m_pauseToken);
    if (m_held) m_pointer.Queue(PointerAction::Up, m_pointerPosition());
    for (_SDL_GameController* pad : m_controllers) SDL_GameControllerClose(pad);
    // SDL counts subsystem starts, so this gives back only a start that succeeded, and only after
    // the pads are closed.
    if (m_controllersUp) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void DesktopControls::OpenController(int index) {
    if (!SDL_IsGameController(index)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(index)) {
        m_controllers.push_back(pad);
        Log::Info("Game controller connected: {}", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "unnamed");
    }
}

void DesktopControls::CloseController(int instanceId) {
    // A removal event carries the joystick's instance id, while an added event carries a device
    // index, so the open pads are searched by id.
    auto it = std::find_if(m_controllers.begin(), m_controllers.end(), [&](SDL_GameController* pad) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == instanceId;
    });
    if (it == m_controllers.end()) return;
    SDL_GameControllerClose(*it);
    m_controllers.erase(it);
    // A pad pulled out with A held may send no button up, so its hold ends here; Let does nothing
    // when Pad is not held.
    Let(Pad, m_pointerPosition());
}

bool DesktopControls::Paused() const {
    const auto* pause = m_engine.TryGet<ApplicationPause>();
    return pause && pause->IsPaused();
}

void DesktopControls::SetPaused(bool paused) { m_engine.Get<ApplicationPause>().SetPaused(paused); }

void DesktopControls::OnPauseChanged(bool paused) {
    if (paused) {
        // A finger held when the game stops is let go, so the game does not resume mid-dip.
        if (m_held) m_pointer.Queue(PointerAction::Up, m_pointerPosition());
        m_held = 0;
        // A game running at 0.5 goes on at 0.5, not 1. This relies on pause and resume
        // alternating: a second pause in a row would store the 0 set below.
        m_timeScaleBeforePause = m_engine.Time().timeScale;
        m_engine.Loop().SetTimeScale(0.0f);
    } else {
        m_engine.Loop().SetTimeScale(m_timeScaleBeforePause);
    }
    m_overlay.Show(paused);
}

bool DesktopControls::FullScreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP has more than one bit and shares one with exclusive full
    // screen, so the whole mask is compared.
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void DesktopControls::SetFullScreen(bool fullScreen) {
    if (SDL_SetWindowFullscreen(m_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning("Full screen cannot be {}: {}", fullScreen ? "entered" : "left", SDL_GetError());
}

void DesktopControls::Hold(Source source, const Vector2& point) {
    // With the mouse and then the space bar pressed, m_held goes 0, 1, 3 and only the first step
    // queues a Down. Letting the mouse go leaves 2, so the finger stays down.
    if (m_held == 0) m_pointer.Queue(PointerAction::Down, point);
    m_held |= source;
}

void DesktopControls::Let(Source source, const Vector2& point) {
    // A release without a hold is dropped: its press may have ended a pause, or a pause may have
    // cleared m_held since.
    if (!(m_held & source)) return;
    m_held &= ~source;
    if (m_held == 0) m_pointer.Queue(PointerAction::Up, point);
}

void DesktopControls::MouseDown(const Vector2& point) {
    if (!ResumeOnPress()) Hold(Mouse, point);
}

void DesktopControls::MouseUp(const Vector2& point) { Let(Mouse, point); }

bool DesktopControls::ResumeOnPress() {
    if (!Paused()) return false;
    SetPaused(false);
    return true;
}

bool DesktopControls::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // Repeats are not acted on, so a held Esc or F11 toggles once; a repeated space still
            // counts as used up.
            if (event.key.repeat) return event.key.keysym.sym == SDLK_SPACE;
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE: SetPaused(!Paused()); return true;
                case SDLK_F11: SetFullScreen(!FullScreen()); return true;
                case SDLK_SPACE:
                    if (!ResumeOnPress()) Hold(Key, m_pointerPosition());
                    return true;
                default: return false;
            }
        case SDL_KEYUP:
            if (event.key.keysym.sym != SDLK_SPACE) return false;
            Let(Key, m_pointerPosition());
            return true;
        case SDL_CONTROLLERDEVICEADDED: OpenController(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: CloseController(event.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
                SetPaused(!Paused());
            } else if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A && !ResumeOnPress()) {
                Hold(Pad, m_pointerPosition());
            }
            return true;
        case SDL_CONTROLLERBUTTONUP:
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A) Let(Pad, m_pointerPosition());
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && m_pauseOnFocusLoss) SetPaused(true);
            // Not used up, so the window still handles its own part of the event. Regaining focus
            // does not resume the game.
            return false;
        default:
            return false;
    }
}

}  // namespace varno::engine
