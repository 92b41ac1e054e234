/*
 * Registers the two build scenes, loads them, and inspects the object tree that the start scene
 * produces, down to the layout of the loading screen. Loading scene 0 also installs the project
 * context, from which the loader gets its dependencies. Context, resources and startup callbacks
 * are static state, so the fixture resets them around every test.
 */
#include "core/loading/StartScene.h"

#include "core/loading/CoreLoader.h"
#include "core/loading/RuntimeInitialize.h"
#include "core/services/installers/CoreLoadingInstaller.h"
#include "engine/assets/Resources.h"
#include "engine/di/Context.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace varno;
using namespace varno::engine;

namespace {

struct StartSceneFixture : ::testing::Test {
    Engine engine;
    SceneManager& scenes = engine.Get<SceneManager>();

    void SetUp() override {
        ProjectContext::Reset();
        Resources::Reset();
        RuntimeInitialize::Reset();
        // The reset above dropped the registered callbacks, so the installer's one is added again
        // and run by hand. The context is still not installed at this point; that happens on scene
        // load.
        CoreLoadingInstaller::RegisterRuntimeInitialize();
        RuntimeInitialize::Run();
    }
    void TearDown() override {
        ProjectContext::Reset();
        Resources::Reset();
        RuntimeInitialize::Reset();
    }
};

// Touching edges count as inside, so a part may be as wide as its parent. There is no tolerance
// for rounding.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.xMin() >= outer.xMin() && inner.yMin() >= outer.yMin() && inner.xMax() <= outer.xMax() &&
           inner.yMax() <= outer.yMax();
}

}  // namespace

TEST_F(StartSceneFixture, RegistersTheStartAndGameScenesAtTheirBuildIndexes) {
    // The game scene belongs at index 1, so it is refused while index 0 is still free.
    EXPECT_THROW(RegisterGameScene(scenes), std::logic_error);
    RegisterStartScene(scenes);
    EXPECT_THROW(RegisterStartScene(scenes), std::logic_error);
    RegisterGameScene(scenes);
    // The two refused calls left no entry behind.
    EXPECT_EQ(scenes.sceneCountInBuildSettings(), 2);
    EXPECT_EQ(scenes.LoadScene(1).rootCount(), 0);  // empty until the game fills it
    EXPECT_EQ(scenes.LoadScene(0).name(), StartSceneName);
}

TEST_F(StartSceneFixture, BuildsAnInjectedLoaderWithItsScreensOnAPortraitCanvas) {
    RegisterStartScene(scenes);
    // Without this precondition, the check after loading would not show that the load did the
    // installing.
    ASSERT_FALSE(ProjectContext::Instance().IsInstalled());
    Scene scene = scenes.LoadScene(0);
    EXPECT_TRUE(ProjectContext::Instance().IsInstalled());  // installed as the scene came up

    ASSERT_EQ(scene.rootCount(), 1);
    GameObject& root = *scene.GetRootGameObjects().front();
    auto* loader = root.GetComponent<CoreLoader>();
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(loader->GetCamera(), nullptr);
    ASSERT_NE(loader->GetSplashScreenController(), nullptr);
    ASSERT_NE(loader->GetSplashScreenController()->GetAnimator(), nullptr);
    EXPECT_TRUE(loader->GetSplashScreenController()->GetAnimator()->HasState("show"));
    ASSERT_NE(loader->GetLoadingScreenController(), nullptr);
    EXPECT_TRUE(loader->UseTolvexLoadings());  // from the shipped content

    GameObject& screen = loader->GetLoadingScreenController()->gameObject();
    ASSERT_NE(screen.GetComponent<CanvasScaler>(), nullptr);
    EXPECT_EQ(screen.GetComponent<CanvasScaler>()->referenceResolution(), Vector2(1080.0f, 1920.0f));

    // Every part of the loading screen lies on the screen, the bar's fill inside the bar.
    screen.SetActive(true);
    // No frame is ticked in this test, so the layout is forced before any screenRect is read.
    Canvas::ForceUpdateCanvases();
    const Rect whole = RectTransform::Of(screen)->screenRect();
    // Parts are looked up by object name, so renaming one in the scene breaks this test.
    for (const char* part : {"GameIcon", "GameName", "TolvexLogo", "ProgressBar", "Percent"}) {
        GameObject* child = screen.FindChild(part);
        ASSERT_NE(child, nullptr) << part;
        EXPECT_TRUE(Inside(RectTransform::Of(*child)->screenRect(), whole)) << part;
    }
    auto* bar = screen.FindChild("ProgressBar")->GetComponent<Slider>();
    ASSERT_NE(bar->fillRect(), nullptr);
    // The bar only displays progress; the player must not be able to drag it.
    EXPECT_FALSE(bar->interactable());
    EXPECT_TRUE(Inside(bar->fillRect()->screenRect(), RectTransform::Of(bar->gameObject())->screenRect()));
}
