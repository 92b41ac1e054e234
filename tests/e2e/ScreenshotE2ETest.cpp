// Window runs of the real program on the test process's own virtual X display (Mesa's
// software OpenGL): each case plays to one screen with a script, which writes a screenshot
// there and quits; the test then looks at the pixels where that screen's parts are laid
// out. The pictures stay in the build folder (tests/e2e/screens/*.png) for people to look at.
#include "ScreenPictures.h"

#include <tuple>

namespace {

using namespace screens;

TEST_F(Screens, MenuShowsTitleLevelAndStartButton) {
    const Picture picture = Load(PlayToScreenshot("menu", "wait-panel CustomMenuPanel 30\n"
                                                          "wait 0.5\n"
                                                          "screenshot SHOT\n"
                                                          "quit\n"));
    if (!picture.Loaded()) return;
    const Part start = PanelPart("menu_panel.json", "m_startButton", {0.27f, 0.62f, 0.96f});
    // The label sits in the middle of the button: its colour is looked for on the sides.
    Part left = start, right = start;
    left.box.x1 = left.box.x0 + (start.box.x1 - start.box.x0) / 5;
    right.box.x0 = right.box.x1 - (start.box.x1 - start.box.x0) / 5;
    ExpectPart(picture, left, "the start button's left side");
    ExpectPart(picture, right, "the start button's right side");
    // The button's label and the title and level texts are drawn: more than a flat fill.
    EXPECT_GE(picture.ColourCount(start.box, 0.01), 2) << "the start button shows its label";
    const Part title = PanelPart("menu_panel.json", "m_title", {}, 1.0f);
    EXPECT_GE(picture.ShareNear(title.box, title.colour, 0.15f), 0.04) << "the title is written in its colour";
}

TEST_F(Screens, LevelInPlayShowsTheTrackInFillingColours) {
    const Picture picture = Load(PlayToScreenshot("level", "wait-panel GamePanel 30\n"
                                                           "wait 3.5\n"
                                                           "screenshot SHOT\n"
                                                           "quit\n",
                                                  {"--bot", "smart"}));
    if (!picture.Loaded()) return;
    // A 3D scene: many colours, and the flavours' hues on the platforms and the candy.
    EXPECT_GE(picture.ColourCount(picture.Whole()), 10);
    // The window plays on the real clock, so which platforms are in view varies from run to
    // run; some flavour always covers a good part of the picture (the platform under the
    // stick, the candy's outer layer). The sun's warm light moves hues a little.
    double flavoured = 0.0;
    for (const char* flavour : {"Strawberry", "Lemon", "Blueberry"}) {
        double share = 0.0;  // the filling and its candy share a hue: counted once
        for (const std::string kind : {"Filling", "Candy"}) {
            const json material = ContentJson("materials/" + kind + flavour + ".json");
            if (material.is_object() && material.contains("color"))
                share = std::max(share, picture.ShareOfHue(picture.Whole(), HexColour(material["color"]), 24.0f));
        }
        flavoured += share;
    }
    EXPECT_GE(flavoured, 0.15) << "the track and the candy show in their flavours' colours";
    // The level label at the top of the in-level panel is written.
    const Part label = PanelPart("game_panel.json", "m_levelText", {}, 1.0f);
    EXPECT_GE(picture.ShareNear(label.box, label.colour, 0.2f), 0.03) << "the level label is written";
}

// The smart bot wins the first level; declining is offered only after a moment, so the offer
// is still on screen a little after the panel has come up.
TEST_F(Screens, ResultScreenOffersTheMultiplier) {
    const Picture picture = Load(PlayToScreenshot("result", "wait-panel ResultPanel 90\n"
                                                            "wait 0.4\n"
                                                            "screenshot SHOT\n"
                                                            "quit\n",
                                                   // A fixed step: the smart bot wins however busy the machine is.
                                                   {"--bot", "smart", "--dt", "0.05"}));
    if (!picture.Loaded()) return;
    const Part window = PanelPart("result_panel.json", "window", {1, 1, 1}, 0.95f);
    const Part yes =
        PanelPart("result_panel.json", "m_multiplierYesButton", {0.27f, 0.62f, 0.96f}, 0.6f, {"window", "money"});
    // Its right side: the video mark sits on the left.
    Part yesSide = yes;
    yesSide.box.x0 = yes.box.x1 - (yes.box.x1 - yes.box.x0) / 6;
    ExpectPart(picture, yesSide, "the multiplier button", 0.5);
    // The card behind the offer: its colour around the buttons.
    Part corner = window;
    corner.box.y0 = window.box.y1 - 20;
    ExpectPart(picture, corner, "the result card", 0.5, 0.15f);
}

TEST_F(Screens, LosePanelShowsRetrySkipAndTheCoinAtStake) {
    const Picture picture = Load(PlayToScreenshot("lose", "wait-panel CustomMenuPanel 30\n"
                                                          "wait 0.5\n"
                                                          "click CustomMenuPanel.m_startButton\n"
                                                          "wait-panel CustomLosePanel 90\n"
                                                          "wait 0.4\n"
                                                          "screenshot SHOT\n"
                                                          "quit\n"));
    if (!picture.Loaded()) return;
    const Rgb sky{0.62f, 0.80f, 0.98f}, peach{1.0f, 0.78f, 0.66f};
    for (const auto& [key, colour, what] : {std::tuple{"m_reviveDefaultButton", sky, "the retry button"},
                                            std::tuple{"m_skipButton", peach, "the skip button"}}) {
        const Part button = PanelPart("lose_panel.json", key, colour);
        Part side = button;
        side.box.x1 = button.box.x0 + (button.box.x1 - button.box.x0) / 6;
        ExpectPart(picture, side, what, 0.5);
        EXPECT_GE(picture.ColourCount(button.box, 0.01), 2) << what << " shows its label";
    }
    // The coins the player walks away from: a golden coin, not a plain box.
    const Part middle = PanelPart("lose_panel.json", "m_middleImageWidget", {}, 0.5f);
    EXPECT_GE(picture.ShareOfHue(middle.box, {1.0f, 0.78f, 0.22f}), 0.6) << "the coin in the middle";
}

// Headless there is nothing to photograph: the command says so and the script goes on.
TEST(HeadlessScreenshot, WarnsAndTheScriptGoesOn) {
    const fs::path screens = ZAFFLE_SCREENS_DIR;
    fs::create_directories(screens);
    const fs::path shot = screens / "headless.png", script = screens / "headless.script";
    fs::remove(shot);
    std::ofstream(script) << "wait-panel CustomMenuPanel 30\nscreenshot " << shot.string() << "\nframes 2\nquit\n";
    e2e::DataDir dir;
    const auto run = e2e::RunZaffle({"--headless", "--log-level", "warning", "--data-dir", dir.Path(), "--script",
                                     script.string()});
    EXPECT_EQ(run.exitCode, 0) << run;
    EXPECT_NE(run.output.find("Screenshot " + shot.string() + " skipped"), std::string::npos) << run;
    EXPECT_FALSE(fs::exists(shot));
}

}  // namespace
