/*
 * Connects the drivers' calls to the live engine. Finger calls go to Input, drags also go to the
 * interface's event system, and button and panel questions go through PanelLookup. Container
 * lookups are repeated on each call and may give null, which the callers here answer with "not
 * found", false or a null track. Two finger families exist: Press, MoveFinger and Release work
 * from the screen's centre and remember the point in m_finger, while the At and To calls take
 * screen fractions and leave m_finger alone.
 */
#include "apps/zaffle/play/PlayHooks.h"

#include "apps/zaffle/play/Digest.h"

#include "core/modules/model/User.h"
#include "core/ui/UIManager.h"
#include "engine/debug/TypeName.h"
#include "engine/di/Context.h"
#include "engine/input/Input.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiEventSystem.h"
#include "game/track/LevelInPlay.h"
#include "gamecore/states/BaseGameState.h"
#include "gamecore/states/StateManagerProxy.h"

#include <algorithm>

namespace zaffle::play {

namespace {

template <typename T>
T* FromProject() {
    // Instance is not called until one is known to exist, and the container is not asked until the
    // context is installed. This is what lets drivers call in from the first frame.
    if (!varno::engine::ProjectContext::HasInstance()) return nullptr;
    auto& context = varno::engine::ProjectContext::Instance();
    if (!context.IsInstalled()) return nullptr;
    return context.Container().TryResolve<T>();
}

// Takes fractions of the screen, not pixels: 0.5 and 0.5 give the centre at any size.
varno::engine::Vector2 ScreenPoint(float x, float y) {
    return {varno::engine::Screen::Width() * x, varno::engine::Screen::Height() * y};
}

varno::engine::Vector2 ScreenCentre() { return ScreenPoint(0.5f, 0.5f); }

}  // namespace

varno::UIManager* EngineHooks::Ui() { return FromProject<varno::UIManager>(); }
varno::StateManagerProxy* EngineHooks::States() { return FromProject<varno::StateManagerProxy>(); }
varno::User* EngineHooks::Profile() { return FromProject<varno::User>(); }

// Null both when no LevelInPlay is bound and when the bound one has no probe, so callers need a
// single check.
const ITrackProbe* EngineHooks::CurrentTrack() {
    const LevelInPlay* level = FromProject<LevelInPlay>();
    return level ? level->Probe() : nullptr;
}

void EngineHooks::Press() {
    m_down = true;
    // A new press starts at the centre, wherever the previous drag ended.
    m_finger = ScreenCentre();
    varno::engine::Input::Current().PressFinger(m_finger);
}

void EngineHooks::Release() {
    m_down = false;
    // The finger is lifted where the drag left it, so m_finger may return to the centre only after
    // both release calls.
    varno::engine::Input::Current().ReleaseFinger(m_finger);
    // The interface gets a pointer up only if MoveFinger gave it a pointer down; a plain press and
    // release never reaches the event system from here.
    if (m_dragsInterface) varno::engine::Engine::Current().Get<varno::engine::UiEventSystem>().PointerUp(m_finger);
    m_dragsInterface = false;
    m_finger = ScreenCentre();
}

void EngineHooks::MoveFinger(float dx, float dy) {
    // Canvas units are those of the 1080x1920 reference canvas, scaled to the screen's height.
    const float scale = static_cast<float>(varno::engine::Screen::Height()) / 1920.0f;
    // Offsets count from the centre and do not add up over calls. On a screen 2400 pixels high the
    // scale is 1.25, so a dx of 192 puts the finger 240 pixels right of the centre.
    m_finger = ScreenCentre() + varno::engine::Vector2(dx * scale, dy * scale);
    varno::engine::Input::Current().MoveFinger(m_finger);
    // A moving finger also drags what the interface has under it (the shop's grid swipes);
    // a finger that only presses and holds stays the game's, as the bots' does.
    auto& ui = varno::engine::Engine::Current().Get<varno::engine::UiEventSystem>();
    // Sent once per drag, at the centre where the press began, and before the first move, so that
    // the interface sees the whole distance from there.
    if (!m_dragsInterface) ui.PointerDown(ScreenCentre());
    m_dragsInterface = true;
    ui.PointerMove(m_finger);
}

ButtonState EngineHooks::Button(std::string_view path) const {
    const varno::UIManager* ui = Ui();
    return ui ? FindButton(*ui, path).state : ButtonState::NotFound;
}

bool EngineHooks::Click(std::string_view path) {
    const varno::UIManager* ui = Ui();
    if (!ui) return false;
    const FoundButton found = FindButton(*ui, path);
    // A ready button may still refuse the click. The listener is told only of clicks that were
    // taken, so a refused one is not reported to it.
    if (found.state != ButtonState::Ready || !found.button->Click()) return false;
    if (m_onClick) m_onClick(path);
    return true;
}

bool EngineHooks::PanelShown(std::string_view panelClass) const {
    const varno::UIManager* ui = Ui();
    return ui && IsPanelShown(*ui, panelClass);
}

// Compares the dynamic type of the current state, so naming a base class does not match a state
// derived from it.
bool EngineHooks::InState(std::string_view stateClass) const {
    auto* states = States();
    varno::BaseGameState* state = states ? states->CurrentState() : nullptr;
    if (!state) return false;
    // "varno::MenuState" reads as "varno.MenuState".
    std::string fullName;
    for (char c : varno::engine::TypeNameOf(typeid(*state))) {
        if (c == ':') {
            // The first colon of a pair becomes a dot and the second is skipped because a dot is
            // already there.
            if (fullName.empty() || fullName.back() != '.') fullName += '.';
        } else {
            fullName += c;
        }
    }
    return fullName == stateClass || varno::engine::ShortTypeName(typeid(*state)) == stateClass;
}

double EngineHooks::Time() const { return varno::engine::Engine::Current().Time().time; }
long long EngineHooks::Frame() const { return varno::engine::Engine::Current().Time().frameCount; }

// Does not store the point, so end this press with ReleaseAt; Release would lift the finger at
// m_finger instead.
void EngineHooks::PressAt(float x, float y) {
    m_down = true;
    varno::engine::Input::Current().PressFinger(ScreenPoint(x, y));
}

void EngineHooks::ReleaseAt(float x, float y) {
    m_down = false;
    varno::engine::Input::Current().ReleaseFinger(ScreenPoint(x, y));
}

// Reaches Input only; unlike MoveFinger, it sends no pointer events to the interface.
void EngineHooks::MoveTo(float x, float y) { varno::engine::Input::Current().MoveFinger(ScreenPoint(x, y)); }

void EngineHooks::SetFrameStep(double seconds) {
    // Only a simulated clock takes steps (replays run on one, in the window too).
    if (auto* clock = dynamic_cast<varno::engine::SimulatedClock*>(&varno::engine::Engine::Current().Loop().Clock()))
        clock->SetStep(seconds);
}

void EngineHooks::SetPaused(bool paused) {
    varno::engine::Engine::Current().Get<varno::engine::ApplicationPause>().SetPaused(paused);
}

// The order and the types of the values are part of the result: moving, adding or retyping one
// changes the digest, and digests taken before the change no longer compare equal.
std::uint64_t EngineHooks::StateDigest() const {
    // What a diverging run changes soon: time, the finger, the profile's progress and coins,
    // the game state, and where the stick is on the track.
    auto& engine = varno::engine::Engine::Current();
    Digest digest;
    digest.Add(engine.Time().frameCount);
    digest.Add(engine.Time().time);
    const auto& input = engine.Get<varno::engine::Input>();
    digest.Add(input.IsFingerDown());
    if (input.IsFingerDown()) {
        // Where a hovering mouse is plays no part; a finger's point does, on any screen size.
        digest.Add(input.Position().x / static_cast<float>(std::max(1, varno::engine::Screen::Width())));
        // Dividing by the size makes the point independent of it: y 960 of 1920 and 640 of 1280
        // both add 0.5. The lower limit of 1 avoids dividing by zero.
        digest.Add(input.Position().y / static_cast<float>(std::max(1, varno::engine::Screen::Height())));
    }
    // The profile, game state and track add nothing while absent, so a digest can be taken before
    // start-up has bound them.
    if (const varno::User* user = Profile()) {
        digest.Add(user->CoinsCount());
        digest.Add(user->Data().CurrentLevelIndex.Value());
        digest.Add(user->Data().CurrentSubLevel.Value());
    }
    if (auto* states = States(); states && states->CurrentState())
        digest.Add(varno::engine::TypeNameOf(typeid(*states->CurrentState())));
    if (const ITrackProbe* track = CurrentTrack()) {
        digest.Add(track->StickZ());
        digest.Add(track->IsRunActive());
    }
    return digest.Value();
}

}  // namespace zaffle::play
