// The OpenGL renderer's 3D passes, judged by the pixels of real frames.
#include "GlTestWorld.h"

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/assets/AssetStore.h"
#include "engine/debug/Log.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace gl_test {
namespace {

class GlRendererTest : public GlWorld {};

TEST_F(GlRendererTest, CameraClearsTheWholeScreenToItsColour) {
    // The expected bytes are these channels times 255: 0.2 gives 51, 0.6 gives 153 and 0.4 gives
    // 102.
    MakeCamera({0, 0, 0}, Color{0.2f, 0.6f, 0.4f, 1.0f});
    DrawFrame();
    // Four bytes per pixel for a 540 by 960 screen. This is an ASSERT because the lookups below
    // read from this buffer.
    ASSERT_EQ(pixels.size(), 540u * 960u * 4u);
    for (auto [x, y] : {std::pair{0, 0}, {539, 959}, {270, 480}, {10, 900}})
        EXPECT_TRUE(Near(At(x, y), 51, 153, 102)) << x << "," << y << " " << At(x, y);
}

TEST_F(GlRendererTest, LitRedCubeInFrontOfTheCameraFillsTheCentre) {
    MakeCamera({0, 0, 0}, Color{0, 0, 0, 1});
    MakeSun({50, 30, 0});
    MakeShape(PrimitiveType::Cube, {0, 0, 5}, Color{1, 0, 0, 1});
    DrawFrame();
    Rgba c = Centre();
    // Lighting shades the face, so the channels are held to bounds and not to exact values.
    EXPECT_GT(c.r, 150) << c;
    EXPECT_LT(c.g, 60) << c;
    EXPECT_LT(c.b, 60) << c;
    // A 1-unit cube 4.5 units away covers a small part of the view: the corner stays clear.
    EXPECT_TRUE(Near(At(5, 5), 0, 0, 0)) << At(5, 5);
}

TEST_F(GlRendererTest, MeshesOutsideTheViewAreCulledAndLayersOutsideTheMaskAreNotDrawn) {
    Camera& camera = MakeCamera({0, 0, 0}, Color{0, 0, 0, 1});
    MakeShape(PrimitiveType::Cube, {0, 0, -5}, Color{1, 0, 0, 1});  // behind
    MeshRenderer& hidden = MakeShape(PrimitiveType::Cube, {0, 0, 5}, Color{0, 1, 0, 1});
    hidden.gameObject().SetLayer(5);
    // Clears bit 5 alone, so the cube moved to layer 5 is left out although it stands right in
    // front of the camera.
    camera.SetCullingMask(Camera::kEverything & ~(1u << 5));
    DrawFrame();
    // Just the cube behind the camera counts as culled; the one excluded by the layer mask is not
    // part of this number.
    EXPECT_EQ(renderer->lastFrameStats().meshesCulled, 1);
    EXPECT_TRUE(Near(Centre(), 0, 0, 0)) << Centre();
}

TEST_F(GlRendererTest, TransparentMaterialBlendsWithWhatIsBehind) {
    MakeCamera({0, 0, 0}, Color{0, 0, 1, 1});
    // Half white over the blue background: red and green are 0.5 * 255 + 0.5 * 0, about 128, while
    // blue is 0.5 * 255 + 0.5 * 255 = 255.
    MeshRenderer& glass = MakeShape(PrimitiveType::Quad, {0, 0, 3}, Color{1, 1, 1, 0.5f});
    glass.material()->SetShader("Unlit/Color");
    glass.transform().SetLocalScale({4, 4, 1});
    DrawFrame();
    EXPECT_TRUE(Near(Centre(), 128, 128, 255, 3)) << Centre();
}

TEST_F(GlRendererTest, RenderTextureCameraFillsItsTextureAndReadPixelsUpdatesTheCopy) {
    auto texture = RenderTexture::Create(64, 48, 24);
    Camera& camera = MakeCamera({0, 0, 0}, Color{0, 0, 1, 1});
    camera.SetTargetTexture(texture);
    MakeSun({50, 30, 0});
    MakeShape(PrimitiveType::Cube, {0, 0, 3}, Color{1, 0, 0, 1});
    DrawFrame();
    // Returns the bytes and also refreshes the texture's CPU copy, which is what HasPixels and
    // GetPixel look at below.
    std::vector<std::uint8_t> image = renderer->ReadPixels(texture.get());
    ASSERT_EQ(image.size(), 64u * 48u * 4u);
    ASSERT_TRUE(texture->HasPixels());
    Color32 centre = texture->GetPixel(32, 24);
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.b, 60);
    // The corner lies outside the cube and holds the exact clear colour.
    EXPECT_EQ(texture->GetPixel(0, 0), (Color32{0, 0, 255, 255}));
    // The texture camera does not draw on the screen.
    EXPECT_TRUE(Near(Centre(), 0, 0, 0)) << Centre();
}

TEST_F(GlRendererTest, MaterialsSampleARenderTextureDrawnEarlierInTheFrame) {
    auto texture = RenderTexture::Create(32, 32, 0);
    // Placed 100 units up, away from the quad, so its texture receives nothing but the green clear
    // colour.
    Camera& feed = MakeCamera({0, 100, 0}, Color{0, 1, 0, 1});
    feed.SetTargetTexture(texture);
    feed.SetDepth(-1);  // drawn before the screen camera
    MakeCamera({0, 0, 0}, Color{0, 0, 0, 1});
    // The quad is white, so green at the centre can only have come through the texture.
    MeshRenderer& screen = MakeShape(PrimitiveType::Quad, {0, 0, 2}, Color{1, 1, 1, 1});
    screen.material()->SetShader("Unlit/Texture");
    screen.material()->SetMainTexture(texture);
    DrawFrame();
    EXPECT_TRUE(Near(Centre(), 0, 255, 0)) << Centre();
}

TEST_F(GlRendererTest, DirectionalLightShadowsDarkenTheGroundBesideACube) {
    // Looks straight down from a height of 10, so ground points map to the screen without
    // perspective and the cube does not hide the spot being measured.
    Camera& camera = MakeCamera({0.75f, 10, 0}, Color{0, 0, 0, 1});
    camera.transform().SetRotation(EulerDegrees(90, 0, 0));
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(3);
    Light& sun = MakeSun({45, 90, 0});
    // Checks the light's direction first, because the sample points below are worked out from a 45
    // degree fall along +X.
    ASSERT_NEAR(sun.direction().x, 0.707f, 0.01f);
    ASSERT_NEAR(sun.direction().y, -0.707f, 0.01f);
    MakeShape(PrimitiveType::Plane, {0, 0, 0}, Color{0.9f, 0.9f, 0.9f, 1});
    MeshRenderer& cube = MakeShape(PrimitiveType::Cube, {0, 1, 0}, Color{0.9f, 0.9f, 0.9f, 1});

    // The light falls along +X and down: the cube's shadow lies on x in [0.5, 2], z in
    // [-0.5, 0.5].
    const Vector3 shaded = camera.WorldToScreenPoint({1.5f, 0, 0});
    // Same x, but z = 1.5 is outside the cube's half width of 0.5. Surface and light angle match
    // the shaded point, so shadow is what tells them apart.
    const Vector3 open = camera.WorldToScreenPoint({1.5f, 0, 1.5f});
    DrawFrame();
    const int shadedLuma = Luma(At(Vector2(shaded))), openLuma = Luma(At(Vector2(open)));
    // Integer form of shaded < 0.7 * open: with open at 200, shaded has to be below 140.
    EXPECT_LT(shadedLuma * 10, openLuma * 7) << At(Vector2(shaded)) << " vs " << At(Vector2(open));

    // The control case: with the caster switched off, both points must be equally bright, which
    // ties the difference above to the shadow.
    cube.SetCastShadows(false);
    DrawFrame();
    EXPECT_NEAR(Luma(At(Vector2(shaded))), Luma(At(Vector2(open))), 6);

    // Beyond the shadow distance there are no shadows at all.
    cube.SetCastShadows(true);
    engine->Get<RenderSystem>().settings().shadowDistance = 5.0f;  // the ground is 10 away
    DrawFrame();
    EXPECT_NEAR(Luma(At(Vector2(shaded))), Luma(At(Vector2(open))), 6);
}

TEST_F(GlRendererTest, ParticlesDrawAsCameraFacingDiscs) {
    MakeCamera({0, 0, 0}, Color{0, 0, 0, 1});
    GameObject* go = GameObject::Create("Puff");
    go->transform().SetPosition({0, 0, 4});
    ParticleSystem& puff = go->AddComponent<ParticleSystem>();
    // Zero speed, no shape and a ten second lifetime keep the particle at the emitter, in the
    // centre of the view, while the frame is drawn.
    puff.main().startSpeed = 0.0f;
    puff.main().startSize = 1.0f;
    puff.main().startLifetime = 10.0f;
    puff.main().startColor = Color{1, 1, 0, 1};
    puff.main().looping = false;
    puff.shape().enabled = false;
    puff.emission().rateOverTime = 0.0f;
    // One particle at time zero, with the continuous rate at 0, makes the counts below exact.
    puff.emission().bursts = {ParticleBurst{0.0f, 1}};
    puff.Play();
    DrawFrame();
    ASSERT_EQ(puff.ParticleCount(), 1);
    EXPECT_EQ(renderer->lastFrameStats().particles, 1);
    Rgba c = Centre();
    EXPECT_GT(c.r, 200) << c;
    EXPECT_GT(c.g, 200) << c;
    EXPECT_LT(c.b, 30) << c;
    EXPECT_TRUE(Near(At(5, 5), 0, 0, 0));
}

TEST_F(GlRendererTest, RegisteredShaderReadsGlobalValuesUnlessTheMaterialSetsItsOwn) {
    renderer->RegisterShader("Test/Tinted", kPlainMeshVertex,
                             R"(#version 330 core
uniform vec4 TestTint;
out vec4 fragColor;
void main() { fragColor = TestTint; }
)");
    // A source that does not compile is rejected during registration by an exception, not later
    // when something is drawn with it.
    EXPECT_THROW(renderer->RegisterShader("Test/Broken", "#version 330 core\nvoid main() { nonsense; }", "x"),
                 std::runtime_error);
    MakeCamera({0, 0, 0}, Color{0, 0, 0, 1});
    MeshRenderer& cube = MakeShape(PrimitiveType::Cube, {0, 0, 3}, Color{1, 1, 1, 1});
    cube.material()->SetShader("Test/Tinted");
    Shader::SetGlobalVector("TestTint", {0, 1, 0, 1});
    DrawFrame();
    EXPECT_TRUE(Near(Centre(), 0, 255, 0)) << Centre();

    // The global is still green, so blue shows that the material's value takes precedence over it.
    cube.material()->SetColor("TestTint", Color{0, 0, 1, 1});
    DrawFrame();
    EXPECT_TRUE(Near(Centre(), 0, 0, 255)) << Centre();
}

TEST_F(GlRendererTest, IntegerUniformsReadTheGlobalIntUnlessTheMaterialSetsItsOwn) {
    // The fragment stage turns the value it reads into a colour: 2 is green, 1 is blue and
    // anything else is red.
    renderer->RegisterShader("Test/Mode", kPlainMeshVertex,
                             R"(#version 330 core
uniform int TestMode;
out vec4 fragColor;
void main() { fragColor = TestMode == 2 ? vec4(0, 1, 0, 1) : TestMode == 1 ? vec4(0, 0, 1, 1) : vec4(1, 0, 0, 1); }
)");
    MakeCamera({0, 0, 0}, Color{0, 0, 0, 1});
    MeshRenderer& cube = MakeShape(PrimitiveType::Cube, {0, 0, 3}, Color{1, 1, 1, 1});
    cube.material()->SetShader("Test/Mode");
    DrawFrame();
    EXPECT_TRUE(Near(Centre(), 255, 0, 0)) << "unset reads 0: " << Centre();
    Shader::SetGlobalInt("TestMode", 2);
    DrawFrame();
    EXPECT_TRUE(Near(Centre(), 0, 255, 0)) << "the global int: " << Centre();
    // The material has its value set as a float, yet the int uniform must receive 1; blue proves
    // the conversion.
    cube.material()->SetFloat("TestMode", 1.0f);
    DrawFrame();
    EXPECT_TRUE(Near(Centre(), 0, 0, 255)) << "the material's own: " << Centre();
}

// Content's shaders are catalogue entries the renderer loads through the asset store.
TEST_F(GlRendererTest, ShadersNamedByMaterialsComeFromTheCatalogue) {
    // The process id keeps test processes running at the same time out of each other's directory.
    const auto content = std::filesystem::temp_directory_path() / ("varno_gl_shaders_" + std::to_string(::getpid()));
    std::filesystem::create_directories(content / "shaders");
    // Each temporary stream closes at the end of its statement, so the files are completely
    // written before the catalogue is loaded.
    std::ofstream(content / "shaders" / "Magenta.frag") << "#version 330 core\nout vec4 fragColor;\n"
                                                           "void main() { fragColor = vec4(1, 0, 1, 1); }\n";
    // Its own vertex stage puts every vertex at the centre of the screen: nothing is drawn.
    std::ofstream(content / "shaders" / "Collapsed.vert") << "#version 330 core\nin vec3 a_position;\n"
                                                             "void main() { gl_Position = vec4(0, 0, 0, 1); }\n";
    std::ofstream(content / "shaders" / "Broken.frag") << "#version 330 core\nvoid main() { oops }\n";
    // Collapsed shares Magenta's fragment file and differs just in its "vertex" value. A black
    // centre therefore proves that the separate vertex stage was used.
    std::ofstream(content / "catalog.json") << R"({ "entries": [
      { "guid": "0123456789abcdef0123456789abcdef", "address": "Test/Magenta", "type": "Shader",
        "file": "shaders/Magenta.frag" },
      { "guid": "1123456789abcdef0123456789abcdef", "address": "Test/Collapsed", "type": "Shader",
        "file": "shaders/Magenta.frag", "values": { "vertex": "shaders/Collapsed.vert" } },
      { "guid": "2123456789abcdef0123456789abcdef", "address": "Test/Broken", "type": "Shader",
        "file": "shaders/Broken.frag" } ] })";
    AssetStore& store = engine->Get<AssetStore>();
    store.LoadCatalog(content / "catalog.json");
    // A renderer gone before its loads finish: they complete unused.
    std::make_unique<gl::GlRenderer>(*engine).reset();
    // Created after LoadCatalog because the fixture's renderer was there before these entries
    // existed.
    renderer = std::make_shared<gl::GlRenderer>(*engine);  // asks for the catalogue's shaders
    engine->Get<RenderSystem>().SetRenderer(renderer);
    MakeCamera({0, 0, 0}, Color{0, 0, 0, 1});
    MeshRenderer& cube = MakeShape(PrimitiveType::Cube, {0, 0, 3}, Color{1, 1, 1, 1});
    auto drawnWith = [&](const std::string& shader) {
        cube.material()->SetShader(shader);
        DrawFrame();
        return Centre();
    };
    // Starts after the renderer is constructed and before the first frame, so the error counted
    // below is one reported while frames run.
    LogCapture log;
    const Rgba loaded = drawnWith("Test/Magenta");
    // Drawing with the shader leaves no reference on the asset, so the asset itself need not stay
    // loaded.
    EXPECT_EQ(store.ReferenceCount("Test/Magenta"), 0) << "the library keeps its own copy";
    const Rgba ownVertex = drawnWith("Test/Collapsed");
    const Rgba broken = drawnWith("Test/Broken");
    // The colours are already copied into locals, so the directory can go before anything is
    // checked.
    std::filesystem::remove_all(content);
    EXPECT_TRUE(Near(loaded, 255, 0, 255)) << loaded;
    EXPECT_TRUE(Near(ownVertex, 0, 0, 0)) << ownVertex;
    // A broken shader is reported and the standard one draws instead.
    EXPECT_FALSE(Near(broken, 255, 0, 255)) << broken;
    // Neither magenta nor the black background: the cube was drawn, and by another shader.
    EXPECT_FALSE(Near(broken, 0, 0, 0)) << broken;
    EXPECT_FALSE(renderer->HasShader("Test/Broken"));
    EXPECT_EQ(log.Count(LogLevel::Error, "Shader 'Test/Broken' from content cannot be used"), 1);
}

TEST_F(GlRendererTest, MultisamplingSoftensEdgesWhenAskedFor) {
    MakeCamera({0, 0, 0}, Color{0, 0, 0, 1});
    MeshRenderer& card = MakeShape(PrimitiveType::Quad, {0, 0, 3}, Color{1, 1, 1, 1});
    card.material()->SetShader("Unlit/Color");
    // The tilt makes the card's edges cross pixels at a slant, leaving some partly covered where
    // multisampling can show.
    card.transform().SetRotation(EulerDegrees(0, 0, 20));
    auto softPixelsOnTheMiddleRow = [&] {
        int soft = 0;
        // Counts values from 41 to 214. White on black without smoothing gives 0 or 255, so a
        // value between them means a blended edge pixel.
        for (int x = 0; x < width; ++x) soft += At(x, height / 2).r > 40 && At(x, height / 2).r < 215;
        return soft;
    };
    for (int samples : {1, 4}) {
        SCOPED_TRACE(samples);
        gl::GlRendererOptions options;
        options.msaaSamples = samples;
        // The sample count is an option given at construction, so each round replaces the renderer
        // and hands the new one to the render system.
        renderer = std::make_shared<gl::GlRenderer>(*engine, options);
        engine->Get<RenderSystem>().SetRenderer(renderer);
        EXPECT_EQ(renderer->samples(), samples);
        DrawFrame();
        EXPECT_TRUE(Near(Centre(), 255, 255, 255));
        EXPECT_TRUE(Near(At(5, 5), 0, 0, 0));
        if (samples == 1) EXPECT_EQ(softPixelsOnTheMiddleRow(), 0);
        else EXPECT_GE(softPixelsOnTheMiddleRow(), 2);
    }
}

TEST_F(GlRendererTest, ScreenFollowsTheWindowSizeAndTheFrameIsDrawnAtThatSize) {
    MakeCamera({0, 0, 0}, Color{1, 0, 0, 1});
    // Set after the renderer exists, so the next frame has to notice the change and resize its
    // output.
    Screen::Set(270, 480);  // a test may pick another screen; the renderer follows it
    DrawFrame();
    EXPECT_EQ(pixels.size(), 270u * 480u * 4u);
    EXPECT_TRUE(Near(Centre(), 255, 0, 0));
}

}  // namespace
}  // namespace gl_test
