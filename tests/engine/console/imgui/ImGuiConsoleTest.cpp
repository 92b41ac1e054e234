// The console drawn with Dear ImGui in a window on SDL's offscreen driver (no display needed).
#include "engine/console/DebugConsole.h"
#include "engine/console/imgui/ImGuiConsole.h"
#include "engine/runtime/Engine.h"
#include "engine/window/DesktopWindow.h"

#include <GL/glew.h>
#include <SDL.h>
#include <gtest/gtest.h>

namespace varno::engine {
namespace {

// One option for each way of drawing: a switch, a read-only text that holds line breaks, and a
// button.
class Switches : public OptionContainer {
public:
    bool flag = true;
    std::vector<DebugOption> Options() override {
        return {DebugOption::Bool("Ads", "IsSkipInterstitial", [this] { return flag; }, [this](bool v) { flag = v; }),
                DebugOption::ReadOnlyText("Game", "SubLevelIds", [] { return std::string("a_1\n\ra_2"); }),
                DebugOption::Button("Tools", "TestCrash", [] {})};
    }
};

// Opens a real window with an OpenGL context and puts the overlay on it. Tests call DrawAndCount
// to see the pixels and HandleEvent to feed input. Machines without OpenGL skip these tests.
class ImGuiConsoleTest : public ::testing::Test {
protected:
    std::unique_ptr<DesktopWindow> window;
    Engine engine;
    DebugConsole& console = engine.Get<DebugConsole>();
    // Registered by reference. It is declared after the engine, so it is destroyed first, while
    // the console it is registered with still exists.
    Switches switches;
    std::unique_ptr<ImGuiConsole> overlay;

    void SetUp() override {
        WindowOptions options;
        options.videoDriver = "offscreen";
        options.allowHeadlessDriver = true;
        options.vsync = false;
        std::string error;
        // Must come before the overlay, which is created on this window.
        window = DesktopWindow::Open(options, error);
        if (!window) GTEST_SKIP() << "no OpenGL context: " << error;
        overlay = ImGuiConsole::Create(console, *window, error);
        ASSERT_NE(overlay, nullptr) << error;
        console.AddOptionContainer(switches);
    }
    void TearDown() override {
        // The overlay was built on the window, so it goes first. Left to the members' own order it
        // would also go first, but only after the engine and its console.
        overlay.reset();
        window.reset();
    }

    // Clears to black, draws the console, and counts the pixels it lit: in the console's
    // corner (top left of the window) and along the bottom rows, which it does not reach.
    std::pair<int, int> DrawAndCount() {
        glViewport(0, 0, window->DrawableWidth(), window->DrawableHeight());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        overlay->Draw();
        auto pixels = window->ReadPixels();
        const int w = window->DrawableWidth(), h = window->DrawableHeight();
        auto lit = [&](int x, int y) {  // y from the bottom
            // Four bytes a pixel, rows stored from the bottom up as OpenGL delivers them: in a
            // window 1000 wide, x 5 on row 2 starts at byte 8020.
            const auto* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
            // A little above black, so that faint blending is not counted as lit.
            return p[0] + p[1] + p[2] > 30;
        };
        int corner = 0, bottom = 0;
        // Since y counts from the bottom, the top 200 rows are the last ones. The window must be
        // at least 300 by 200 pixels for these indexes to stay within the buffer.
        for (int y = h - 200; y < h; ++y)
            for (int x = 0; x < 300; ++x) corner += lit(x, y);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < w; ++x) bottom += lit(x, y);
        return {corner, bottom};
    }

    static SDL_Event Key(SDL_Keycode key) {
        // Zeroing the event first leaves no random values in the fields that are not set here.
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        return e;
    }
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union: motion and button share the same memory, so only the part that
        // matches the type may be filled in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            e.button.clicks = 1;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        return e;
    }
};

TEST_F(ImGuiConsoleTest, DrawsOnlyOnceStartedAndWhileShown) {
    EXPECT_EQ(DrawAndCount(), std::make_pair(0, 0));  // not started: nothing
    // Before Start even the console's own key is left for the game.
    EXPECT_FALSE(overlay->HandleEvent(Key(SDLK_BACKQUOTE)));

    console.Start();
    auto [corner, bottom] = DrawAndCount();
    EXPECT_GT(corner, 2000);  // the window, its title and the sections
    EXPECT_EQ(bottom, 0);

    // This key hides the overlay, and F1 below brings it back. Both count as taken, also while it
    // is hidden.
    EXPECT_TRUE(overlay->HandleEvent(Key(SDLK_BACKQUOTE)));
    EXPECT_FALSE(overlay->IsVisible());
    EXPECT_EQ(DrawAndCount(), std::make_pair(0, 0));
    EXPECT_TRUE(overlay->HandleEvent(Key(SDLK_F1)));
    EXPECT_GT(DrawAndCount().first, 2000);
}

TEST_F(ImGuiConsoleTest, ThePointerOverTheConsoleDoesNotReachTheGame) {
    console.Start();
    // ImGui needs one frame to lay out its window before it can tell what lies under the pointer.
    DrawAndCount();
    overlay->HandleEvent(Mouse(SDL_MOUSEMOTION, 60, 60));
    DrawAndCount();  // ImGui sees where the pointer is at its next frame
    // Both the press and the release must be taken; a release that got through alone would reach
    // the game without its press.
    EXPECT_TRUE(overlay->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 60, 60)));
    EXPECT_TRUE(overlay->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 60, 60)));
    DrawAndCount();

    overlay->HandleEvent(Mouse(SDL_MOUSEMOTION, 270, 940));  // below the console
    DrawAndCount();
    // The same events at a point outside the console are passed on. The y here counts from the
    // top, as SDL does, unlike in DrawAndCount.
    EXPECT_FALSE(overlay->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 270, 940)));
    EXPECT_FALSE(overlay->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 270, 940)));

    // Hidden, it takes nothing but its own key.
    overlay->SetVisible(false);
    EXPECT_FALSE(overlay->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 60, 60)));
}

TEST_F(ImGuiConsoleTest, TheWindowFilterKeepsTakenEventsFromTheGame) {
    console.Start();
    int seenByFilter = 0;
    // The filter answers true for an event the overlay took. It refers to a local counter, so
    // events may be pumped only while this test body runs.
    window->SetEventFilter([&](const SDL_Event& e) {
        ++seenByFilter;
        return overlay->HandleEvent(e);
    });
    SDL_Event key = Key(SDLK_BACKQUOTE);
    SDL_PushEvent(&key);
    window->PumpEvents();
    // SDL may have events of its own waiting in the queue, hence "at least one" instead of exactly
    // one.
    EXPECT_GE(seenByFilter, 1);
    EXPECT_FALSE(overlay->IsVisible());
}

}  // namespace
}  // namespace varno::engine
