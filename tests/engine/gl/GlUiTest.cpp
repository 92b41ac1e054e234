// The OpenGL renderer's UI pass: canvases, images and texts where the layout puts them.
#include "GlTestWorld.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/scene/ObjectLifetime.h"

namespace gl_test {
namespace {

// The window is 540x960 and canvases are authored for 1080x1920: one reference unit is half
// a pixel, and the canvas's centre is the screen's centre (270, 480).
class GlUiTest : public GlWorld {
protected:
    void SetUp() override {
        GlWorld::SetUp();
        if (IsSkipped()) return;
        MakeCamera({0, 0, 0}, Color{0, 0, 0, 1});
    }

    static GameObject& MakeCanvas(int sortingOrder = 0) {
        GameObject* go = RectTransform::CreateObject("Canvas");
        go->AddComponent<CanvasScaler>();
        go->AddComponent<Canvas>().SetSortingOrder(sortingOrder);
        return *go;
    }

    static RectTransform& MakeRect(GameObject& parent, Vector2 position, Vector2 size) {
        GameObject* go = RectTransform::CreateObject("Rect", &parent.transform());
        auto& rt = *RectTransform::Of(*go);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return rt;
    }

    static Image& MakeImage(GameObject& parent, Vector2 position, Vector2 size, Color color) {
        Image& image = MakeRect(parent, position, size).gameObject().AddComponent<Image>();
        image.SetColor(color);
        return image;
    }

    // Pixels darker than `luma` inside [x0, x1) x [y0, y1).
    int DarkPixels(int x0, int y0, int x1, int y1, int luma = 100) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) n += Luma(At(x, y)) < luma;
        return n;
    }
};

TEST_F(GlUiTest, ImageCoversItsScaledRectInItsColour) {
    GameObject& canvas = MakeCanvas();
    MakeImage(canvas, {200, 300}, {200, 100}, Color{0.2f, 0.4f, 1.0f, 1.0f});
    DrawFrame();
    // 100x50 pixels centred on (370, 630).
    EXPECT_TRUE(Near(At(370, 630), 51, 102, 255)) << At(370, 630);
    EXPECT_TRUE(Near(At(330, 630), 51, 102, 255)) << At(330, 630);
    EXPECT_TRUE(Near(At(370, 612), 51, 102, 255)) << At(370, 612);
    EXPECT_TRUE(Near(At(370, 660), 0, 0, 0)) << At(370, 660);
    EXPECT_TRUE(Near(At(425, 630), 0, 0, 0)) << At(425, 630);
    // Corners are rounded: the very corner pixel is not (fully) filled.
    EXPECT_LT(At(320, 605).b, 200) << At(320, 605);
}

TEST_F(GlUiTest, FillAmountGroupAlphaAndSortingOrderShapeWhatShows) {
    GameObject& low = MakeCanvas(1);
    GameObject& high = MakeCanvas(5);
    GameObject& faded = MakeCanvas(0);
    // Enabled first but sorted above: the higher order covers the lower one.
    MakeImage(high, {-300, 0}, {200, 200}, Color{1, 0, 0, 1});
    MakeImage(low, {-300, 0}, {200, 200}, Color{0, 1, 0, 1});
    Image& bar = MakeImage(low, {0, -400}, {400, 100}, Color{1, 1, 1, 1});
    bar.SetType(ImageType::Filled);
    bar.SetFillMethod(FillMethod::Horizontal);
    bar.SetFillAmount(0.25f);
    MakeImage(faded, {300, 0}, {200, 200}, Color{1, 1, 1, 1});
    faded.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    // Half a radial fill from the bottom, clockwise: the left half, as a clock hand sweeps.
    Image& timer = MakeImage(low, {0, 500}, {200, 200}, Color{0, 1, 1, 1});
    timer.SetSprite("circle");
    timer.SetType(ImageType::Filled);
    timer.SetFillMethod(FillMethod::Radial360);
    timer.SetFillOrigin(FillOrigin::Bottom);
    timer.SetFillAmount(0.5f);
    DrawFrame();
    EXPECT_TRUE(Near(At(240, 730), 0, 255, 255)) << At(240, 730);
    EXPECT_TRUE(Near(At(300, 730), 0, 0, 0)) << At(300, 730);

    EXPECT_TRUE(Near(At(120, 480), 255, 0, 0)) << At(120, 480);
    // The bar spans x 170..370 on screen; a quarter fills 170..220.
    EXPECT_TRUE(Near(At(190, 280), 255, 255, 255)) << At(190, 280);
    EXPECT_TRUE(Near(At(300, 280), 0, 0, 0)) << At(300, 280);
    EXPECT_TRUE(Near(At(420, 480), 128, 128, 128, 3)) << At(420, 480);
}

TEST_F(GlUiTest, RectMaskClipsItsChildrenAndInactiveObjectsDoNotDraw) {
    GameObject& canvas = MakeCanvas();
    RectTransform& viewport = MakeRect(canvas, {0, 0}, {200, 200});
    viewport.gameObject().AddComponent<RectMask2D>();
    MakeImage(viewport.gameObject(), {0, 0}, {800, 800}, Color{1, 1, 0, 1});
    Image& off = MakeImage(canvas, {0, 600}, {200, 200}, Color{1, 1, 1, 1});
    off.gameObject().SetActive(false);
    DrawFrame();
    EXPECT_TRUE(Near(At(270, 480), 255, 255, 0));
    EXPECT_TRUE(Near(At(270, 535), 0, 0, 0)) << At(270, 535);  // beyond the mask's 50-pixel half
    EXPECT_TRUE(Near(At(270, 780), 0, 0, 0)) << At(270, 780);
}

TEST_F(GlUiTest, BuiltInSpriteDrawsItsShapeTinted) {
    GameObject& canvas = MakeCanvas();
    Image& dot = MakeImage(canvas, {0, 0}, {400, 400}, Color{1, 0, 0, 1});
    dot.SetSprite("circle");
    DrawFrame();
    EXPECT_TRUE(Near(At(270, 480), 255, 0, 0, 3)) << At(270, 480);
    EXPECT_TRUE(Near(At(173, 383), 0, 0, 0, 3)) << At(173, 383);  // the square's corner, outside the disc
}

TEST_F(GlUiTest, TextDrawsDarkGlyphsInsideItsRectWhereItsAlignmentPutsThem) {
    struct Case {
        TextAnchor alignment;
        bool left, top;
    };
    for (Case c : {Case{TextAnchor::UpperLeft, true, true}, Case{TextAnchor::LowerRight, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        GameObject& canvas = MakeCanvas();
        MakeImage(canvas, {0, 0}, {1080, 1920}, Color{1, 1, 1, 1});
        Text& text = MakeRect(canvas, {0, 0}, {800, 400}).gameObject().AddComponent<Text>("Hello");
        text.SetColor(Color{0, 0, 0, 1});
        text.SetFontSize(80);
        text.SetAlignment(c.alignment);
        DrawFrame();
        // The rect is 400x200 pixels: x 70..470, y 380..580.
        const int inside = DarkPixels(70, 380, 470, 580);
        EXPECT_GT(inside, 300);
        EXPECT_EQ(DarkPixels(0, 0, width, height) - inside, 0);
        const int leftHalf = DarkPixels(70, 380, 270, 580), topHalf = DarkPixels(70, 480, 470, 580);
        EXPECT_EQ(leftHalf > inside / 2, c.left) << leftHalf << " of " << inside;
        EXPECT_EQ(topHalf > inside / 2, c.top) << topHalf << " of " << inside;
        DestroyImmediate(&canvas);
    }
}

TEST_F(GlUiTest, LongTextWrapsInsideItsWidth) {
    GameObject& canvas = MakeCanvas();
    MakeImage(canvas, {0, 0}, {1080, 1920}, Color{1, 1, 1, 1});
    Text& text = MakeRect(canvas, {0, 0}, {400, 800}).gameObject().AddComponent<Text>("one two three four five six");
    text.SetColor(Color{0, 0, 0, 1});
    text.SetFontSize(60);
    text.SetAlignment(TextAnchor::MiddleCenter);
    DrawFrame();
    // 200x400 pixels: x 170..370, y 280..680; several lines, nothing outside.
    const int inside = DarkPixels(170, 280, 370, 680);
    EXPECT_GT(inside, 500);
    EXPECT_EQ(DarkPixels(0, 0, width, height) - inside, 0);
    EXPECT_GT(DarkPixels(170, 280, 370, 440), 50);  // lines below the middle band too
}

}  // namespace
}  // namespace gl_test
