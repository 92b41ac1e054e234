// The ditch mask through the OpenGL renderer: the candy moving under the ditch camera
// leaves a trail in the mask that stays, and the fillings' shader carves that trail.
#include "tests/engine/gl/GlTestWorld.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/render/DitchCamera.h"
#include "game/render/DitchCameraObject.h"
#include "game/render/DitchMergeMaskPassFeature.h"

#include "engine/render/ScriptableRenderer.h"

#include <cmath>

namespace gl_test {
namespace {

constexpr int kCandyLayer = 8;

class DitchMaskGlTest : public GlWorld {
protected:
    // The mask's pixel under a world point (see DitchCamera.h for the orientation).
    static Color32 MaskAt(RenderTexture& mask, float x, float z) {
        const Vector4 space = Shader::GetGlobalVector(zaffle::kDitchWorldSpaceProperty);
        const float u = 1.0f - (x - space.x) / space.z;
        const float v = (z - space.y) / space.w;
        const int px = std::clamp(static_cast<int>(u * mask.width()), 0, mask.width() - 1);
        const int py = std::clamp(static_cast<int>(v * mask.height()), 0, mask.height() - 1);
        return mask.GetPixel(px, py);
    }

    // A 10 x 10 filling at the origin under the sun, seen from straight above.
    static void LitFillingFromAbove() {
        MakeSun({60.0f, 0.0f, 0.0f});
        Camera& camera = MakeCamera({0.0f, 20.0f, 0.0f}, Color{0, 0, 0, 1});
        camera.transform().LookAt({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        MeshRenderer& filling = MakeShape(PrimitiveType::Cube, {0.0f, -0.2f, 0.0f}, Color{1.0f, 0.9f, 0.7f, 1});
        filling.transform().SetLocalScale({10.0f, 0.4f, 10.0f});
        filling.material()->SetShader("Filling");
    }
};

TEST_F(DitchMaskGlTest, TheCandysPathStaysInTheMaskAndNothingElseIsSet) {
    GameObject* platform = CreatePrimitive(PrimitiveType::Cube, "Platform");
    platform->transform().SetPosition({0.0f, -0.2f, 0.0f});
    platform->transform().SetLocalScale({10.0f, 0.4f, 40.0f});
    zaffle::DitchCamera& ditch = zaffle::CreateDitchCamera(nullptr, 1u << kCandyLayer);
    ditch.AddTargets({platform});
    ditch.CalculateCameraParameters();

    MeshRenderer& candy = MakeShape(PrimitiveType::Sphere, {2.0f, 0.0f, -15.0f}, Color{1, 0.8f, 0.9f, 1});
    candy.gameObject().SetLayer(kCandyLayer);
    const float path[] = {-15.0f, -5.0f, 5.0f};
    for (float z : path) {
        candy.transform().SetPosition({2.0f, 0.0f, z});
        engine->Tick();
    }
    auto mask = std::dynamic_pointer_cast<RenderTexture>(Shader::GetGlobalTexture(zaffle::kDitchMaskProperty));
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->width(), 256);
    EXPECT_EQ(mask->height(), 1024);
    renderer->ReadPixels(mask.get());

    for (float z : path) EXPECT_GT(MaskAt(*mask, 2.0f, z).a, 200) << "at z = " << z;
    EXPECT_EQ(MaskAt(*mask, 2.0f, 15.0f).a, 0) << "not reached yet";
    EXPECT_EQ(MaskAt(*mask, -3.0f, -5.0f).a, 0) << "never there";
    EXPECT_EQ(MaskAt(*mask, 2.0f, 0.0f).a, 0) << "between two frames' positions";
    // The camera's own image shows only where the candy is now.
    renderer->ReadPixels(ditch.m_camera->targetTexture());
    EXPECT_EQ(MaskAt(*ditch.m_camera->targetTexture(), 2.0f, -15.0f).a, 0);
    EXPECT_GT(MaskAt(*ditch.m_camera->targetTexture(), 2.0f, 5.0f).a, 200);
}

TEST_F(DitchMaskGlTest, TheFillingShaderDarkensItsColourWhereTheMaskIsSet) {
    LitFillingFromAbove();

    DrawFrame();
    const int plainLeft = Luma(At(210, 480)), plainRight = Luma(At(330, 480));

    // A mask whose first half (u < 0.5: world x > 0) is set.
    auto mask = RenderTexture::Create(64, 64);
    std::vector<std::uint8_t>& pixels = mask->WritablePixels();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 32; ++x) pixels[(static_cast<std::size_t>(y) * 64 + x) * 4 + 3] = 255;
    Shader::SetGlobalTexture(zaffle::kDitchMaskProperty, mask);
    Shader::SetGlobalVector(zaffle::kDitchWorldSpaceProperty, {-5.0f, -5.0f, 10.0f, 10.0f});
    DrawFrame();
    const int left = Luma(At(210, 480)), right = Luma(At(330, 480));

    EXPECT_GT(plainLeft, 60);
    EXPECT_NEAR(plainLeft, plainRight, 3);
    EXPECT_NEAR(left, plainLeft, 3);
    EXPECT_LT(right, plainRight - 30) << "the trail (x > 0) is carved darker";
}

// A mask is coarse (a texel of it covers many screen pixels, the more so in a bigger
// window): read as it is, its texels would show as steps along the trail. The edge must run
// as a smooth line: from one screen row to the next it moves a pixel or two, never a texel.
TEST_F(DitchMaskGlTest, TheTrailsEdgeRunsSmoothlyAcrossTheMasksCoarseTexels) {
    LitFillingFromAbove();
    // Sixteen texels over ten units (26 screen pixels each), set on one side of a diagonal.
    constexpr int kTexels = 16;
    auto mask = RenderTexture::Create(kTexels, kTexels);
    std::vector<std::uint8_t>& pixels = mask->WritablePixels();
    for (int y = 0; y < kTexels; ++y)
        for (int x = 0; x < kTexels; ++x)
            if (x < y) pixels[(static_cast<std::size_t>(y) * kTexels + x) * 4 + 3] = 255;
    Shader::SetGlobalTexture(zaffle::kDitchMaskProperty, mask);
    Shader::SetGlobalVector(zaffle::kDitchWorldSpaceProperty, {-5.0f, -5.0f, 10.0f, 10.0f});
    DrawFrame();

    // The edge in each row: where the luma crosses half-way between the row's extremes.
    std::vector<int> edges;
    for (int y = 340; y < 620; ++y) {
        int lo = 255, hi = 0;
        for (int x = 90; x < 450; ++x) lo = std::min(lo, Luma(At(x, y))), hi = std::max(hi, Luma(At(x, y)));
        if (hi - lo < 20) continue;
        const int half = (lo + hi) / 2;
        const bool darkFirst = Luma(At(90, y)) < half;
        for (int x = 91; x < 450; ++x)
            if ((Luma(At(x, y)) < half) != darkFirst) {
                edges.push_back(x);
                break;
            }
    }
    ASSERT_GT(edges.size(), 200u) << "the diagonal crosses the rows";
    int steepest = 0;
    for (std::size_t i = 1; i < edges.size(); ++i) steepest = std::max(steepest, std::abs(edges[i] - edges[i - 1]));
    EXPECT_LE(steepest, 4) << "the edge steps by a texel somewhere";
}

}  // namespace
}  // namespace gl_test
