#pragma once
// What the program's drivers (scripts, bots, the level report) use of the running game:
// the finger, the buttons of the panels on screen, the panel and game state shown now, and
// the track in play. Everything is looked up in the application container when asked, so
// drivers work from the first frame on, before start-up has bound anything.
#include "apps/zaffle/play/PanelLookup.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace varno {
class StateManagerProxy;
class UIManager;
class User;
}  // namespace varno
namespace zaffle {
class ITrackProbe;
}

namespace zaffle::play {

class PlayHooks {
public:
    virtual ~PlayHooks() = default;
    virtual void Press() = 0;
    virtual void Release() = 0;
    virtual bool FingerDown() const = 0;
    // Moves the finger to that offset from the screen's centre, in canvas units (x right, y up).
    virtual void MoveFinger(float dx, float dy) { (void)dx, (void)dy; }
    // How near the button "Class.m_field" is to taking a click (see PanelLookup.h).
    virtual ButtonState Button(std::string_view path) const = 0;
    // Clicks it when it is ready; false, and nothing logged, otherwise.
    virtual bool Click(std::string_view path) = 0;
    // A panel of that class (see PanelLookup.h) is fully shown.
    virtual bool PanelShown(std::string_view panelClass) const = 0;
    // The game state machine's current state is of that class (short name or full name).
    virtual bool InState(std::string_view stateClass) const = 0;
    // The sublevel in play, or nullptr.
    virtual const ITrackProbe* Track() const = 0;
    virtual double Time() const = 0;
    virtual long long Frame() const = 0;

    // What replays drive besides: the finger at a point (fractions of the screen from its
    // bottom left), the length of the frames from the next one on, the application's pause,
    // and a digest of the run's state (see Replay.h).
    virtual void PressAt(float x, float y) = 0;
    virtual void ReleaseAt(float x, float y) = 0;
    virtual void MoveTo(float x, float y) = 0;
    virtual void SetFrameStep(double seconds) = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual std::uint64_t StateDigest() const = 0;
};

// The hooks over the live engine and the application context.
class EngineHooks final : public PlayHooks {
public:
    void Press() override;
    void Release() override;
    bool FingerDown() const override { return m_down; }
    void MoveFinger(float dx, float dy) override;
    ButtonState Button(std::string_view path) const override;
    bool Click(std::string_view path) override;
    bool PanelShown(std::string_view panelClass) const override;
    bool InState(std::string_view stateClass) const override;
    const ITrackProbe* Track() const override { return CurrentTrack(); }
    double Time() const override;
    long long Frame() const override;
    void PressAt(float x, float y) override;
    void ReleaseAt(float x, float y) override;
    void MoveTo(float x, float y) override;
    void SetFrameStep(double seconds) override;
    void SetPaused(bool paused) override;
    std::uint64_t StateDigest() const override;

    // Told of every click these hooks make (a replay being recorded); empty: nobody.
    void SetClickListener(std::function<void(std::string_view)> listener) { m_onClick = std::move(listener); }

    static varno::UIManager* Ui();
    static varno::StateManagerProxy* States();
    static varno::User* Profile();
    static const ITrackProbe* CurrentTrack();

private:
    bool m_down = false;
    varno::engine::Vector2 m_finger{0.0f};  // where the finger is (a drag moves it)
    bool m_dragsInterface = false;          // the interface holds a press of this drag
    std::function<void(std::string_view)> m_onClick;
};

}  // namespace zaffle::play
