// The shop as it is drawn in the window, opened from the menu of a fresh profile: the worn
// stick spins in the preview, the grid shows the worn stick's cell highlighted and marked and
// the album's other cells locked, the first page's marker is lit, and the two buttons (coins
// for a video, a random pick for coins) show their colours with a coin beside the amounts.
// Swiped over the cells, it turns to its second page. The pictures stay in
// tests/e2e/screens/shop-*.png.
#include "ScreenPictures.h"

namespace {

using namespace screens;

// Colours the shop screen paints with (its layout's defaults).
const Rgb kBackground{0.99f, 0.94f, 0.96f};
// A locked cell: its lilac under the dimming of a cell that cannot be tapped.
const Rgb kCellLocked{0.79f, 0.75f, 0.84f};
const Rgb kHighlight{0.99f, 0.72f, 0.82f};
const Rgb kEquippedMark{0.45f, 0.8f, 0.62f};
const Rgb kVideoButton{0.55f, 0.8f, 0.95f};
const Rgb kRandomButton{0.96f, 0.56f, 0.7f};
const Rgb kMarkerLit{0.96f, 0.45f, 0.62f};
const Rgb kCoinGold{1.0f, 0.78f, 0.22f};

// The grid's cells in reference units: three columns and two rows of 296 with 24 between,
// around the grid's place in the layout.
Box Cell(int column, int row, float size = 296, float shrink = 0.8f) {
    const json grid = ContentJson("ui/panels/shop_panel.json")["m_grid"];
    const float x = grid["position"][0].get<float>() + (static_cast<float>(column) - 1.0f) * 320.0f;
    const float y = grid["position"][1].get<float>() + (0.5f - static_cast<float>(row)) * 320.0f;
    return FromLayout(x, y, size, size, shrink);
}

// How many pixels of the box differ clearly between two pictures of the same size.
double ShareChanged(const Picture& a, const Picture& b, const Box& box) {
    long changed = 0, all = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x, ++all)
            if (Distance(a.At(x, y), b.At(x, y)) > 0.08f) ++changed;
    return all ? static_cast<double>(changed) / all : 0.0;
}

class ShopLook : public Screens {};

TEST_F(ShopLook, TheShopShowsTheSpinningStickTheGridItsMarkersAndItsButtons) {
    const fs::path later = fs::path(ZAFFLE_SCREENS_DIR) / "shop-look-later.png";
    const fs::path swiped = fs::path(ZAFFLE_SCREENS_DIR) / "shop-look-swiped.png";
    fs::remove(later);
    fs::remove(swiped);
    const Picture picture = Load(PlayToScreenshot("shop-look",
                                                  "wait-panel CustomMenuPanel 30\n"
                                                  "wait 0.6\n"
                                                  "click CustomMenuPanel.m_shopButton\n"
                                                  "wait-panel CustomShopPanel 10\n"
                                                  "wait 1\n"
                                                  "screenshot SHOT\n"
                                                  "wait 0.5\n"
                                                  "screenshot " + later.string() + "\n"
                                                  "drag -250 0 0.5\n"
                                                  "wait 0.5\n"
                                                  "screenshot " + swiped.string() + "\n"
                                                  "quit\n"));
    if (!picture.Loaded()) return;

    // The preview: the worn stick (its wooden handle and shaded candy) on the white disc, and
    // half a second later turned on, so the pixels there have moved.
    const Part disc = PanelPart("shop_panel.json", "m_preview", {1, 1, 1}, 0.6f);
    const Rgb wood = HexColour(ContentJson("materials/StickWood.json")["color"]);
    EXPECT_GE(picture.ShareOfHue(disc.box, wood, 20.0f), 0.01) << "the stick's handle";
    EXPECT_GE(picture.ColourCount(disc.box, 0.003), 5) << "a shaded model, not an empty disc";
    EXPECT_LT(picture.ShareNear(disc.box, {1, 1, 1}, 0.04f), 0.9) << "something is drawn on the disc";
    const Picture turned(later);
    ASSERT_TRUE(turned.Loaded()) << later;
    EXPECT_GE(ShareChanged(picture, turned, disc.box), 0.01) << "the model spins";
    EXPECT_LT(ShareChanged(picture, turned, Cell(1, 1)), 0.01) << "while the grid stands still";

    // The worn stick's cell: white, its icon drawn, the equipped mark in its corner, and the
    // highlight around it.
    const Box worn = Cell(0, 0);
    EXPECT_GE(picture.ShareNear(worn, {1, 1, 1}, 0.06f), 0.4) << "the owned cell's white";
    EXPECT_GE(picture.ColourCount(worn, 0.005), 3) << "the stick's icon";
    EXPECT_GE(picture.ShareOfHue(worn, kEquippedMark, 20.0f), 0.01) << "the equipped mark";
    // The highlight stands 10 units out of the cell all round: a strip along its top.
    const Box outer = Cell(0, 0, 316, 1.0f), inner = Cell(0, 0, 296, 1.0f);
    const Box ring{inner.x0, outer.y0 + 1, inner.x1, inner.y0 - 1};
    EXPECT_GE(picture.ShareNear(ring, kHighlight, 0.1f), 0.5) << "the highlight above the cell";

    // The album's other cells: locked, the lock drawn over the cell's lilac.
    for (const auto& [column, row] : {std::pair{1, 0}, std::pair{2, 0}, std::pair{0, 1}, std::pair{2, 1}}) {
        SCOPED_TRACE(testing::Message() << "cell " << column << "," << row);
        const Box cell = Cell(column, row);
        EXPECT_GE(picture.ShareNear(cell, kCellLocked, 0.06f), 0.5) << "the locked cell";
        EXPECT_GE(picture.ColourCount(cell, 0.01), 2) << "its lock";
        EXPECT_LT(picture.ShareNear(cell, kBackground, 0.02f), 0.05) << "a cell, not the page";
    }

    // Two pages of sticks: the first marker lit, the second not.
    const json markers = ContentJson("ui/panels/shop_panel.json")["m_markers"];
    const float markerY = markers["position"][1].get<float>();
    EXPECT_GE(picture.ShareNear(FromLayout(-27, markerY, 36, 36, 0.6f), kMarkerLit, 0.12f), 0.5) << "page 1's marker";
    EXPECT_LT(picture.ShareNear(FromLayout(27, markerY, 36, 36, 0.6f), kMarkerLit, 0.12f), 0.1) << "page 2's marker";

    // The buttons: coins for a video (sky, the video mark and a coin) and the random pick for
    // coins (rose, a coin beside its price); their labels make them more than flat fills.
    const Box video = FromLayout(-300, -810, 400, 170, 0.9f);
    const Box random = FromLayout(240, -810, 520, 170, 0.9f);
    EXPECT_GE(picture.ShareNear(video, kVideoButton, 0.08f), 0.5) << "the coins-for-a-video button";
    EXPECT_GE(picture.ShareOfHue(video, kCoinGold, 12.0f), 0.02) << "its coin";
    EXPECT_GE(picture.ShareNear(random, kRandomButton, 0.08f), 0.5) << "the random pick's button";
    EXPECT_GE(picture.ShareOfHue(random, kCoinGold, 12.0f), 0.02) << "its coin";
    EXPECT_GE(picture.ColourCount(random, 0.01), 3) << "its caption and price";

    // Swiped a quarter of a page to the left over the cells, the grid turns to its second
    // page: the last two sticks and nothing after them, its marker lit.
    const Picture second(swiped);
    ASSERT_TRUE(second.Loaded()) << swiped;
    EXPECT_GE(second.ShareNear(Cell(0, 0), kCellLocked, 0.06f), 0.5) << "page 2's first cell";
    EXPECT_GE(second.ShareNear(Cell(2, 0), kBackground, 0.03f), 0.9) << "no third cell on page 2";
    EXPECT_GE(second.ShareNear(Cell(0, 1), kBackground, 0.03f), 0.9) << "nor a second row";
    EXPECT_GE(second.ShareNear(FromLayout(27, markerY, 36, 36, 0.6f), kMarkerLit, 0.12f), 0.5) << "page 2's marker";
}

}  // namespace
