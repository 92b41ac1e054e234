// How the game looks in the window, screen by screen: the start-up art is drawn (not left
// as plain boxes), the level has ground under it and a finish worth reaching, the persons
// look at the stick and a win throws confetti, and the result screens show only what is in
// use, with the coins over the dim. Each case plays to its screen on the test process's
// own virtual display; the pictures stay in tests/e2e/screens/look-*.png.
#include "ScreenPictures.h"

namespace {

using namespace screens;

// Colours the game paints with (its art and materials).
const Rgb kSplashRing{0.64f, 0.82f, 1.00f};
const Rgb kCandyPink{1.00f, 0.62f, 0.78f};
const Rgb kMint{0.62f, 0.90f, 0.80f};
const Rgb kCard{1.0f, 0.97f, 0.93f};
const Rgb kGold{1.0f, 0.78f, 0.22f};

class Look : public Screens {
protected:
    static Rgb Material(const char* name) { return HexColour(ContentJson(std::string("materials/") + name + ".json")["color"]); }
    // A box in pixels from the picture's top left.
    static Box Pixels(int x0, int y0, int x1, int y1) { return {x0, y0, x1, y1}; }
};

TEST_F(Look, TheSplashShowsThePublishersLogoNotABlankPage) {
    const Picture picture = Load(PlayToScreenshot("look-splash", "wait 0.6\nscreenshot SHOT\nquit\n"));
    if (!picture.Loaded()) return;
    const Box logo = FromLayout(0, 0, 640, 640);
    EXPECT_GE(picture.ColourCount(logo, 0.004), 4) << "a drawn logo, not one colour";
    EXPECT_GE(picture.ShareOfHue(logo, kSplashRing), 0.03) << "its ring";
    EXPECT_GE(picture.ShareOfHue(logo, kCandyPink), 0.03) << "its candy";
    EXPECT_GE(picture.ShareNear(Pixels(0, 0, 540, 120), {1, 1, 1}, 0.05f), 0.95) << "on the white page";
}

TEST_F(Look, TheLoadingScreenShowsItsPicturesWhereTheyWerePlainBoxes) {
    // On a fixed step the bar has filled as far as on an idle machine, however busy this one is.
    const Picture picture = Load(PlayToScreenshot("look-loading", "wait 2.8\nscreenshot SHOT\nquit\n", {"--dt", "0.016667"}));
    if (!picture.Loaded()) return;
    // The game's icon above the title: its mint card and pink candy.
    const Box icon = FromLayout(0, 300, 420, 420, 0.8f);
    EXPECT_GE(picture.ShareOfHue(icon, kMint, 20.0f), 0.15) << "the icon's card";
    EXPECT_GE(picture.ShareOfHue(icon, kCandyPink, 20.0f), 0.05) << "the icon's candy";
    EXPECT_LT(picture.ShareNear(icon, {1, 1, 1}, 0.06f), 0.5) << "not a white placeholder box";
    // The publisher's mark at the bottom: its candy and white name, not a white box.
    const Box publisher = FromLayout(0, -780, 360, 120);
    EXPECT_LT(picture.ShareNear(publisher, {1, 1, 1}, 0.06f), 0.4) << "not a white placeholder box";
    EXPECT_GE(picture.ShareNear(publisher, {1, 1, 1}, 0.25f), 0.03) << "its name is written";
    // The bar is a pill, its fill the game's pink.
    const Box bar = FromLayout(-350, -420, 40, 24);
    EXPECT_GE(picture.ShareOfHue(bar, kCandyPink, 20.0f), 0.6) << "the bar's fill";
}

TEST_F(Look, TheMenusTitleStandsOnACloudOverTheTrack) {
    const Picture picture = Load(PlayToScreenshot("look-menu", "wait-panel CustomMenuPanel 30\nwait 0.6\nscreenshot SHOT\nquit\n"));
    if (!picture.Loaded()) return;
    const Part title = PanelPart("menu_panel.json", "m_title", {}, 1.0f);
    const Part cloud = PanelPart("menu_panel.json", "m_titleCloud", {1, 1, 1}, 0.5f);
    EXPECT_GE(picture.ShareNear(cloud.box, {1, 1, 1}, 0.06f) + picture.ShareNear(cloud.box, title.colour, 0.2f), 0.85)
        << "behind the title, the cloud: no track shows through";
    EXPECT_GE(picture.ShareNear(title.box, title.colour, 0.15f), 0.04) << "the title is written on it";
}

TEST_F(Look, ALevelMidWayStandsOnAMeadowWithCandyAlongTheTrack) {
    const Picture picture =
        Load(PlayToScreenshot("look-level", "wait-state SubLevelStartState 60\nwait 3\nscreenshot SHOT\nquit\n", {"--bot", "smart"}));
    if (!picture.Loaded()) return;
    // Beside the track at the bottom of the view: the meadow, where the sky showed before.
    const Rgb meadow = Material("GroundMeadow");
    EXPECT_GE(picture.ShareOfHue(Pixels(0, 700, 60, 960), meadow, 25.0f), 0.5) << "the meadow, bottom left";
    EXPECT_GE(picture.ShareOfHue(Pixels(480, 700, 540, 960), meadow, 25.0f), 0.5) << "the meadow, bottom right";
    // Decoration along the sides, in the candy's many colours over the meadow.
    EXPECT_GE(picture.ColourCount(Pixels(0, 150, 140, 600), 0.002), 5) << "candy decoration on the left";
    EXPECT_GE(picture.ColourCount(Pixels(400, 150, 540, 600), 0.002), 5) << "and on the right";
}

// The smart bot reaches the end of level 1's track about 6.4 s of game time after it starts:
// half a second later the person holds the candy up, its eyes on it, and the paper flies.
TEST_F(Look, TheFinishHasGroundALineAPersonWatchingTheStickAndConfettiOnAWin) {
    const Picture picture = Load(PlayToScreenshot(
        "look-finish", "wait-state SubLevelStartState 60\nwait 6.8\nscreenshot SHOT\nquit\n", {"--bot", "smart"}));
    if (!picture.Loaded()) return;
    // Across the end of the track: the chequered banner and line, pink on white.
    const Box finish = Pixels(40, 360, 500, 580);
    EXPECT_GE(picture.ShareOfHue(finish, kCandyPink, 14.0f), 0.02) << "the chequered line and banner";
    EXPECT_GE(picture.ColourCount(finish, 0.002), 8) << "the finish area with the person, not bare track";
    // Paper in the air: pastel dots over the meadow and the sky.
    const Box sky = Pixels(0, 140, 540, 380);
    double paper = 0.0;
    for (const Rgb& colour : {kCandyPink, Rgb{1.0f, 0.9f, 0.5f}, kMint}) paper += picture.ShareOfHue(sky, colour, 15.0f);
    EXPECT_GE(paper, 0.003) << "confetti after the win";
}

TEST_F(Look, TheWinResultHasCoinMarksAVideoMarkAndTheCoinsOverTheDim) {
    const Picture picture =
        Load(PlayToScreenshot("look-win", "wait-panel ResultPanel 90\nwait 0.4\nscreenshot SHOT\nquit\n", {"--bot", "smart"}));
    if (!picture.Loaded()) return;
    const Part coin = PanelPart("result_panel.json", "m_moneyCoin", kGold, 0.5f, {"window", "money"});
    EXPECT_GE(picture.ShareOfHue(coin.box, kGold), 0.5) << "a coin by the amount";
    const Part mark = PanelPart("result_panel.json", "m_videoMark", {1, 1, 1}, 0.7f,
                                {"window", "money", "m_multiplierYesButton"});
    EXPECT_GE(picture.ShareNear(mark.box, {1, 1, 1}, 0.15f), 0.15) << "the video mark on the offer";
    // The coins counter stands above the result screen: its pill is white, not dimmed.
    const Box counter = Pixels(420, 30, 515, 70);
    EXPECT_GE(picture.ShareNear(counter, {0.97f, 0.97f, 0.98f}, 0.1f), 0.6) << "the coins' pill over the dim";
}

TEST_F(Look, TheDefeatResultShowsOnlyItsOwnButtons) {
    // Nobody touches: the candy stays bare and the level is lost.
    const Picture picture = Load(PlayToScreenshot("look-defeat",
                                                  "wait-panel CustomMenuPanel 30\n"
                                                  "wait 0.5\n"
                                                  "click CustomMenuPanel.m_startButton\n"
                                                  "wait-panel CustomLosePanel 90\n"
                                                  "wait 0.4\n"
                                                  "click CustomLosePanel.m_skipButton\n"
                                                  "wait-panel ResultPanel 30\n"
                                                  "wait 0.6\n"
                                                  "screenshot SHOT\n"
                                                  "quit\n"));
    if (!picture.Loaded()) return;
    const std::vector<std::string> parents{"window", "money"};
    const Part replay = PanelPart("result_panel.json", "m_noMultiplierReplay", {0.78f, 0.72f, 0.95f}, 0.6f, parents);
    ExpectPart(picture, replay, "the Replay button", 0.4);
    // Where the unused short buttons were built, the card shows: no "Go" left of centre and
    // no "Again" right of Replay.
    Part go = PanelPart("result_panel.json", "m_noMultiplierContinueShort", kCard, 0.6f, parents);
    EXPECT_LT(picture.ShareNear(go.box, kMint, 0.12f), 0.05) << "no stray Go button";
    const Part replayWhole = PanelPart("result_panel.json", "m_noMultiplierReplay", kCard, 1.0f, parents);
    Part again = PanelPart("result_panel.json", "m_noMultiplierReplayShort", kCard, 0.6f, parents);
    again.box.x0 = replayWhole.box.x1 + 12;  // the part beyond Replay and its shadow
    EXPECT_LT(picture.ShareNear(again.box, replay.colour, 0.1f), 0.05) << "no stray Again button";
}

}  // namespace
