/*
 * Compares computed pixels, colours and placements with values worked out by hand, without drawing
 * to a screen. Generated and painted textures are read back pixel by pixel, gradients are sampled
 * at single positions, and the stamp renderer is checked through the vector and the material it
 * prepares. Shapes are laid on a TexturePainter, and Finish gives the texture that the checks
 * read. Tests that create a game object or a TextureRenderer declare an Engine first, so it
 * outlives what they build.
 */
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "techart/textures/Gradient.h"
#include "techart/textures/TextureGenerator.h"
#include "techart/textures/TexturePainter.h"
#include "techart/textures/TextureRenderer.h"
#include "techart/textures/UIGradient.h"

#include <gtest/gtest.h>

#include <cmath>

namespace varno::techart {
namespace {

using engine::Color;
using engine::Color32;

struct GeneratedPixel {
    ColorMode mode;
    GradientDirection direction;
    int i, j;
    float share;  // of the lit colour, every channel alpha included
};

TEST(TextureGenerator, EachModeScalesTheLitColourByItsShare) {
    constexpr int s = 64;
    const float h = s * 0.5f;
    // Across a row the share changes by 1/64 per pixel: LeftToRight gives (64 - 48) / 64 = 0.25 at
    // i = 48, and RightToLeft starts at 1/64 so that pixel 63 reaches 1. The centred directions
    // use distance over the half size 32: 16 pixels out leaves 0.5, and the corner, about 45 away,
    // is held at 0 instead of going negative.
    const GeneratedPixel cases[] = {
        {ColorMode::Solid, GradientDirection::CenterToEdge, 5, 40, 1.0f},
        {ColorMode::Gradient, GradientDirection::LeftToRight, 0, 9, 1.0f},
        {ColorMode::Gradient, GradientDirection::LeftToRight, 48, 9, (s - 48.0f) / s},
        {ColorMode::Gradient, GradientDirection::RightToLeft, 0, 9, 1.0f / s},
        {ColorMode::Gradient, GradientDirection::RightToLeft, s - 1, 9, 1.0f},
        {ColorMode::Gradient, GradientDirection::CenterToEdge, 32, 32, 1.0f},
        {ColorMode::Gradient, GradientDirection::CenterToEdge, 48, 32, 1.0f - 16.0f / h},
        {ColorMode::Gradient, GradientDirection::CenterToEdge, 0, 0, 0.0f},
        {ColorMode::Gradient, GradientDirection::EdgeToCenter, 32, 32, 0.0f},
        {ColorMode::Gradient, GradientDirection::EdgeToCenter, 0, 32, 1.0f},
    };
    const Color lit{1.0f, 0.8f, 0.4f, 1.0f};
    for (const GeneratedPixel& c : cases) {
        const auto texture = GenerateTexture({s, lit, c.mode, c.direction});
        ASSERT_EQ(texture->width(), s);
        const Color32 got = texture->GetPixel(c.i, c.j);
        const Color32 want = engine::ToColor32({lit.r * c.share, lit.g * c.share, lit.b * c.share, lit.a * c.share});
        EXPECT_EQ(got, want) << "mode " << static_cast<int>(c.mode) << " direction " << static_cast<int>(c.direction)
                             << " at (" << c.i << ", " << c.j << ")";
    }
}

TEST(Gradient, BlendsBetweenSortedKeysAndHoldsItsEnds) {
    const Gradient g({{1.0f, {0, 0, 1, 1}}, {0.0f, {1, 0, 0, 1}}, {0.5f, {0, 1, 0, 0}}});
    EXPECT_EQ(g.Evaluate(-3.0f), (Color{1, 0, 0, 1}));
    // Halfway from red at 0 to the clear green at 0.5, so alpha blends with the rest; the keys
    // were passed out of order.
    EXPECT_EQ(g.Evaluate(0.25f), (Color{0.5f, 0.5f, 0, 0.5f}));
    EXPECT_EQ(g.Evaluate(0.5f), (Color{0, 1, 0, 0}));
    EXPECT_EQ(g.Evaluate(9.0f), (Color{0, 0, 1, 1}));
    // An entry holds the key's position, then red, green, blue and, if wanted, alpha.
    const Gradient read = Gradient::FromJson(engine::Json::parse("[[0, 1, 1, 1], [1, 0, 0, 0, 0.5]]"));
    EXPECT_EQ(read.Evaluate(1.0f), (Color{0, 0, 0, 0.5f}));
    EXPECT_THROW(Gradient::FromJson(engine::Json::parse("{}")), std::invalid_argument);
}

TEST(UIGradient, VerticesReadTheGradientAlongTheDirection) {
    engine::Engine world;
    world.Get<engine::SceneManager>();
    auto& image = engine::GameObject::Create("Card")->AddComponent<UIGradient>();
    image.gradient = Gradient::Between({1, 1, 1, 1}, {0, 0, 0, 1});
    // Bottom to top: the bottom edge reads -1 (held at the first key), the top 1.
    EXPECT_FLOAT_EQ(image.GradientPosition({0.3f, 0.0f}), -1.0f);
    EXPECT_FLOAT_EQ(image.GradientPosition({0.3f, 1.0f}), 1.0f);
    EXPECT_EQ(image.VertexColor({0, 1}), (Color{0, 0, 0, 1}));
    // Height 0.75 becomes position 2 * 0.75 - 1 = 0.5, halfway from white to black.
    EXPECT_EQ(image.VertexColor({0, 0.75f}), (Color{0.5f, 0.5f, 0.5f, 1}));
    // A quarter turn: left to right.
    image.direction = 3.14159265f * 0.5f;
    EXPECT_NEAR(image.GradientPosition({1.0f, 0.2f}), 1.0f, 1e-6f);
    EXPECT_NEAR(image.GradientPosition({0.0f, 0.2f}), -1.0f, 1e-6f);
}

TEST(TextureRenderer, StampsArePlacedAsSharesOfTheRectangle) {
    const engine::Rect rect(-5, 10, 10, 20);  // centred on (0, 20)
    const engine::Vector4 st = TextureRenderer::StampPlacement(rect, {2.5f, 25.0f}, 2.0f);
    // Offset from the rectangle's centre, then size, each as a share of the side: 2.5 / 10, 5 /
    // 20, 2 / 10, 2 / 20.
    EXPECT_EQ(st, engine::Vector4(0.25f, 0.25f, 0.2f, 0.1f));
    EXPECT_EQ(TextureRenderer::StampPlacement(rect, rect.center(), 10.0f), engine::Vector4(0, 0, 1, 0.5f));
}

TEST(TextureRenderer, ClearsAndHandsTheStampToItsMaterialHeadless) {
    engine::Engine world;
    TextureRendererProps props;
    TextureRenderer painter(engine::Rect(0, 0, 4, 4), props, 16);
    painter.Clear({0, 0, 1, 1});
    EXPECT_EQ(painter.Texture()->GetPixel(3, 12), (Color32{0, 0, 255, 255}));
    auto stamp = engine::Texture2D::Create(2, 2);
    painter.Render(stamp, {1, 1}, 2.0f, {1, 0, 0, 1});
    const auto& m = *painter.Material();
    EXPECT_EQ(m.shader(), "TextureStamp");
    EXPECT_EQ(m.GetTexture("_RenderTex"), stamp);
    EXPECT_TRUE(m.GetTexture("_BlendTex")) << "the image so far";
    // OpenGL leaves the result undefined when a shader samples the texture it is drawing into, so
    // the image so far has to be a second texture.
    EXPECT_NE(m.GetTexture("_BlendTex"), painter.Texture()) << "never the image being drawn";
    // The rectangle's centre is (2, 2), so (1, 1) lies -1 / 4 off on both axes, and a size of 2 is
    // half of 4.
    EXPECT_EQ(m.GetVector("_Texture_ST"), engine::Vector4(-0.25f, -0.25f, 0.5f, 0.5f));
    EXPECT_EQ(m.color(), (Color{1, 0, 0, 1})) << "shaders read it as _Color";
    painter.Dispose();
    EXPECT_FALSE(painter.Texture());
    painter.Render(stamp, {1, 1}, 2.0f, {1, 0, 0, 1});  // nothing to paint into: ignored
}

}  // namespace
}  // namespace varno::techart

namespace varno::techart {
namespace {

// The upper bounds are exclusive, and soft edge pixels count only above alpha 128.
int OpaquePixels(const engine::Texture2D& t, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += t.GetPixel(x, y).a > 128;
    return n;
}

TEST(TexturePainter, ShapesCoverTheirAreaWithSoftEdgesAndLeaveTheRestClear) {
    TexturePainter p(64, 64);
    p.Disc({16, 16}, 10.5f, {1, 0, 0, 1});  // its rim runs through the middle of pixel 26
    p.RoundedRect(engine::Rect(34, 34, 28, 28), 8, {0, 0, 1, 1});
    const engine::Vector2 triangle[] = {{40, 4}, {60, 4}, {50, 24}};
    p.Polygon(triangle, {0, 1, 0, 1});
    const auto t = p.Finish();
    EXPECT_EQ(t->GetPixel(16, 16), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(t->GetPixel(16, 30).a, 0) << "outside the disc";
    const auto edge = t->GetPixel(26, 16);
    EXPECT_GT(edge.a, 60);
    EXPECT_LT(edge.a, 200);
    EXPECT_EQ(t->GetPixel(48, 48), (engine::Color32{0, 0, 255, 255}));
    // The corner arc is centred on (42, 42); this pixel's middle is about 10.6 away, beyond the
    // radius of 8.
    EXPECT_EQ(t->GetPixel(34, 34).a, 0) << "a rounded corner";
    EXPECT_EQ(t->GetPixel(50, 10), (engine::Color32{0, 255, 0, 255}));
    EXPECT_EQ(t->GetPixel(42, 22).a, 0) << "beside the triangle's slope";
}

TEST(TexturePainter, LaysColoursOverWhatIsThereAndWritesText) {
    TexturePainter p(200, 60);
    p.Fill({1, 1, 1, 1});
    p.Disc({10, 10}, 30, {0, 0, 0, 0.5f});
    // Half black over white is 127.5, rounded to 128, and the opaque ground keeps alpha at 255.
    EXPECT_EQ(p.Finish()->GetPixel(10, 10), (engine::Color32{128, 128, 128, 255}));
    TexturePainter text(200, 60);
    text.Text("Zaffle", 40, {100, 30}, {1, 1, 1, 1});
    const auto t = text.Finish();
    // Counting pixels over areas keeps the check free of the letters' exact shapes.
    const int inside = OpaquePixels(*t, 30, 5, 170, 55), outside = OpaquePixels(*t, 0, 0, 25, 60);
    EXPECT_GT(inside, 300) << "the letters are drawn";
    EXPECT_EQ(outside, 0) << "centred, clear of the left edge";
}

}  // namespace
}  // namespace varno::techart
