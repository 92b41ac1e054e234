/*
 * Queues one start-up step that fills the engine's registries with art, templates, panels and
 * scenes, then hooks the project context so that its installers include ProgramInstaller and
 * GameInstaller. ProgramInstaller's bindings are made later, when that context installs, and read
 * the settings and the remote config source at that moment. Both must therefore be in place before
 * the start-up steps run, as RunGame arranges before it calls StartProgram.
 */
#include "apps/zaffle/GameStartup.h"

#include "ads/mopub/AdsSettings.h"
#include "ads/mopub/MoPubInstaller.h"
#include "analytics/firebase/FirebaseInstaller.h"
#include "analytics/routing/VarnoAdsInstaller.h"
#include "apps/zaffle/InstallAttributionFromBridge.h"
#include "core/services/geo/IpApiInstaller.h"
#include "privacy/PrivacyInstaller.h"
#include "core/loading/RuntimeInitialize.h"
#include "core/settings/Settings.h"
#include "core/modules/audio/AudioRegistration.h"
#include "core/modules/coins/CoinsInstaller.h"
#include "core/modules/coins/CoinsPanel.h"
#include "core/modules/coins/CoinsPanelGuids.h"
#include "core/modules/coins/CoinsPanelTemplate.h"
#include "core/ui/UIPanels.h"
#include "game/ads/AdPanelPresenter.h"
#include "game/ads/AdPanelTemplate.h"
#include "game/art/GameArt.h"
#include "game/audio/screens/GameSounds.h"
#include "game/shop/ShopDebugShow.h"
#include "game/result/ResultRegistration.h"
#include "game/track/GameInstaller.h"
#include "game/track/GameplayRegistration.h"
#include "game/states/ZaffleGameStates.h"
#include "game/transact/TransactPanel.h"
#include "game/transact/TransactPanelTemplate.h"
#include "core/modules/loading/LoaderConfigs.h"
#include "core/modules/model/AutoBindDataModels.h"
#include "core/modules/model/GameDataModel.h"
#include "core/modules/operations/ModuleOperationsInstaller.h"
#include "core/ui/FrameworkPanelTemplates.h"
#include "core/ui/UIInstaller.h"
#include "core/ui/UIManager.h"
#include "game/render/UiCamera.h"
#include "engine/di/Context.h"
#include "engine/render/Camera.h"
#include "engine/render/TextureLibrary.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/runtime/Engine.h"
#include "gamecore/module/GameCoreScene.h"
#include "gamecore/module/GameCoreTypes.h"
#include "shop/model/ShopInstaller.h"
#include "shop/ui/ShopScene.h"
#include "game/shop/CustomShopTemplates.h"

using namespace varno;

namespace zaffle::app {

namespace {
// A function-local static is built on first use, so it does not depend on the order in which other
// globals are initialised. It is shared by the whole process and keeps its value until it is set
// again.
std::string& RemoteConfigSource() {
    static std::string source;
    return source;
}
}  // namespace

// Static because the installer object does not exist yet when the source is known: the PreInstall
// handler below makes it. RunGame calls this on each run, so an empty option also clears an
// earlier value.
void ProgramInstaller::SetRemoteConfigSource(std::string source) { RemoteConfigSource() = std::move(source); }

void ProgramInstaller::InstallBindings() {
    auto& c = Container();
    UIInstaller::Install(c);
    CoinsInstaller::Install(c);
    auto* uiRoot = engine::GameObject::Create("UIManager");
    // The project container keeps a binding to this manager, so its object must not be destroyed
    // along with the scene it was created in.
    engine::DontDestroyOnLoad(uiRoot);
    auto& ui = uiRoot->AddComponent<UIManager>();
    // The UI's own camera lives with the UI; each level stacks it over its main camera.
    ui.m_uiCamera = &zaffle::CreateUiCamera(&uiRoot->transform());
    // The manager already exists as a component, so the container is given that instance instead
    // of making one. It is queued for injection separately so that it still gets its dependencies.
    c.Bind<UIManager>().FromInstance(ui);
    c.QueueForInject(ui);
    ModuleOperationsInstaller::InstallBindings(c);
    // The module shortcuts of the debug console join it when the container makes them.
    c.Bind<zaffle::ShopDebugShow>().AsSingle().NonLazy();
    c.Bind<zaffle::GameSounds>().AsSingle().NonLazy();
    // The settings sections are read while installing, so the settings file must be loaded by now.
    IpApiInstaller::InstallBindings(c, Settings::Global().Read<GeoSettings>(GeoSettings::Section));
    PrivacyInstaller::InstallBindings(c, Settings::Global().Read<PrivacySettings>(PrivacySettings::Section));
    MoPubInstaller::InstallBindings(c, Settings::Global().Read<AdsSettings>(AdsSettings::Section));
    auto firebase = Settings::Global().Read<FirebaseSettings>(FirebaseSettings::Section);
    // A source set on the program wins over the one in the settings; an empty one leaves the
    // settings' value in force.
    if (!RemoteConfigSource().empty()) firebase.remoteConfig = RemoteConfigSource();
    FirebaseInstaller::InstallBindings(c, firebase);
    // The first session's attribution event asks the install-referrer bridge.
    c.Bind<IInstallAttribution>().To<InstallAttributionFromBridge>().AsSingle();
    c.Bind<zaffle::AdPanelPresenter>().AsSingle().NonLazy();
}

// Only adds the step under its name; the body runs at RuntimeInitialize::Run, which StartProgram
// calls after this. An engine must be current by then, since the step fetches its registries from
// it.
void ProgramInstaller::RegisterRuntimeInitialize() {
    RuntimeInitialize::Add("ProgramInstaller", [] {
        auto& engine = engine::Engine::Current();
        AutoBindDataModels::Global().Register<GameDataModel>();
        LoaderConfigs::RegisterAssetTypes();
        auto& templates = engine.Get<engine::TemplateRegistry>();
        // The start scene's screens name their pictures; the game paints them first.
        zaffle::RegisterGameArt(engine.Get<engine::TextureLibrary>());
        FrameworkPanelTemplates::Register(templates);
        // The game's own panels first: where the game replaces a framework panel it takes the
        // framework's template name.
        zaffle::RegisterGameplay(templates);
        zaffle::RegisterZaffleGameStates(templates);
        zaffle::RegisterResultScreen(templates);
        zaffle::TransactPanelTemplate::Register(templates);
        zaffle::AdPanelTemplate::Register(templates);
        RegisterCoinsPanelTemplate(templates);
        RegisterAudio(templates);
        RegisterAnalyticsTemplates(templates);
        // Panels are keyed by full name and hold the guid of the template, so the guid here must
        // be the one the template goes by.
        UIPanels::Panels[zaffle::TransactPanel::kFullName] = std::string(zaffle::TransactPanelTemplate::kGuid);
        UIPanels::Panels[CoinsPanel::kFullName] = std::string(CoinsPanelGuids::kCoinsPanel);
        RegisterGameCoreTypes(templates);
        RegisterGameCoreScene(engine.Get<engine::SceneManager>(), [](engine::Scene& scene) {
            zaffle::PopulateGameCoreScene(scene);
        });
        RegisterShopAssetTypes();
        RegisterShopScene(engine.Get<engine::SceneManager>());
        zaffle::CustomShopTemplates::Register(templates);
        // Assigning by name replaces an entry already there, so a row with the same full name as a
        // panel set above would win.
        for (const auto& [fullName, guid] : zaffle::CustomShopTemplates::Rows()) UIPanels::Panels[fullName] = guid;
        LoaderConfigs::ProjectContextRegistration();
        engine::ProjectContext::PreInstall().Subscribe([](engine::ProjectContext& context) {
            // This is a copy of the list: the additions take effect only through
            // SetNormalInstallers. Appending keeps the installers already there in front, with
            // ProgramInstaller ahead of GameInstaller.
            auto installers = context.NormalInstallers();
            installers.push_back(std::make_shared<ProgramInstaller>());
            installers.push_back(std::make_shared<zaffle::GameInstaller>());
            context.SetNormalInstallers(std::move(installers));
        });
    });
}

}  // namespace zaffle::app
