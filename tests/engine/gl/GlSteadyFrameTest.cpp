// A drawn frame in the window makes no heap allocation once the scene is steady: shadows,
// lit, blended and custom-shaded meshes, particles, a render pass blitting through a
// material, and a canvas with an image and a text.
#include "GlTestWorld.h"
#include "ScriptedPasses.h"

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/alloc/AllocationCounter.h"

namespace gl_test {
namespace {

using GlSteadyFrameTest = GlWorld;

// At 60 particles a second living 0.5 seconds each, the system settles at about 30 alive, with
// births and deaths continuing while allocations are counted.
void MakeParticles() {
    GameObject* go = GameObject::Create("Sparks");
    go->transform().SetPosition({1, 1, 4});
    ParticleSystem& sparks = go->AddComponent<ParticleSystem>();
    sparks.main().startLifetime = 0.5f;
    sparks.main().startSize = 0.2f;
    sparks.emission().rateOverTime = 60.0f;
    sparks.Play();
}

// An image with a text label nested inside it, so that both kinds of canvas drawing are part of
// the measured frame.
void MakeCanvas() {
    GameObject* canvas = RectTransform::CreateObject("Canvas");
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>();
    GameObject* panel = RectTransform::CreateObject("Panel", &canvas->transform());
    RectTransform::Of(*panel)->SetSizeDelta({600, 200});
    panel->AddComponent<Image>().SetColor(Color{0.1f, 0.1f, 0.4f, 0.8f});
    GameObject* label = RectTransform::CreateObject("Label", &panel->transform());
    RectTransform::Of(*label)->SetSizeDelta({560, 160});
    label->AddComponent<Text>("Level 12 - keep the candy spinning");
}

// Builds one scene that uses many drawing paths together, runs it until its storage stops growing,
// then requires sixty further ticks to make no heap allocation.
TEST_F(GlSteadyFrameTest, ASteadySceneDrawsWithoutAllocating) {
    // The shader mixes vec4, float, int and sampler uniforms. Strength is set on the material
    // while tint and bands are globals, so both lookups run in each frame.
    renderer->RegisterShader("Test/Banded", kPlainMeshVertex,
                             R"(#version 330 core
uniform vec4 TestTint;
uniform float TestStrength;
uniform int TestBands;
uniform sampler2D TestMask;
out vec4 fragColor;
void main() { fragColor = TestTint * TestStrength * float(TestBands) * texture(TestMask, vec2(0.5)); }
)");
    renderer->RegisterBlitShader("Test/Keep", kMaxBlitFragment);
    Camera& camera = MakeCamera({0, 3, -4}, Color{0.1f, 0.1f, 0.1f, 1});
    camera.transform().SetRotation(EulerDegrees(30, 0, 0));
    MakeSun({50, 30, 0}).SetShadows(LightShadows::Soft);
    MakeShape(PrimitiveType::Plane, {0, 0, 2}, Color{0.9f, 0.9f, 0.9f, 1});
    MakeShape(PrimitiveType::Cube, {-1, 0.5f, 2}, Color{1, 0, 0, 1});
    MakeShape(PrimitiveType::Sphere, {1, 0.5f, 2}, Color{0, 0, 1, 0.5f});  // blended
    MeshRenderer& banded = MakeShape(PrimitiveType::Cube, {0, 0.5f, 3}, Color{1, 1, 1, 1});
    banded.material()->SetShader("Test/Banded");
    banded.material()->SetFloat("TestStrength", 0.5f);
    Shader::SetGlobalVector("TestTint", {0, 1, 0, 1});
    Shader::SetGlobalInt("TestBands", 2);
    MakeParticles();
    MakeCanvas();

    // Each frame the camera's image is merged into a texture through a blit shader.
    auto previous = RenderTexture::Create(54, 96);
    auto merged = RenderTexture::Create(54, 96);
    auto merge = std::make_shared<Material>("merge");
    merge->SetShader("Test/Keep");
    merge->SetTexture("_PrevTex", previous);
    auto feature = std::make_shared<OnePassFeature>();
    feature->pass.renderPassEvent = RenderPassEvent::AfterRenderingTransparents;
    // Captures the textures and the material by reference; they are locals of the test and stay
    // alive through its last tick.
    feature->pass.body = [&](CommandBuffer& cmd) {
        cmd.BeginSample("merge the camera image into the mask");
        cmd.Blit(BuiltinRenderTextureType::CameraTarget, merged, merge);
        // Feeds the result back as the "_PrevTex" input of the next frame's merge. It has to
        // follow the first blit, or it would copy the preceding frame's result.
        cmd.Blit(merged, previous);
        cmd.EndSample("merge the camera image into the mask");
    };
    auto pipeline = std::make_shared<ScriptableRenderer>();
    pipeline->AddRendererFeature(feature);
    camera.SetScriptableRenderer(pipeline);

    // Warm-up: programs, meshes, glyphs and every kept list reach their size.
    for (int i = 0; i < 30; ++i) engine->Tick();
    const gl::GlFrameStats warm = renderer->lastFrameStats();
    // These checks keep the result from being empty: particles, canvas batches and both blits must
    // really be drawn, or a frame without allocations would prove little.
    ASSERT_GT(warm.particles, 0);
    ASSERT_GT(warm.uiBatches, 0);
    ASSERT_EQ(warm.blits, 2);

    // Created after the warm-up and its checks, so what they allocate is not counted.
    varno::test::AllocationCounter counter;
    for (int i = 0; i < 60; ++i) engine->Tick();
    EXPECT_EQ(counter.Count(), 0u) << counter.Stacks();
    // The same number of draw calls as in the warm frame shows that the scene was still being
    // drawn in full at the end.
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, warm.drawCalls);
}

}  // namespace
}  // namespace gl_test
