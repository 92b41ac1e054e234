// The desktop window on SDL's offscreen driver: opening and failing to open, the screen
// following the window, events, and screenshots.
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/window/DesktopWindow.h"
#include "engine/window/PngFile.h"
#include "OffscreenWindow.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <memory>

namespace varno::engine {
namespace {

// Mouse and touch events go straight to HandleEvent, which holds them until an engine tick
// delivers them to Input's subscribers and to the button. Resizing and quitting go through SDL and
// take effect in PumpEvents, which updates the shared Screen values and passes the quit on to the
// engine. The numbers in the tests rest on the window opening at 540 by 960 pixels, with screen y
// counted up from the bottom.
TEST(DesktopWindowOpenTest, FailsWithAReasonWhereNothingCanBeShownOrDrawn) {
    struct Case {
        const char* driver;
        bool allowHeadless;
        const char* reason;
    };
    // The reasons tell the stages of failure apart. The first row uses the driver that the fixture
    // opens with, so the flag alone refuses it; the second driver starts but gives no usable
    // window; the third is unknown to SDL, so video does not start at all.
    for (Case c : {Case{"offscreen", false, "no display available"}, Case{"dummy", true, "cannot create"},
                   Case{"no-such-driver", true, "cannot start video"}}) {
        SCOPED_TRACE(c.driver);
        WindowOptions options = Offscreen();
        options.videoDriver = c.driver;
        options.allowHeadlessDriver = c.allowHeadless;
        std::string error;
        EXPECT_EQ(DesktopWindow::Open(options, error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

class DesktopWindowTest : public ::testing::Test {
protected:
    std::unique_ptr<DesktopWindow> window;
    Engine engine;

    void SetUp() override {
        std::string error;
        window = DesktopWindow::Open(Offscreen(), error);
        if (!window) GTEST_SKIP() << "no OpenGL context: " << error;
        engine.Get<SceneManager>();
        window->Attach(engine);
    }
    // Dropped while the engine still stands; left to the members' own order, the engine would go
    // first.
    void TearDown() override { window.reset(); }

    // SDL_Event is a union, so the fields are written through the member that matches the type.
    // The which argument names the source device, and lets a test pass for a mouse event that SDL
    // made from a touch.
    SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
};

TEST_F(DesktopWindowTest, OpensPortraitWithAContextAndSetsTheScreenToItsDrawable) {
    EXPECT_EQ(window->DrawableWidth(), 540);
    EXPECT_EQ(window->DrawableHeight(), 960);
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    EXPECT_FALSE(window->glRendererName().empty());

    SDL_SetWindowSize(window->sdlWindow(), 800, 600);
    // Screen is checked only after the pump, which is where the window takes up its new size; 800
    // is wider than 600, hence landscape.
    window->PumpEvents();
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_EQ(Screen::Height(), 600);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
}

TEST_F(DesktopWindowTest, MouseDrivesTheFingerAndClicksTheButtonUnderIt) {
    GameObject* canvas = RectTransform::CreateObject("Canvas");
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>();
    GameObject* go = RectTransform::CreateObject("Play", &canvas->transform());
    RectTransform::Of(*go)->SetSizeDelta({200, 100});
    // 760 canvas units make 380 pixels, a scale of one half, so the 200 by 100 button covers 100
    // by 50 pixels: x 220 to 320, y 835 to 885. The press and the release below both land inside
    // it.
    RectTransform::Of(*go)->SetAnchoredPosition({0, 760});  // 380 pixels above the centre: y 860
    go->AddComponent<Image>();
    int clicks = 0;
    go->AddComponent<Button>().onClick.Subscribe([&] { ++clicks; });
    std::vector<Vector2> downs, ups;
    Input& input = engine.Get<Input>();
    input.FingerDown.Subscribe([&](Vector2 p) { downs.push_back(p); });
    input.FingerUp.Subscribe([&](Vector2 p) { ups.push_back(p); });

    // Window y runs down from the top: row 100 is screen y 859.5.
    window->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 270, 100));
    window->HandleEvent(Mouse(SDL_MOUSEMOTION, 280, 105));
    window->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 280, 105));
    EXPECT_TRUE(downs.empty());  // delivered in the next Input phase
    engine.Tick();
    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_FLOAT_EQ(downs[0].x, 270.5f);
    EXPECT_FLOAT_EQ(downs[0].y, 859.5f);
    EXPECT_FLOAT_EQ(ups[0].y, 854.5f);
    EXPECT_EQ(clicks, 1);

    // Mouse events SDL makes up from touches are left to the touch events.
    window->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 270, 100, SDL_TOUCH_MOUSEID));
    engine.Tick();
    EXPECT_EQ(downs.size(), 1u);

    // The first finger is the pointer; a second finger does not steer.
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.fingerId = 7;
    // Touch positions are fractions of the window, with y from the top, and get no half pixel: 0.5
    // * 540 = 270 and (1 - 0.25) * 960 = 720.
    touch.tfinger.x = 0.5f;
    touch.tfinger.y = 0.25f;
    window->HandleEvent(touch);
    SDL_Event second = touch;
    second.tfinger.fingerId = 8;
    second.tfinger.x = 0.1f;
    window->HandleEvent(second);
    // Only finger 7 is lifted. Its release brings ups to 2, after the mouse's one, while finger 8
    // has added nothing to either list.
    touch.type = SDL_FINGERUP;
    window->HandleEvent(touch);
    engine.Tick();
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_FLOAT_EQ(downs[1].x, 270.0f);
    EXPECT_FLOAT_EQ(downs[1].y, 720.0f);
    EXPECT_EQ(ups.size(), 2u);
    EXPECT_EQ(clicks, 1);  // y 720 is below the button
}

TEST_F(DesktopWindowTest, ClosingAsksTheEngineToQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL copies the event into its queue, so the local variable need not outlive the call.
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PumpEvents());
    EXPECT_TRUE(window->QuitRequested());
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(DesktopWindowTest, ScreenshotIsAPngOfTheBackBufferWithTheTopRowFirst) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 540, 960);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // OpenGL counts rows from the bottom, so the box starting at 480 is the upper half. glClear
    // keeps to the scissor box but not to the viewport, which is why the scissor test is needed to
    // leave the lower half blue.
    glScissor(0, 480, 540, 480);  // the top half
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const auto path = std::filesystem::temp_directory_path() / "varno_window_screenshot.png";
    // A file left by an earlier run must not stand in for one that was not written.
    std::filesystem::remove(path);
    ASSERT_TRUE(window->SaveScreenshotPng(path));
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels fixes the stride at 4 bytes a pixel, whatever the file stores. The
    // last row then starts at 959 * 540 * 4, and + 2 is its first pixel's blue.
    stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    EXPECT_EQ(data[0], 255);                                      // first row in the file: red
    EXPECT_EQ(data[(static_cast<std::size_t>(h) - 1) * w * 4 + 2], 255);  // last row: blue
    stbi_image_free(data);

    PngImage back = ReadPng(path);
    ASSERT_EQ(back.width, 540);
    EXPECT_EQ(back.rgba[0], 0);      // bottom row first in memory: blue
    EXPECT_EQ(back.rgba[2], 255);
    std::filesystem::remove(path);

    // A 2 by 2 RGBA image needs 16 bytes; with only 3 the write must be refused, not read past the
    // end of the buffer.
    EXPECT_FALSE(WritePng(path, 2, 2, std::vector<std::uint8_t>(3)));
    EXPECT_FALSE(window->SaveScreenshotPng("/no/such/folder/shot.png"));
}

}  // namespace
}  // namespace varno::engine
