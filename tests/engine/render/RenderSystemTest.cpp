/*
 * Runs whole engine frames against a backend that records what it is told to draw, then compares
 * the recording with the scene: which cameras draw, in what order, into which target and with
 * which renderers. Tests build cameras, primitives, lights and particle systems as scene objects,
 * call engine.Tick() where drawing is needed, and read the recorder's calls and passes. Both lists
 * pile up over frames, so a test that ticks twice either counts the total or clears the passes in
 * between. The last test swaps the recorder for the null renderer and checks its image and
 * counters instead.
 */
#include "RenderTestSupport.h"

#include "engine/debug/Log.h"
#include "engine/render/Light.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/ObjectLifetime.h"

namespace render_test {
namespace {

class RenderSystemTest : public RenderFixture {
protected:
    std::shared_ptr<RecordingRenderer> backend = std::make_shared<RecordingRenderer>();
    void SetUp() override { rendering.SetRenderer(backend); }

    static Camera& MakeOverlay(const std::string& name) {
        Camera& camera = MakeCamera(name);
        camera.SetRenderType(CameraRenderType::Overlay);
        return camera;
    }
};

TEST_F(RenderSystemTest, DrawsEachEnabledCameraOncePerFrameInDepthOrder) {
    // Created out of depth order, so creation order alone cannot give the expected list. The two
    // cameras at depth 0 show that a tie keeps the order of creation.
    MakeCamera("front", 3.0f);
    MakeCamera("back", -1.0f);
    MakeCamera("middle", 0.0f);
    MakeCamera("middle-later", 0.0f);
    MakeCamera("disabled", 1.0f).SetEnabled(false);
    // The camera itself stays enabled here; an inactive game object is enough to keep it out.
    MakeCamera("inactive", 2.0f).gameObject().SetActive(false);

    engine.Tick();
    EXPECT_EQ(backend->calls,
              (std::vector<std::string>{"begin", "back", "middle", "middle-later", "front", "end"}));
    engine.Tick();
    // The recorder is not cleared between the ticks: four drawn cameras in each of two frames make
    // 8 passes.
    EXPECT_EQ(backend->passes.size(), 8u);
    EXPECT_EQ(rendering.framesRendered(), 2);
}

TEST_F(RenderSystemTest, StackedOverlaysFollowTheirBaseIntoItsTargetWithoutClearingIt) {
    auto texture = RenderTexture::Create(64, 32);
    Camera& main = MakeCamera("main", 0.0f);
    main.SetTargetTexture(texture);
    Camera& ui = MakeOverlay("ui");
    Camera& hud = MakeOverlay("hud");
    MakeOverlay("loose");  // on no stack: never drawn by itself
    Camera& other = MakeCamera("other", 1.0f);
    main.AddToStack(ui);
    main.AddToStack(hud);
    // A disabled overlay keeps its place on the stack but is skipped, so only ui follows main.
    hud.SetEnabled(false);

    engine.Tick();
    EXPECT_EQ(backend->Cameras(), (std::vector<std::string>{"main", "ui", "other"}));
    const Pass& overlay = backend->passes[1];
    EXPECT_EQ(overlay.base, "main");
    EXPECT_EQ(overlay.stackIndex, 0);
    EXPECT_EQ(overlay.target, texture.get());
    // The overlay clears depth only, so the colours its base has just drawn into the shared target
    // remain.
    EXPECT_EQ(overlay.clearFlags, CameraClearFlags::Depth);
    // -1 marks a base camera's own pass; stack positions count from 0.
    EXPECT_EQ(backend->passes[0].stackIndex, -1);

    // Enabled again so that only the disabled base can be what keeps hud from being drawn.
    hud.SetEnabled(true);
    main.SetEnabled(false);  // its stack goes with it
    // Cameras() lists every pass recorded so far, so the first frame's passes have to go before
    // the next comparison.
    backend->passes.clear();
    engine.Tick();
    EXPECT_EQ(backend->Cameras(), (std::vector<std::string>{"other"}));
    EXPECT_EQ(rendering.DrawOrder(), (std::vector<Camera*>{&other}));
}

TEST_F(RenderSystemTest, ACameraSeesTheEnabledRenderersOnItsLayers) {
    Camera& all = MakeCamera("all");
    Camera& noFive = MakeCamera("no-five", 1.0f);
    // Clears bit 5 (0x20) and leaves the others set, so this camera misses the ball on layer 5 but
    // still sees the cube.
    noFive.SetCullingMask(Camera::kEverything & ~(1u << 5));
    CreatePrimitive(PrimitiveType::Cube, "cube");
    CreatePrimitive(PrimitiveType::Sphere, "ball")->SetLayer(5);
    CreatePrimitive(PrimitiveType::Plane, "hidden")->GetComponent<MeshRenderer>()->SetEnabled(false);
    GameObject* gone = CreatePrimitive(PrimitiveType::Capsule, "gone");
    Destroy(gone);  // drawn no more from the moment it is marked

    engine.Tick();
    ASSERT_EQ(backend->passes.size(), 2u);
    EXPECT_EQ(backend->passes[0].renderers, (std::vector<std::string>{"cube", "ball"}));
    EXPECT_EQ(backend->passes[1].renderers, (std::vector<std::string>{"cube"}));
    // The mask of this camera was never set, so this checks the default one.
    EXPECT_TRUE(all.RendersLayer(31));
    EXPECT_FALSE(noFive.RendersLayer(5));
    EXPECT_EQ(rendering.MeshRenderers().size(), 2u);  // the disabled one and the destroyed one left the list
}

TEST_F(RenderSystemTest, LightsAndParticleSystemsAreListedWhileEnabled) {
    GameObject* sun = GameObject::Create("sun");
    Light& light = sun->AddComponent<Light>();
    GameObject* fx = GameObject::Create("fx");
    fx->AddComponent<ParticleSystem>();
    // No frame has run yet: adding the component is enough to put it on the list.
    EXPECT_EQ(rendering.Lights().size(), 1u);
    EXPECT_EQ(rendering.ParticleSystems().size(), 1u);
    // The two ways off a list, one each: the component is disabled, or its whole game object is
    // made inactive. Both take effect without a tick.
    light.SetEnabled(false);
    fx->SetActive(false);
    EXPECT_TRUE(rendering.Lights().empty());
    EXPECT_TRUE(rendering.ParticleSystems().empty());
}

TEST_F(RenderSystemTest, ACameraThatFailsIsLoggedAndTheOthersAreStillDrawn) {
    LogCapture log;
    MakeCamera("first", 0.0f);
    MakeCamera("second", 1.0f);
    backend->failOn = "first";
    engine.Tick();
    // The recorder notes a camera before it throws, so "first" is in the list although its pass
    // failed. EndFrame is still called after the failure.
    EXPECT_EQ(backend->calls, (std::vector<std::string>{"begin", "first", "second", "end"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "rendering camera 'first'"));
}

TEST_F(RenderSystemTest, TheNullRendererKeepsRenderTexturesAsImagesOfTheClearColour) {
    rendering.SetRenderer(nullptr);  // back to the null renderer
    auto texture = RenderTexture::Create(4, 2);
    Camera& camera = MakeCamera("mask");
    camera.SetTargetTexture(texture);
    camera.SetBackgroundColor({1, 0, 0, 1});
    MakeCamera("screen", 1.0f);

    // 4 x 2 pixels of four bytes each make the 32 zero bytes.
    EXPECT_EQ(rendering.ReadPixels(texture.get()), std::vector<std::uint8_t>(32, 0));  // nothing drawn yet
    engine.Tick();
    std::vector<std::uint8_t> pixels = rendering.ReadPixels(texture.get());
    ASSERT_EQ(pixels.size(), 32u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(texture->GetPixel(x, y), (Color32{255, 0, 0, 255}));
    EXPECT_TRUE(rendering.ReadPixels(nullptr).empty());  // no screen image headless
    EXPECT_EQ(rendering.nullRenderer().FramesRendered(), 1);
    // One pass for the texture camera and one for the screen camera, which counts although it
    // leaves no image to read.
    EXPECT_EQ(rendering.nullRenderer().CameraPasses(), 2);

    // Told not to visit cameras, the null renderer still counts frames but no camera runs
    // and the image stays as it was.
    rendering.nullRenderer().SetVisitsCameras(false);
    // Green would show if the clear still ran; the pixel staying red below proves that the second
    // frame did not touch the texture.
    camera.SetBackgroundColor({0, 1, 0, 1});
    engine.Tick();
    EXPECT_EQ(rendering.nullRenderer().FramesRendered(), 2);
    EXPECT_EQ(rendering.nullRenderer().CameraPasses(), 2);
    EXPECT_EQ(texture->GetPixel(0, 0), (Color32{255, 0, 0, 255}));
}

}  // namespace
}  // namespace render_test
