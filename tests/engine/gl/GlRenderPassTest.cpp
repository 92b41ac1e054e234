// Render passes through the OpenGL backend: blits from the screen and from render
// textures, blit shaders with extra material textures, and the camera's drawing picking
// up where it was after a pass drew elsewhere.
#include "GlTestWorld.h"
#include "ScriptedPasses.h"

#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace gl_test {
namespace {

using GlRenderPassTest = GlWorld;

Rgba PixelOf(RenderTexture& texture, int x, int y) {
    const Color32 c = texture.GetPixel(x, y);
    return {c.r, c.g, c.b, c.a};
}

TEST_F(GlRenderPassTest, APassAfterOpaquesCopiesTheScreenAndTransparentsStillDrawAfterIt) {
    Camera& camera = MakeCamera({0, 0, 0}, Color{0, 0, 0, 1});
    MeshRenderer& opaque = MakeShape(PrimitiveType::Cube, {0, 0, 5}, Color{1, 0, 0, 1});
    opaque.material()->SetShader("Unlit/Color");
    MeshRenderer& glass = MakeShape(PrimitiveType::Quad, {-1, 0, 4}, Color{0, 0, 1, 0.5f});
    glass.material()->SetShader("Unlit/Color");

    auto copy = RenderTexture::Create(54, 96);
    auto feature = std::make_shared<OnePassFeature>();
    feature->pass.renderPassEvent = RenderPassEvent::AfterRenderingOpaques;
    feature->pass.body = [&](CommandBuffer& cmd) {
        cmd.BeginSample("copy screen");
        cmd.Blit(BuiltinRenderTextureType::CameraTarget, copy);
        cmd.EndSample("copy screen");
    };
    auto pipeline = std::make_shared<ScriptableRenderer>();
    pipeline->AddRendererFeature(feature);
    camera.SetScriptableRenderer(pipeline);

    DrawFrame();
    renderer->ReadPixels(copy.get());

    EXPECT_EQ(renderer->lastFrameStats().blits, 1);
    EXPECT_TRUE(Near(PixelOf(*copy, 27, 48), 255, 0, 0)) << PixelOf(*copy, 27, 48);
    // The copy was taken before transparent meshes; the screen has them.
    EXPECT_TRUE(Near(PixelOf(*copy, 10, 48), 0, 0, 0)) << PixelOf(*copy, 10, 48);
    EXPECT_TRUE(Near(At(104, 480), 0, 0, 128, 3)) << At(104, 480);
    EXPECT_TRUE(Near(Centre(), 255, 0, 0)) << Centre();
    engine->Tick();
    const auto sections = renderer->lastFrameSections();
    EXPECT_EQ(std::vector<std::string>(sections.begin(), sections.end()), std::vector<std::string>{"copy screen"});
}

TEST_F(GlRenderPassTest, BlitShadersReadTheSourceAndTheMaterialsTextures) {
    renderer->RegisterBlitShader("Test/Max", kMaxBlitFragment);
    Camera& camera = MakeCamera({0, 0, 0}, Color{0, 0.6f, 0, 1});
    camera.SetTargetTexture(RenderTexture::Create(8, 8));
    auto previous = RenderTexture::Create(8, 8);
    previous->Fill({0, 0, 255, 255});  // starts from its CPU image on the GPU
    auto merged = RenderTexture::Create(8, 8);
    auto material = std::make_shared<Material>("max");
    material->SetShader("Test/Max");
    material->SetTexture("_PrevTex", previous);
    auto feature = std::make_shared<OnePassFeature>();
    feature->pass.renderPassEvent = RenderPassEvent::AfterRendering;
    feature->pass.body = [&](CommandBuffer& cmd) { cmd.Blit(BuiltinRenderTextureType::CameraTarget, merged, material); };
    auto pipeline = std::make_shared<ScriptableRenderer>();
    pipeline->AddRendererFeature(feature);
    camera.SetScriptableRenderer(pipeline);

    engine->Tick();
    EXPECT_EQ(renderer->lastFrameStats().blits, 1);
    renderer->ReadPixels(merged.get());
    EXPECT_TRUE(Near(PixelOf(*merged, 4, 4), 0, 153, 255)) << PixelOf(*merged, 4, 4);

    // A blit shader that is nowhere to be found copies plainly.
    material->SetShader("Test/Missing");
    engine->Tick();
    renderer->ReadPixels(merged.get());
    EXPECT_TRUE(Near(PixelOf(*merged, 4, 4), 0, 153, 0)) << PixelOf(*merged, 4, 4);
}

TEST_F(GlRenderPassTest, ACanvasOfACameraThatDrewNothingIsStillDrawnOverTheScreen) {
    MakeCamera({0, 0, 0}, Color{0, 0, 0, 1});
    GameObject* uiCameraObject = GameObject::Create("UiCamera");
    Camera& uiCamera = uiCameraObject->AddComponent<Camera>();
    uiCamera.SetClearFlags(CameraClearFlags::Depth);
    uiCamera.SetCullingMask(0);
    GameObject* canvasObject = RectTransform::CreateObject("Canvas");
    canvasObject->AddComponent<CanvasScaler>();
    Canvas& canvas = canvasObject->AddComponent<Canvas>();
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&uiCamera);
    GameObject* imageObject = RectTransform::CreateObject("Image", &canvasObject->transform());
    RectTransform::Of(*imageObject)->SetSizeDelta({400, 400});
    imageObject->AddComponent<Image>().SetColor(Color{0, 1, 0, 1});

    DrawFrame();  // drawn by its camera, a base camera
    EXPECT_TRUE(Near(Centre(), 0, 255, 0)) << Centre();
    // An overlay on no stack draws nothing; its canvas falls back to the overlay pass.
    uiCamera.SetRenderType(CameraRenderType::Overlay);
    DrawFrame();
    EXPECT_TRUE(Near(Centre(), 0, 255, 0)) << Centre();
}

}  // namespace
}  // namespace gl_test
