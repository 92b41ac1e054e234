// The desktop's own controls on SDL's offscreen driver: keys and a game controller as the
// finger, pausing with the overlay and stopped time, and the window's remembered place.
#include "engine/input/Input.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/window/DesktopControls.h"
#include "engine/window/DesktopWindow.h"
#include "engine/window/WindowPlacement.h"
#include "OffscreenWindow.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace varno::engine {
namespace {

// Events are built by hand and sent to a window that is attached to an engine. Each one is
// followed by an engine tick, so the presses it causes have reached the subscribers before a check
// reads the counters. The tests watch the same few things: the counts of finger presses and
// releases, the pause flag, the time scale and the overlay. The last test sends no events and
// works on the stored geometry and the window's own.
SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    // SDL marks the presses it repeats while a key stays down with a nonzero value here; a first
    // press has 0.
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Pad(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    return e;
}

// The position is fixed because these tests count presses and never look at where they land.
SDL_Event Click(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 100;
    return e;
}

class DesktopControlsTest : public ::testing::Test {
protected:
    std::unique_ptr<DesktopWindow> window;
    Engine engine;
    int downs = 0, ups = 0;

    void SetUp() override {
        std::string error;
        window = DesktopWindow::Open(Offscreen("controls test"), error);
        // The skip returns from SetUp and the test body does not run, so the bodies may use the
        // window without a null check.
        if (!window) GTEST_SKIP() << "no OpenGL context: " << error;
        engine.Get<SceneManager>();
        window->Attach(engine);
        engine.Get<Input>().FingerDown.Subscribe([this](Vector2) { ++downs; });
        engine.Get<Input>().FingerUp.Subscribe([this](Vector2) { ++ups; });
    }
    // Members are destroyed in reverse order of declaration, which would take the engine before
    // the window attached to it. The reset puts the window first; after a skipped SetUp the
    // pointer is null and nothing happens.
    void TearDown() override { window.reset(); }

    void Send(const SDL_Event& e) {
        window->HandleEvent(e);
        engine.Tick();
    }
    bool Paused() { return engine.Get<ApplicationPause>().IsPaused(); }
};

// Space, button A and the left mouse button hold one shared finger. The first holder presses it
// and the last to let go releases it: three presses give one down, and the releases of space and
// mouse leave ups at 0 until the controller's release makes it 1.
TEST_F(DesktopControlsTest, SpaceAndTheControllersButtonHoldTheFingerAsTheMouseDoes) {
    Send(Key(SDL_KEYDOWN, SDLK_SPACE));
    EXPECT_EQ(downs, 1);
    Send(Key(SDL_KEYDOWN, SDLK_SPACE, true));  // the key's repeats are not new presses
    Send(Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    Send(Click(SDL_MOUSEBUTTONDOWN));
    EXPECT_EQ(downs, 1) << "one finger, however many hold it";
    Send(Key(SDL_KEYUP, SDLK_SPACE));
    Send(Click(SDL_MOUSEBUTTONUP));
    EXPECT_EQ(ups, 0) << "the controller still holds it";
    Send(Pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
    EXPECT_EQ(ups, 1);
}

TEST_F(DesktopControlsTest, EscPausesTheApplicationStopsTimeAndShowsTheOverlay) {
    int changes = 0;
    engine.Get<ApplicationPause>().Changed.Subscribe([&](bool) { ++changes; });
    Send(Key(SDL_KEYDOWN, SDLK_SPACE));  // held as the pause comes: let go
    Send(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_TRUE(Paused());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ups, 1) << "the finger is let go";
    EXPECT_EQ(engine.Time().timeScale, 0.0f);
    // Read after the pause has taken hold, so the ten frames that follow must add exactly nothing
    // and the doubles can be compared for equality.
    const double before = engine.Time().time;
    engine.RunFrames(10);
    EXPECT_EQ(engine.Time().time, before) << "game time stands still";
    ASSERT_NE(window->controls(), nullptr);
    EXPECT_TRUE(window->controls()->Overlay().Shown());
    GameObject* overlay = window->controls()->Overlay().Root();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetComponentInChildren<Text>()->text(), "Paused");

    // A click goes on, and reaches nothing else.
    Send(Click(SDL_MOUSEBUTTONDOWN));
    // The click that resumes is sent whole, press and release, yet downs stays at 1: the press is
    // used up by ending the pause.
    Send(Click(SDL_MOUSEBUTTONUP));
    EXPECT_FALSE(Paused());
    EXPECT_EQ(downs, 1) << "only the space press before the pause";
    EXPECT_EQ(engine.Time().timeScale, 1.0f);
    EXPECT_FALSE(window->controls()->Overlay().Shown());
}

TEST_F(DesktopControlsTest, PausesFollowTheApplicationAndFocusWhenAskedTo) {
    // The same event is sent twice; only the SetPauseOnFocusLoss call between them changes the
    // outcome.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(focus);
    EXPECT_FALSE(Paused()) << "off by default (bots and scripts play unfocused)";
    window->SetPauseOnFocusLoss(true);
    Send(focus);
    EXPECT_TRUE(Paused());
    Send(Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START));
    EXPECT_FALSE(Paused());
    // Paused from elsewhere (a minimised window), the time and the overlay follow.
    engine.Get<ApplicationPause>().SetPaused(true);
    // No frame runs between SetPaused and these checks, so the time scale and the overlay have to
    // change within that call.
    EXPECT_EQ(engine.Time().timeScale, 0.0f);
    EXPECT_TRUE(window->controls()->Overlay().Shown());
    Send(Key(SDL_KEYDOWN, SDLK_SPACE));
    EXPECT_FALSE(Paused());
    EXPECT_EQ(downs, 0) << "the press that went on did not dip";
}

TEST_F(DesktopControlsTest, TheWindowsPlaceIsRememberedAndBroughtBackOnScreen) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("window-place-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(engine.Get<Preferences>().Open(folder / "prefs.db"));
    EXPECT_FALSE(LoadWindowGeometry().has_value());
    // The values are x, y, width, height and a flag. Reading back width 600 and y 30 would show up
    // a record whose fields were swapped.
    SaveWindowGeometry({40, 30, 600, 800, false});
    auto g = LoadWindowGeometry();
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->width, 600);
    EXPECT_EQ(g->y, 30);
    PlayerPrefs::SetString(kWindowGeometryKey, "not a place");
    EXPECT_FALSE(LoadWindowGeometry().has_value()) << "an unreadable record is ignored";

    // Far off every display and too small: back on the display, at least 200 pixels.
    window->SetGeometry({-90000, 90000, 50, 50, false});
    const DesktopWindow::Geometry placed = window->geometry();
    // Only loose bounds are checked, since the exact place depends on the size of the display the
    // driver reports.
    EXPECT_GE(placed.width, 200);
    EXPECT_GE(placed.height, 200);
    EXPECT_GT(placed.x, -90000);
    EXPECT_LT(placed.y, 90000);
    engine.Get<Preferences>().Flush();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace varno::engine
