// The UI camera joins the level's main camera stack once it appears, and leaves it as a
// base camera again when the level goes.
#include "RenderExtrasWorld.h"

#include "engine/scene/ObjectLifetime.h"
#include "game/render/AddUICameraToStack.h"
#include "game/render/UiCamera.h"

#include <gmock/gmock.h>

namespace render_extras_test {
namespace {

using ::testing::ElementsAre;

// The main camera and its stacker sit on a child of the level, so destroying the level takes both
// with it.
TEST_F(RenderExtrasWorld, TheUiCameraIsStackedOnceItAppearsAndUnstackedWithTheLevel) {
    GameObject* level = GameObject::Create("Level");
    GameObject* mainObject = GameObject::Create("MainCamera", &level->transform());
    Camera& main = mainObject->AddComponent<Camera>();
    auto& stacker = mainObject->AddComponent<zaffle::AddUICameraToStack>();
    stacker.m_cameraWithStack = &main;

    // With no UI camera in existence the stacker must idle over several frames, holding null and
    // stacking nothing.
    engine.RunFrames(3);
    EXPECT_EQ(stacker.UiCamera(), nullptr);
    EXPECT_FALSE(stacker.IsStacked());

    Camera& ui = zaffle::CreateUiCamera();
    EXPECT_EQ(ui.renderType(), CameraRenderType::Base);
    EXPECT_EQ(ui.gameObject().tag(), "UiCamera");
    EXPECT_THAT(rendering.DrawOrder(), ElementsAre(&main, &ui));  // by depth, both base
    // The stacker looks for the camera as frames run, so a camera created after it is picked up
    // within one tick.
    engine.Tick();

    EXPECT_TRUE(stacker.IsStacked());
    EXPECT_EQ(stacker.UiCamera(), &ui);
    EXPECT_EQ(ui.renderType(), CameraRenderType::Overlay);
    EXPECT_THAT(main.cameraStack(), ElementsAre(&ui));
    EXPECT_THAT(rendering.DrawOrder(), ElementsAre(&main, &ui));

    // Destruction completes during the tick, so the checks come after it and use only the UI
    // camera; main and stacker are gone by then.
    Destroy(level);
    engine.Tick();
    EXPECT_EQ(ui.renderType(), CameraRenderType::Base);
    EXPECT_THAT(rendering.DrawOrder(), ElementsAre(&ui));
}

TEST_F(RenderExtrasWorld, AUiCameraStillOnAnotherLevelsStackStaysAnOverlay) {
    Camera& ui = zaffle::CreateUiCamera();
    auto level = [&](const char* name) {
        GameObject* go = GameObject::Create(name);
        Camera& camera = go->AddComponent<Camera>();
        go->AddComponent<zaffle::AddUICameraToStack>().m_cameraWithStack = &camera;
        return std::pair<GameObject*, Camera*>{go, &camera};
    };
    // The tick between the two levels lets the old one stack the UI camera first, so both stacks
    // hold it when the old level goes.
    auto [oldLevel, oldCamera] = level("Old");
    engine.Tick();
    auto [newLevel, newCamera] = level("New");
    engine.Tick();
    EXPECT_THAT(newCamera->cameraStack(), ElementsAre(&ui));

    // The departing stacker must not reset the UI camera to Base while the new camera's stack
    // still holds it.
    Destroy(oldLevel);
    engine.Tick();
    EXPECT_EQ(ui.renderType(), CameraRenderType::Overlay);
    EXPECT_THAT(rendering.DrawOrder(), ElementsAre(newCamera, &ui));
}

}  // namespace
}  // namespace render_extras_test
