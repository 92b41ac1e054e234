/*
 * Checks the camera's mapping between world, screen and viewport points, and how the main camera
 * and the overlay stack are chosen. The expected positions are worked out by hand from the field
 * of view or orthographic size, the aspect and the size of the target, which is a 1080x1920 screen
 * unless a texture is set. Screen points are in pixels and viewport points in fractions of the
 * image, both from the lower left, with the depth along the view direction as z. That depth is
 * what allows a screen point to be turned back into a world point.
 */
#include "RenderTestSupport.h"

#include "engine/render/Camera.h"
#include "engine/debug/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/ui/Screen.h"

namespace render_test {
namespace {

// Compares each axis by itself, so a failure names the one that is off. The tolerance is absolute,
// also for pixel values.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

using CameraTest = RenderFixture;

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct ProjectionCase {
    std::string name;
    bool orthographic;
    std::shared_ptr<RenderTexture> target;  // none: the screen
};

class ProjectionRoundTrip : public RenderFixture, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(ProjectionRoundTrip, ScreenToWorldUndoesWorldToScreen) {
    Camera& camera = MakeCamera("camera");
    camera.SetOrthographic(GetParam().orthographic);
    camera.SetTargetTexture(GetParam().target);
    camera.transform().SetPosition({1, 2, -10});
    camera.transform().SetRotation(EulerDegrees(10, 20, 5));
    camera.transform().SetLocalScale({3, 3, 3});  // a camera's scale must not bend its view

    for (Vector3 world : {Vector3(0, 0, 0), Vector3(3, -1, 4), Vector3(-2, 5, 20), Vector3(1.5f, 2.5f, -6)}) {
        Vector3 screen = camera.WorldToScreenPoint(world);
        // The depth is the distance along the forward axis, not the straight distance to the
        // point; the two differ for points off the centre line.
        EXPECT_NEAR(screen.z, glm::dot(world - camera.transform().position(), camera.transform().forward()), 1e-3f);
        ExpectNear(camera.ScreenToWorldPoint(screen), world);
        Ray ray = camera.ScreenPointToRay(screen);
        // The ray through the point's pixel passes through the point.
        Vector3 toPoint = world - ray.origin;
        // The cross product grows with the distance to the point, so the tolerance is scaled by
        // that distance and in effect limits the angle.
        ExpectNear(glm::cross(ray.direction, toPoint), Vector3(0.0f), 1e-3f * glm::length(toPoint));
        // The cross product is also zero for a ray pointing straight away from the point; a
        // positive dot product rules that out.
        EXPECT_GT(glm::dot(ray.direction, toPoint), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cameras, ProjectionRoundTrip,
                         ::testing::Values(ProjectionCase{"PerspectiveOnScreen", false, nullptr},
                                           ProjectionCase{"OrthographicOnScreen", true, nullptr},
                                           ProjectionCase{"PerspectiveIntoTexture", false, RenderTexture::Create(256, 1024)},
                                           ProjectionCase{"OrthographicIntoTexture", true, RenderTexture::Create(300, 100)}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CameraTest, PerspectiveViewEdgesFollowTheVerticalFieldOfView) {
    Camera& camera = MakeCamera("camera");  // at the origin looking along +Z, 1080x1920 screen
    // Half of 90 degrees has a tangent of 1, so at depth 10 the view reaches 10 up and down, and
    // 10 * 1080 / 1920 = 5.625 to either side.
    camera.SetFieldOfView(90.0f);
    ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), {540, 960, 10});
    ExpectNear(camera.WorldToScreenPoint({0, 10, 10}), {540, 1920, 10});
    ExpectNear(camera.WorldToScreenPoint({10.0f * 1080 / 1920, 0, 10}), {1080, 960, 10});
    ExpectNear(camera.WorldToViewportPoint({-10.0f * 1080 / 1920, -10, 10}), {0, 0, 10});
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheVisibleHeightAndTheScreenShapeGivesTheWidth) {
    Camera& camera = MakeCamera("camera");
    camera.SetOrthographic(true);
    // The view reaches from -5 to 5 in height, and 5 * 1080 / 1920 = 2.8125 to either side.
    camera.SetOrthographicSize(5.0f);
    EXPECT_NEAR(camera.aspect(), 1080.0f / 1920.0f, 1e-6f);
    // Depth does not matter to an orthographic view.
    for (float z : {1.0f, 50.0f}) {
        ExpectNear(camera.WorldToScreenPoint({0, 5, z}), {540, 1920, z});
        ExpectNear(camera.WorldToScreenPoint({-5.0f * 1080 / 1920, -5, z}), {0, 0, z});
    }

    Screen::Set(1920, 1080);  // the device turned: the same size now shows more width
    EXPECT_NEAR(camera.aspect(), 1920.0f / 1080.0f, 1e-6f);
    // Half the width is now 5 * 1920 / 1080, about 8.89, while the half height is still 5.
    ExpectNear(camera.WorldToScreenPoint({5.0f * 1920 / 1080, 5, 3}), {1920, 1080, 3});

    camera.SetAspect(1.0f);  // a fixed aspect no longer follows the screen
    // With an aspect of 1 the half width equals the half height, so (5, 5) is the upper right
    // corner although the screen is wide.
    ExpectNear(camera.WorldToViewportPoint({5, 5, 3}), {1, 1, 3});
}

TEST_F(CameraTest, ATargetTextureGivesThePixelSizeAndTheRectTakesAPartOfIt) {
    Camera& camera = MakeCamera("camera");
    EXPECT_EQ(camera.pixelWidth(), 1080);
    EXPECT_EQ(camera.pixelHeight(), 1920);
    camera.SetTargetTexture(RenderTexture::Create(256, 1024));
    EXPECT_EQ(camera.pixelWidth(), 256);
    EXPECT_EQ(camera.pixelHeight(), 1024);
    EXPECT_FLOAT_EQ(camera.aspect(), 0.25f);
    // The rect is in fractions of the target: 0.5 * 256 = 128 for x and width, 0.5 * 1024 = 512
    // for the height. Its centre, where a point straight ahead lands, is (128 + 64, 256).
    camera.SetRect(Rect(0.5f, 0.0f, 0.5f, 0.5f));
    EXPECT_EQ(camera.pixelRect(), Rect(128, 0, 128, 512));
    ExpectNear(camera.WorldToScreenPoint({0, 0, 7}), {192, 256, 7});
}

// The level's mask camera: below the track looking up, world +Z as the image's up, fitted
// so the track's box fills the texture along its longer side.
TEST_F(CameraTest, AnOrthographicCameraFromBelowMapsTheTrackBoxOntoItsTexture) {
    Bounds box = Bounds::MinMax({-5, 0, 0}, {5, 1, 40});
    Camera& camera = MakeCamera("ditch");
    camera.SetOrthographic(true);
    camera.SetNearClipPlane(1.0f);
    camera.SetFarClipPlane(2.0f);
    // The box's centre is at height 0.5 with a half height of 0.5, so the camera sits at -1. The
    // box then lies between depths 1 and 2, exactly the two clip planes.
    camera.transform().SetPosition(box.center + Vector3(0, -1, 0) * (box.extents.y + 1.0f));
    camera.transform().LookAt(box.center, Vector3(0, 0, 1));
    camera.SetTargetTexture(RenderTexture::Create(256, 1024));

    // A trial size to measure with: the view is 4 high and, at an aspect of 0.25, 1 wide. The box
    // is 40 by 10, so it spans ten images either way.
    camera.SetOrthographicSize(2.0f);
    Vector3 lo = camera.WorldToViewportPoint(box.min()), hi = camera.WorldToViewportPoint(box.max());
    float span = std::max(std::abs(hi.x - lo.x), std::abs(hi.y - lo.y));
    EXPECT_NEAR(span, 10.0f, 1e-3f);
    // The span shrinks in proportion as the size grows, so multiplying by it makes the longer side
    // exactly one image: a size of 20 shows 40 by 10.
    camera.SetOrthographicSize(2.0f * span);

    // Seen from below, world +X runs to the image's left; +Z runs up.
    lo = camera.WorldToViewportPoint(box.min());
    hi = camera.WorldToViewportPoint(box.max());
    EXPECT_NEAR(lo.x, 1.0f, 1e-4f);
    EXPECT_NEAR(lo.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hi.x, 0.0f, 1e-4f);
    EXPECT_NEAR(hi.y, 1.0f, 1e-4f);
    EXPECT_NEAR(lo.z, 1.0f, 1e-4f);  // the box's bottom face lies on the near plane
    EXPECT_NEAR(hi.z, 2.0f, 1e-4f);
}

TEST_F(CameraTest, MainIsTheEnabledMainCameraTaggedWithTheHighestDepth) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& low = MakeCamera("low", 0.0f, "MainCamera");
    Camera& high = MakeCamera("high", 5.0f, "MainCamera");
    // Has the highest depth of all but not the tag, so it must not be picked.
    MakeCamera("untagged", 10.0f);
    Camera& equal = MakeCamera("equal", 5.0f, "MainCamera");
    EXPECT_EQ(Camera::Main(), &high);  // equal depth: the one enabled first
    // The main camera is taken out of the running in three ways in turn: its component disabled,
    // its object deactivated, its tag changed. Each time the next best must take over at once.
    high.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &equal);
    equal.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &low);
    low.gameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, TheStackTakesOverlayCamerasOnceAndForgetsDestroyedOnes) {
    LogCapture log;
    Camera& main = MakeCamera("main");
    Camera& ui = MakeCamera("ui");
    Camera& hud = MakeCamera("hud");
    EXPECT_FALSE(main.AddToStack(ui));  // still a base camera
    ui.SetRenderType(CameraRenderType::Overlay);
    hud.SetRenderType(CameraRenderType::Overlay);
    EXPECT_FALSE(main.AddToStack(main));
    EXPECT_TRUE(main.AddToStack(ui));
    EXPECT_FALSE(main.AddToStack(ui));
    EXPECT_TRUE(main.AddToStack(hud));
    // One warning for each refusal: `ui` while it was a base camera, `main` into its own stack,
    // and `ui` a second time.
    EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 3u);
    EXPECT_EQ(main.cameraStack(), (std::vector<Camera*>{&ui, &hud}));

    // Destroys the camera along with its object, so the reference `ui` must not be used from here
    // on.
    DestroyImmediate(&ui.gameObject());
    EXPECT_EQ(main.cameraStack(), (std::vector<Camera*>{&hud}));
    EXPECT_TRUE(main.RemoveFromStack(hud));
    EXPECT_TRUE(main.cameraStack().empty());
}

}  // namespace
}  // namespace render_test
