// The ad screen in the window: the bot accepts the multiplier offer after its first level,
// and the simulated network's video covers the result screen and the level behind it.
#include "ScreenPictures.h"

namespace {

using namespace screens;

TEST_F(Screens, RewardedVideoCoversTheLevelWithItsCountdownAndCloseButton) {
    const Picture picture = Load(PlayToScreenshot("ad", "wait-panel AdPanel 90\n"
                                                        "wait 1\n"
                                                        "screenshot SHOT\n"
                                                        "quit\n",
                                                  // A fixed step: the bot plays as it does headless, however busy the machine.
                                                  {"--bot", "smart", "--offers", "accept", "--dt", "0.05"}));
    if (!picture.Loaded()) return;
    const Part card = PanelPart("ad_panel.json", "m_card", {1.0f, 0.85f, 0.89f});
    // A band along the card's lower part: the title, countdown and progress sit above it.
    Part band = card;
    band.box.y0 = band.box.y1 - (card.box.y1 - card.box.y0) / 8;
    ExpectPart(picture, band, "the ad's card");
    EXPECT_GE(picture.ColourCount(card.box, 0.01), 2) << "more than a flat card: the countdown is written on it";
    const Part countdown = PanelPart("ad_panel.json", "m_countdown", {}, 0.5f, {"m_card"});
    EXPECT_GE(picture.ShareNear(countdown.box, countdown.colour, 0.2f), 0.03) << "the countdown in its colour";
    ExpectPart(picture, PanelPart("ad_panel.json", "m_close", {0.55f, 0.45f, 0.75f}, 0.5f), "the close button", 0.5);
    // Below the card the pastel backdrop hides the game behind it.
    const Part backdrop{FromLayout(0, -800, 1000, 100), ColourOf(ContentJson("ui/panels/ad_panel.json")["m_screen"], {})};
    ExpectPart(picture, backdrop, "the backdrop over the level", 0.8);
}

}  // namespace
