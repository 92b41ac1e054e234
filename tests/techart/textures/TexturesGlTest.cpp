// The toolkit's textures drawn by the OpenGL renderer: stamps painted into a render texture,
// code-made textures shown by name in the interface and on meshes, and gradient images.
#include "GlTestWorld.h"

#include "engine/assets/ContentPaths.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "techart/textures/TextureGenerator.h"
#include "techart/textures/TextureRenderer.h"
#include "techart/textures/UIGradient.h"

#include <fstream>
#include <iterator>

namespace gl_test {
namespace {

namespace techart = varno::techart;

Rgba PixelOf(RenderTexture& texture, int x, int y) {
    const Color32 c = texture.GetPixel(x, y);
    return {c.r, c.g, c.b, c.a};
}

class TechArtGl : public GlWorld {
protected:
    // An image on a canvas of the 1080x1920 reference (half size on the 540x960 screen),
    // placed from the screen's centre.
    template <typename T>
    T& UiImage(Vector2 position, Vector2 size) {
        GameObject* canvas = RectTransform::CreateObject("Canvas");
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<Canvas>();
        GameObject* go = RectTransform::CreateObject("Image", &canvas->transform());
        auto& rt = *RectTransform::Of(*go);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return go->AddComponent<T>();
    }
};

TEST_F(TechArtGl, StampsLandWhereTheyArePutAndKeepWhatWasPaintedBefore) {
    // The program reads the stamp's shader through its catalogue; this world has none.
    std::ifstream in(varno::engine::ContentPath("shaders/TextureStamp.frag"));
    renderer->RegisterBlitShader("TextureStamp", std::string(std::istreambuf_iterator<char>(in), {}));
    MakeCamera({0, 0, -10}, Color{0, 0, 0, 1});
    techart::TextureRendererProps props;
    techart::TextureRenderer painter(Rect(0, 0, 10, 10), props, 64);
    painter.Clear({0, 0, 1, 1});
    auto red = Texture2D::Create(4, 4);
    red->Fill({255, 0, 0, 255});
    red->Apply();
    painter.Render(red, {2.5f, 2.5f}, 2.0f, {1, 1, 1, 1});  // lower left
    auto white = Texture2D::Create(4, 4);
    white->Fill({255, 255, 255, 255});
    painter.Render(white, {7.5f, 7.5f}, 2.0f, {0, 1, 0, 1});  // upper right, tinted green
    renderer->ReadPixels(painter.Texture().get());
    RenderTexture& image = *painter.Texture();
    EXPECT_TRUE(Near(PixelOf(image, 16, 16), 255, 0, 0)) << PixelOf(image, 16, 16);
    EXPECT_TRUE(Near(PixelOf(image, 48, 48), 0, 255, 0)) << PixelOf(image, 48, 48);
    EXPECT_TRUE(Near(PixelOf(image, 32, 32), 0, 0, 255)) << "between the stamps the background stays";
    EXPECT_TRUE(Near(PixelOf(image, 16, 30), 0, 0, 255)) << "a stamp is as big as asked: 2 of 10 units";
}

TEST_F(TechArtGl, ACodeMadeTextureShowsByNameInTheInterface) {
    MakeCamera({0, 0, -10}, Color{0, 0, 0, 1});
    auto glow = techart::GenerateTexture({32, {1.0f, 0.5f, 0.0f, 1.0f}, techart::ColorMode::Solid, {}});
    engine->Get<TextureLibrary>().Register("test_glow", glow);
    auto& image = UiImage<Image>({-140, -560}, {400, 400});  // 200 pixels across around (200, 200)
    image.SetSprite("test_glow");
    DrawFrame();
    EXPECT_TRUE(Near(At(200, 200), 255, 128, 0, 3)) << At(200, 200);
    // Painted again and applied, the new pixels show.
    glow->Fill({0, 255, 0, 255});
    glow->Apply();
    DrawFrame();
    EXPECT_TRUE(Near(At(200, 200), 0, 255, 0, 3)) << At(200, 200);
}

TEST_F(TechArtGl, AGradientImageShadesFromBottomToTop) {
    MakeCamera({0, 0, -10}, Color{0, 0, 0, 1});
    auto& card = UiImage<techart::UIGradient>({0, 0}, {1080, 1920});
    card.gradient = techart::Gradient::Between({1, 0, 0, 1}, {0, 0, 1, 1});
    DrawFrame();
    // The corners take the gradient's ends and the colours blend evenly between them.
    EXPECT_TRUE(Near(At(270, 0), 255, 0, 0, 3)) << At(270, 0);
    EXPECT_TRUE(Near(At(270, 959), 0, 0, 255, 3)) << At(270, 959);
    EXPECT_TRUE(Near(At(270, 480), 128, 0, 128, 4)) << At(270, 480);
    EXPECT_TRUE(Near(At(10, 240), 191, 0, 64, 4)) << "the same across a row";
}

}  // namespace
}  // namespace gl_test
