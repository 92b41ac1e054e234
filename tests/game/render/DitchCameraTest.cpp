// The ditch camera's set-up over the track's platforms and the merge pass that keeps the
// mask of everything it has seen.
#include "RenderExtrasWorld.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/render/DitchCamera.h"
#include "game/render/DitchCameraObject.h"
#include "game/render/DitchMergeMaskPassFeature.h"

#include "engine/render/ScriptableRenderer.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace render_extras_test {
namespace {

using zaffle::DitchCamera;

// A platform's box and the texture size expected for it. The longer ground side gets 1024 pixels
// and the other is scaled to match: a 3 x 7 box gives 3 / 7 * 1024 = 438.9, rounded to 439.
struct BoxCase {
    Vector3 size;
    Vector3 centre;
    int width, height;
};

class DitchCameraFit : public RenderExtrasWorld, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(DitchCameraFit, TextureCoversTheGroundRectangleWithTheLongerSideAt1024) {
    const BoxCase c = GetParam();
    // The second argument is a layer mask with only layer 8 set.
    DitchCamera& ditch = zaffle::CreateDitchCamera(nullptr, 1u << 8);
    Camera& camera = *ditch.m_camera;
    EXPECT_FALSE(camera.enabled()) << "no texture yet: the camera must not draw to the screen";
    // Adding only collects the targets; the texture, the camera pose and the shader values come
    // from the calculation that follows.
    ditch.AddTargets({Platform(c.size, c.centre)});
    ditch.CalculateCameraParameters();

    ASSERT_NE(camera.targetTexture(), nullptr);
    EXPECT_EQ(camera.targetTexture()->width(), c.width);
    EXPECT_EQ(camera.targetTexture()->height(), c.height);
    EXPECT_EQ(camera.targetTexture()->depthBits(), 4);
    EXPECT_TRUE(camera.enabled());

    // The expected box always has its top at y = 0. For size {3, 0.4, 7} at {-2, 0, 3} it runs
    // from (-3.5, -0.4, -0.5) to (-0.5, 0, 6.5).
    const Vector3 min(c.centre.x - c.size.x / 2, -c.size.y, c.centre.z - c.size.z / 2);
    const Vector3 max(c.centre.x + c.size.x / 2, 0.0f, c.centre.z + c.size.z / 2);
    EXPECT_EQ(ditch.LastTargetBounds(), Bounds::MinMax(min, max));
    const Vector4 space = Shader::GetGlobalVector(zaffle::kDitchWorldSpaceProperty);
    // Packs the ground rectangle as its lowest x and z, then its size along x and z. The 40 x 10
    // box centred at x = 5 gives (-15, -5, 40, 10). Shaders use it to turn a world position into a
    // mask position.
    EXPECT_EQ(space, Vector4(min.x, min.z, c.size.x, c.size.z));
    // The calculation leaves no mask published; the merge pass supplies one when a frame is drawn.
    EXPECT_EQ(Shader::GetGlobalTexture(zaffle::kDitchMaskProperty), nullptr);

    // Below the box by the near distance, looking up, world forward as the image's up.
    EXPECT_FLOAT_EQ(camera.nearClipPlane(), 1.0f);
    // The far plane stays at 2 for boxes of both heights, so the view reaches one unit above the
    // box's bottom: exactly the top of a box 1 high, and past the top of one 0.4 high.
    EXPECT_FLOAT_EQ(camera.farClipPlane(), 2.0f);
    const Vector3 at = camera.transform().position();
    // A box 0.4 high has its bottom at -0.4, which puts the camera at y = -1.4.
    EXPECT_NEAR(at.y, min.y - 1.0f, 1e-4f);
    EXPECT_NEAR(at.x, c.centre.x, 1e-4f);
    EXPECT_NEAR(at.z, c.centre.z, 1e-4f);
    EXPECT_NEAR(camera.transform().forward().y, 1.0f, 1e-5f);
    EXPECT_NEAR(camera.transform().up().z, 1.0f, 1e-5f);

    // The box fills the view: its corners land on the viewport's edges, u running towards -x.
    const Vector3 a = camera.WorldToViewportPoint(min), b = camera.WorldToViewportPoint(max);
    // Seen from below with +z as up, +x lies to the left, so the lowest corner has u = 1 and the
    // highest u = 0. Anything that samples the mask must flip x in the same way.
    EXPECT_NEAR(a.x, 1.0f, 0.01f);
    EXPECT_NEAR(b.x, 0.0f, 0.01f);
    EXPECT_NEAR(a.y, 0.0f, 0.01f);
    EXPECT_NEAR(b.y, 1.0f, 0.01f);
}

// A long box, a wide one off centre, a square one, and one whose shorter side doesn't come out as
// a whole number of pixels.
INSTANTIATE_TEST_SUITE_P(Boxes, DitchCameraFit,
                         ::testing::Values(BoxCase{{10, 1, 40}, {0, 0, 20}, 256, 1024},
                                           BoxCase{{40, 1, 10}, {5, 0, 0}, 1024, 256},
                                           BoxCase{{6, 0.4f, 6}, {0, 0, 0}, 1024, 1024},
                                           BoxCase{{3, 0.4f, 7}, {-2, 0, 3}, 439, 1024}));

TEST_F(RenderExtrasWorld, ASecondSetUpWithoutNewTargetsChangesNothingAndTargetsAreKeptOnce) {
    DitchCamera& ditch = zaffle::CreateDitchCamera(nullptr, 1u << 8);
    GameObject* first = Platform({4, 0.4f, 10});
    // Repeats are dropped both within one call and across calls, so the list ends with one entry.
    ditch.AddTargets({first, first});
    ditch.AddTargets({first});
    EXPECT_EQ(ditch.m_targetObjectsList.size(), 1u);
    ditch.CalculateCameraParameters();
    RenderTexture* texture = ditch.m_camera->targetTexture();
    // A marker texture: if the next calculation did its work again, it would clear this property.
    Shader::SetGlobalTexture(zaffle::kDitchMaskProperty, RenderTexture::Create(1, 1));

    ditch.CalculateCameraParameters();
    EXPECT_EQ(ditch.m_camera->targetTexture(), texture);
    EXPECT_NE(Shader::GetGlobalTexture(zaffle::kDitchMaskProperty), nullptr);

    // New targets always recompute, even when the box comes out the same.
    ditch.AddTargets({first});
    // Adding resets the stored bounds even when the object is already in the list, and that reset
    // is what makes the next calculation run in full.
    EXPECT_EQ(ditch.LastTargetBounds(), Bounds());
    ditch.CalculateCameraParameters();
    EXPECT_NE(ditch.m_camera->targetTexture(), texture);
    EXPECT_EQ(Shader::GetGlobalTexture(zaffle::kDitchMaskProperty), nullptr);

    // With the second platform the ground box becomes 4 x 20, so the width is 4 / 20 * 1024 =
    // 204.8, rounded to 205.
    GameObject* second = Platform({4, 0.4f, 10}, {0, 0, 10});
    ditch.AddTargets({second, first});
    ditch.CalculateCameraParameters();
    EXPECT_EQ(ditch.m_targetObjectsList.size(), 2u);
    EXPECT_EQ(ditch.m_camera->targetTexture()->width(), 205);  // 4 x 20
    EXPECT_EQ(ditch.m_camera->targetTexture()->height(), 1024);
}

TEST_F(RenderExtrasWorld, WithoutTargetsOrWithoutSizeNoTextureIsMade) {
    DitchCamera& ditch = zaffle::CreateDitchCamera(nullptr, 1u << 8);
    ditch.CalculateCameraParameters();
    EXPECT_EQ(ditch.m_camera->targetTexture(), nullptr);
    // Negative extents mark "no targets at all", which differs from the zero-sized box of a target
    // that draws nothing.
    EXPECT_LT(ditch.LastTargetBounds().extents.x, 0.0f);
    EXPECT_FALSE(ditch.m_camera->enabled());

    // An object that draws nothing is a point: no ground rectangle.
    ditch.AddTargets({GameObject::Create("empty")});
    ditch.CalculateCameraParameters();
    EXPECT_EQ(ditch.m_camera->targetTexture(), nullptr);
}

// Adds a ditch camera already fitted to a 4 x 16 platform, and the merge pass taken from that
// camera's renderer.
class MergeMaskWorld : public RenderExtrasWorld {
protected:
    DitchCamera* ditch = nullptr;
    zaffle::DitchMergeMaskPass* pass = nullptr;

    void SetUp() override {
        // The base world has to exist before a camera or a platform can be created in it.
        RenderExtrasWorld::SetUp();
        ditch = &zaffle::CreateDitchCamera(nullptr, 1u << 8);
        ditch->AddTargets({Platform({4, 0.4f, 16})});
        ditch->CalculateCameraParameters();
        auto& features = ditch->m_camera->scriptableRenderer()->rendererFeatures();
        ASSERT_EQ(features.size(), 1u);
        auto* feature = dynamic_cast<zaffle::DitchMergeMaskPassFeature*>(features[0].get());
        ASSERT_NE(feature, nullptr);
        // The feature owns the pass; this pointer is borrowed and lasts only as long as the
        // camera's renderer keeps the feature.
        pass = feature->pass();
    }

    // What the ditch camera sees this frame (the backend draws the clear colour).
    void See(const Color& color) {
        ditch->m_camera->SetBackgroundColor(color);
        engine.Tick();
    }
};

TEST_F(MergeMaskWorld, TheMaskKeepsTheMaximumOfEveryImageAndIsPublished) {
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->renderPassEvent, RenderPassEvent::AfterRenderingTransparents);
    EXPECT_EQ(pass->material->shader(), "DitchMerge");
    See({0.4f, 0.0f, 0.0f, 0.0f});
    // Holding a shared pointer keeps this texture alive, so the later comparison can't be fooled
    // by a new texture at the same address.
    std::shared_ptr<RenderTexture> mask = pass->m_prevRenderTexture;
    ASSERT_NE(mask, nullptr);
    // The mask has the camera texture's size: 4 / 16 * 1024 = 256 wide.
    EXPECT_EQ(mask->width(), 256);
    EXPECT_EQ(mask->height(), 1024);
    EXPECT_EQ(Shader::GetGlobalTexture(zaffle::kDitchMaskProperty), mask);
    EXPECT_EQ(pass->material->GetTexture("_PrevTex"), mask);
    See({0.0f, 0.0f, 1.0f, 1.0f});
    // Dimmer than the first image in red and empty elsewhere, so it must change nothing.
    See({0.2f, 0.0f, 0.0f, 0.0f});

    EXPECT_EQ(pass->m_prevRenderTexture, mask);
    // Each channel keeps its highest value over the three images: red max(0.4, 0, 0.2) = 0.4, or
    // 102 of 255; green 0; blue and alpha 1, or 255.
    EXPECT_EQ(mask->GetPixel(100, 500), (Color32{102, 0, 255, 255}));
    // Each frame takes two copies: camera image and old mask are merged into a temporary buffer,
    // which is then copied back to the mask. The detour is needed because the material reads the
    // old mask while drawing. Three frames give six entries.
    EXPECT_THAT(backend->sections, ::testing::ElementsAre(
                                       "cameraBuffer, temporaryBuffer, material", "temporaryBuffer, m_prevRenderTexture",
                                       "cameraBuffer, temporaryBuffer, material", "temporaryBuffer, m_prevRenderTexture",
                                       "cameraBuffer, temporaryBuffer, material", "temporaryBuffer, m_prevRenderTexture"));
}

TEST_F(MergeMaskWorld, ANewRoadStartsANewEmptyMaskAndAScreenCameraHasNone) {
    // Fills the old mask to its maximum, so that any value carried over to the new one would show.
    See({1.0f, 1.0f, 1.0f, 1.0f});
    std::shared_ptr<RenderTexture> first = pass->m_prevRenderTexture;

    ditch->AddTargets({Platform({10, 0.4f, 4}, {0, 0, 30})});
    ditch->CalculateCameraParameters();
    EXPECT_EQ(Shader::GetGlobalTexture(zaffle::kDitchMaskProperty), nullptr);
    // An all-zero image adds nothing, so a non-zero pixel could only come from the old mask.
    See({0.0f, 0.0f, 0.0f, 0.0f});
    ASSERT_NE(pass->m_prevRenderTexture, first);
    EXPECT_EQ(Shader::GetGlobalTexture(zaffle::kDitchMaskProperty), pass->m_prevRenderTexture);
    EXPECT_EQ(pass->m_prevRenderTexture->width(), ditch->m_camera->targetTexture()->width());
    EXPECT_EQ(pass->m_prevRenderTexture->GetPixel(3, 3), (Color32{}));

    // Without a target texture the camera draws to the screen, and the pass must drop its mask at
    // the next frame.
    ditch->m_camera->SetTargetTexture(nullptr);
    engine.Tick();
    EXPECT_EQ(pass->m_prevRenderTexture, nullptr);
}

// Uses try and catch because the message is checked too: it has to be exactly the argument's name,
// "cmd".
TEST_F(MergeMaskWorld, CleanUpWithoutACommandBufferIsAnArgumentError) {
    try {
        pass->OnCameraCleanup(nullptr);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "cmd");
    }
}

}  // namespace
}  // namespace render_extras_test
