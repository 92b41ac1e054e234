/*
 * Builds the start scene in code and registers the program's two build scenes. The scene builder
 * takes the application container first, then creates a root object with the core loader, puts the
 * camera and both screens under it, hands them to the loader and switches the screens off;
 * injection comes last, when the whole tree exists. Small helpers create placed or stretched UI
 * objects and add images or labels to them, and the two screen builders combine these and wire up
 * the controllers. Registration fixes the order of the scenes, start scene first.
 */
#include "core/loading/StartScene.h"

#include "core/loading/CoreLoader.h"
#include "core/loading/LoadingLogoConfig.h"
#include "core/loading/LoadingScreenController.h"
#include "core/loading/SplashScreenController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerJson.h"
#include "engine/assets/ContentPaths.h"
#include "engine/debug/Log.h"
#include "engine/di/Context.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

namespace varno {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// The start scene is laid out for a 1080x1920 portrait canvas, positions from its centre.
constexpr float kProgressBarWidth = 800.0f;
constexpr float kProgressBarHeight = 48.0f;
constexpr int kSplashSortingOrder = 110;  // over the loading screen while both are up
constexpr int kLoadingSortingOrder = 100;
constexpr Color kBackground{0.12f, 0.09f, 0.20f, 1.0f};
constexpr Color kBarBack{1.0f, 1.0f, 1.0f, 0.25f};
constexpr Color kBarFill{1.0f, 0.55f, 0.78f, 1.0f};
constexpr const char* kSplashController = "animators/Splash.json";
constexpr const char* kGameTitle = "Zaffle";

// The object must carry a RectTransform, as those made by RectTransform::CreateObject do.
RectTransform& Rect(GameObject& object) { return *RectTransform::Of(object); }

// With both anchors on the same point, the size delta is the plain size and the position is an
// offset from that anchor, by default the parent's centre.
GameObject* UiObject(std::string_view name, GameObject& parent, Vector2 position, Vector2 size,
                     Vector2 anchor = {0.5f, 0.5f}) {
    GameObject* object = RectTransform::CreateObject(std::string(name), &parent.transform());
    RectTransform& rect = Rect(*object);
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

// Anchored to the parent's corners, so the object follows the parent's size. The inset comes off
// each side, hence the minus sign at the top right: {6, 6} inside the 800 by 48 bar leaves 788 by
// 36.
GameObject* Stretched(std::string_view name, GameObject& parent, Vector2 inset = {0.0f, 0.0f}) {
    GameObject* object = RectTransform::CreateObject(std::string(name), &parent.transform());
    RectTransform& rect = Rect(*object);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsetMin(inset);
    rect.SetOffsetMax(-inset);
    return object;
}

engine::Image& AddImage(GameObject& object, std::string sprite, Color color = {}) {
    auto& image = object.AddComponent<engine::Image>(std::move(sprite));
    image.SetColor(color);
    // Images here are for display only, so they are kept out of raycasts, as the labels are.
    image.SetRaycastTarget(false);
    return image;
}

engine::Text& AddText(GameObject& object, std::string text, int fontSize) {
    auto& label = object.AddComponent<engine::Text>(std::move(text));
    label.SetFontSize(fontSize);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);
    return label;
}

// Each screen gets a canvas of its own, so the sorting order decides which one lies on top.
GameObject* CanvasObject(std::string_view name, GameObject& parent, int sortingOrder) {
    GameObject* object = RectTransform::CreateObject(std::string(name), &parent.transform());
    object->AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
    auto& scaler = object->AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution(engine::CanvasScaler::DefaultReferenceResolution());
    scaler.SetMatchWidthOrHeight(1.0f);  // portrait: keep the whole height on wider screens
    return object;
}

SplashScreenController& BuildSplash(GameObject& root) {
    GameObject* splash = CanvasObject(StartSceneObjects::Splash, root, kSplashSortingOrder);
    AddImage(*Stretched("Background", *splash), "", Color{1.0f, 1.0f, 1.0f, 1.0f});
    AddImage(*UiObject("PublisherLogo", *splash, {0.0f, 0.0f}, {640.0f, 640.0f}), "tolvex_splash_logo")
        .SetPreserveAspect(true);

    auto& animator = splash->AddComponent<engine::Animator>();
    // A missing or broken animation file is logged, and the rest of the scene is still built.
    try {
        animator.SetController(engine::LoadAnimatorController(engine::ContentPath(kSplashController)));
    } catch (const std::exception& e) {
        engine::Log::Error("The splash animation cannot be loaded: {}", e.what());
    }
    auto& controller = splash->AddComponent<SplashScreenController>();
    // Without this the controller's routine finds no animator, logs a warning and ends after a
    // frame. The screen time stays at its default of 2.5 seconds, so the animation runs at 1 / 2.5
    // = 0.4 of its speed.
    controller.SetAnimator(&animator);
    return controller;
}

LoadingScreenController& BuildLoadingScreen(GameObject& root) {
    GameObject* screen = CanvasObject(StartSceneObjects::LoadingScreen, root, kLoadingSortingOrder);
    AddImage(*Stretched("Background", *screen), "loading_background", kBackground);

    auto& gameIcon = AddImage(*UiObject(StartSceneObjects::GameIcon, *screen, {0.0f, 300.0f}, {420.0f, 420.0f}), "");
    gameIcon.SetPreserveAspect(true);
    GameObject* gameName = UiObject(StartSceneObjects::GameName, *screen, {0.0f, -20.0f}, {900.0f, 160.0f});
    AddText(*gameName, kGameTitle, 110).SetFontStyle(engine::FontStyle::Bold);
    // Anchored to the bottom centre, unlike the other objects placed here: 180 counts up from the
    // lower edge, so the logo keeps its distance from that edge whatever the canvas height.
    GameObject* logo = UiObject(StartSceneObjects::TolvexLogo, *screen, {0.0f, 180.0f}, {360.0f, 120.0f}, {0.5f, 0.0f});
    AddImage(*logo, "tolvex_logo").SetPreserveAspect(true);

    GameObject* bar = UiObject(StartSceneObjects::ProgressBar, *screen, {0.0f, -420.0f},
                               {kProgressBarWidth, kProgressBarHeight});
    AddImage(*Stretched("Background", *bar), "progress_back", kBarBack);
    // The inset keeps a rim of the bar's background, 6 units wide, visible round the fill.
    GameObject* fillArea = Stretched("Fill Area", *bar, {6.0f, 6.0f});
    GameObject* fill = Stretched("Fill", *fillArea);
    AddImage(*fill, "progress_fill", kBarFill);
    auto& slider = bar->AddComponent<engine::Slider>();
    // The bar only shows progress: the controller moves it, not the player.
    slider.SetInteractable(false);
    slider.SetFillRect(RectTransform::Of(*fill));

    GameObject* percent = UiObject(StartSceneObjects::Percent, *screen, {0.0f, -500.0f}, {300.0f, 80.0f});
    auto& percentLabel = AddText(*percent, "0%", 56);

    // The speed is left at its default of 0.5, so a frame of 0.02 s moves the display 0.02 x 0.5 =
    // 0.01 of the remaining way to its target.
    auto& controller = screen->AddComponent<LoadingScreenController>();
    controller.SetProgressBar(&slider);
    controller.SetUsePercents(true);
    controller.SetPercent(&percentLabel);
    controller.SetGameIcon(&gameIcon);
    controller.SetIcons("game_icon_android", "game_icon_ios");
    controller.SetTolvexLogo(logo);
    controller.SetGameNameText(gameName);
    return controller;
}

// The application context's container, installed on first need as a scene that needs it
// comes up (the runtime-initialise hooks have arranged its installers by then).
engine::DiContainer& ProjectContainer() {
    engine::ProjectContext& project = engine::ProjectContext::Instance();
    // Guarded, so an installer that throws is logged and scene building goes on; the container is
    // returned either way.
    if (!project.IsInstalled()) engine::SafeInvoke("Installing the application context", [&] { project.Install(); });
    return project.Container();
}

// Passing true takes in inactive objects too, which matters because both screens are already
// switched off when this runs.
void InjectHierarchy(engine::DiContainer& container, GameObject& root) {
    for (engine::Component* component : root.GetComponentsInChildren<engine::Component>(true))
        component->Inject(container);
}

}  // namespace

void BuildStartScene(engine::Scene&) {
    engine::DiContainer& container = ProjectContainer();

    GameObject* root = GameObject::Create(std::string(StartSceneObjects::CoreLoader));
    auto& loader = root->AddComponent<CoreLoader>();
    GameObject* camera = GameObject::Create(std::string(StartSceneObjects::Camera), &root->transform());
    camera->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});

    // The screens live under the loader, which survives the start scene: taking them down
    // is the loader's part at the end of start-up.
    loader.SetCamera(camera);
    loader.SetSplashScreenController(&BuildSplash(*root));
    loader.SetLoadingScreenController(&BuildLoadingScreen(*root));
    loader.SetLoadingLogoConfig(LoadingLogoConfig::Load());

    // Both screens come up when the loader initialises them.
    loader.GetSplashScreenController()->gameObject().SetActive(false);
    loader.GetLoadingScreenController()->gameObject().SetActive(false);

    // Has to stay after the last component is added: one attached later would miss this injection.
    InjectHierarchy(container, *root);
}

void RegisterStartScene(engine::SceneManager& scenes) {
    // Build indices follow the order of registration, so the list must be empty for this scene to
    // become 0. A second call therefore throws too.
    if (scenes.sceneCountInBuildSettings() != 0)
        throw std::logic_error("The start scene must be the first scene of the build");
    scenes.RegisterBuildScene(std::string(StartSceneName), &BuildStartScene);
}

void RegisterGameScene(engine::SceneManager& scenes, engine::SceneManager::Builder builder) {
    // With none registered the game scene would take index 0, and with two or more it would land
    // past 1; both cases throw, with the count in the message.
    if (scenes.sceneCountInBuildSettings() != 1)
        throw std::logic_error(fmt::format("The game scene must be build scene 1, after the start scene ({} registered)",
                                           scenes.sceneCountInBuildSettings()));
    if (!builder) builder = [](engine::Scene&) {};
    scenes.RegisterBuildScene(std::string(GameSceneName), std::move(builder));
}

}  // namespace varno
