#pragma once
// The game's state graph over fakes, with the real panel manager and the game's real panels:
// the curtain, the game's menu and the in-level panel from their templates and content
// files, a bare coins counter. Services are recording fakes; the ads say whether an
// interstitial starts and the test raises its end.
#include "ads/contract/IAds.h"
#include "analytics/contract/IAnalytics.h"
#include "core/modules/model/BindData.h"
#include "core/modules/model/User.h"
#include "core/storage/Storage.h"
#include "core/ui/UIInstaller.h"
#include "core/ui/UIManager.h"
#include "core/ui/UiPanel.h"
#include "core/ui/UIPanels.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerJson.h"
#include "engine/assets/ContentPaths.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/panels/CustomMenuPanel.h"
#include "game/panels/GamePanel.h"
#include "game/panels/GamePanels.h"
#include "game/states/MasterVolume.h"
#include "game/states/ZaffleGameStates.h"
#include "game/transact/TransactPanel.h"
#include "game/transact/TransactPanelTemplate.h"
#include "gamecore/main/GameCoreConfig.h"
#include "gamecore/main/GameCoreDataModel.h"
#include "gamecore/main/IGameCore.h"
#include "gamecore/main/MenuPanelData.h"
#include "gamecore/module/GameCorePanels.h"
#include "gamecore/states/GameStates.h"
#include "gamecore/states/ILevelLoader.h"
#include "gamecore/states/ILevelOrder.h"
#include "gamecore/states/StateManagerProxy.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace zaffle_states_test {

using namespace varno;
using zaffle::CustomMenuPanel;
using zaffle::GamePanel;
using zaffle::TransactPanel;

class RecordingAnalytics final : public IAnalytics {
public:
    std::vector<ParametersFillerFunc>& ParametersFiller() override { return m_fillers; }
    void CustomEvent(const std::string& eventName, const AnalyticsParameters* parameters, AnalyticsType,
                     bool) override {
        events.push_back({eventName, parameters ? *parameters : AnalyticsParameters{}});
    }
    void CustomEvent(const AnalyticsEvent& e, AnalyticsType type, bool trackDefaultParams) override {
        CustomEvent(e.Name(), &e.Parameters(), type, trackDefaultParams);
    }
    void OnShareAnalyticsDataValueSet(AnalyticsStatus) override {}
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e.first == name;
        return n;
    }
    std::vector<std::pair<std::string, AnalyticsParameters>> events;

private:
    std::vector<ParametersFillerFunc> m_fillers;
};

// An interstitial starts when `interstitialStarts`; the test then raises its end.
class ScriptedAds final : public IAds {
public:
    engine::Event<bool>& EventRewardedVideoAvailabilityChanged() override { return m_availability; }
    engine::Event<>& EventRewardedVideoAdShowFailed() override { return m_e[0]; }
    engine::Event<>& EventRewardedVideoAdRequested() override { return m_e[1]; }
    engine::Event<>& EventRewardedVideoAdStarted() override { return m_e[2]; }
    engine::Event<>& EventRewardedVideoAdRewarded() override { return m_e[3]; }
    engine::Event<>& EventRewardedVideoAdClicked() override { return m_e[4]; }
    engine::Event<>& EventRewardedVideoAdCanceled() override { return m_e[5]; }
    engine::Event<>& EventRewardedVideoAdClosed() override { return m_e[6]; }
    engine::Event<>& EventInterstitialAdRequested() override { return m_e[7]; }
    engine::Event<>& EventInterstitialAdClicked() override { return m_e[8]; }
    engine::Event<>& EventInterstitialAdClosed() override { return m_closed; }
    engine::Event<>& EventInterstitialAdShowFailed() override { return m_failed; }
    engine::Event<>& EventBannerAdClicked() override { return m_e[9]; }
    bool IsSkipRewardedVideo() const override { return false; }
    void SetIsSkipRewardedVideo(bool) override {}
    bool IsRewardedVideoAvailable() const override { return false; }
    bool IsSkipInterstitial() const override { return false; }
    void SetIsSkipInterstitial(bool) override {}
    bool IsInterstitialAvailable() const override { return interstitialStarts; }
    void TryShowRewardedVideo(AdCallback, AdCallback, AdCallback, AdErrorCallback, const std::string&) override {}
    bool ShowInterstitial(const std::string& placement) override {
        placements.push_back(placement);
        return interstitialStarts;
    }
    void DisplayBanner() override {}
    void HideBanner() override {}
    void ClearInterstitialTimer() override { ++clearedTimers; }
    void StopInterstitialCooldown() override {}
    void OnShareAdsDataValueSet(AnalyticsStatus) override {}

    void Close() { m_closed.Invoke(); }
    void FailToShow() { m_failed.Invoke(); }
    std::size_t Listeners() const { return m_closed.ListenerCount() + m_failed.ListenerCount(); }

    bool interstitialStarts = false;
    std::vector<std::string> placements;
    int clearedTimers = 0;

private:
    engine::Event<bool> m_availability;
    engine::Event<> m_e[10];
    engine::Event<> m_closed;
    engine::Event<> m_failed;
};

// Loads finish when the test calls FinishLoads.
class FakeLevelLoader final : public ILevelLoader {
public:
    void Load(const std::string& levelId, LoadedCallback onLoaded) override {
        loads.push_back(levelId);
        if (onLoaded) m_pending.push_back(std::move(onLoaded));
    }
    void Show(const std::string& levelId, ShowCallback onShowed, bool) override {
        shows.push_back(levelId);
        if (onShowed) onShowed(nullptr);
    }
    bool TryHideCurrentLevel() override { return true; }
    void FinishLoads() {
        auto pending = std::move(m_pending);
        m_pending.clear();
        for (auto& callback : pending) callback();
    }
    std::vector<std::string> loads;
    std::vector<std::string> shows;

private:
    std::vector<LoadedCallback> m_pending;
};

class FakeLevelOrder final : public ILevelOrder {
public:
    std::string GetTargetLevelId(const User& user) override {
        return fmt::format("L{}_{}", user.Data().CurrentLevelIndex.Value(), user.Data().CurrentSubLevel.Value());
    }
    int SubLevelsCount(int) override { return 1; }
};

class RecordingGameCore final : public IGameCore {
public:
    void ShowResult(SessionArgs& args) override { results.push_back(args.IsWin); }
    std::vector<bool> results;
};

// The coins counter as the menu sees it: only its row of the panel table matters here.
struct BareCoinsPanel : UIPanel {};

inline constexpr const char* kCoinsFullName = "Modules.Core.Modules.Scripts.UI.Panels.CoinsPanel";
inline constexpr const char* kCoinsGuid = "69cb4a28e91d40c89c1cf6160553718c";  // content/catalog.d/coins.json
inline constexpr const char* kProvider = "Tests.ZaffleStates";

class ZaffleStatesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto& templates = engine.Get<engine::TemplateRegistry>();
        zaffle::RegisterZaffleStateTypes(engine::StateBehaviourRegistry::Global());
        zaffle::GamePanels::RegisterTemplates(templates);
        zaffle::TransactPanelTemplate::Register(templates);
        engine::ObjectTemplate coins;
        coins.name = "CoinsPanel";
        coins.build = [](const engine::ObjectTemplate& self, engine::Transform* parent) {
            auto* root = engine::GameObject::CreateWith<engine::RectTransform>(self.name, parent);
            root->AddComponent<BareCoinsPanel>();
            return root;
        };
        templates.Register(std::move(coins));
        PanelGuidTable rows = zaffle::GamePanels::Rows();
        rows[kMenuPanelFullName] = GameCorePanels::kMenuPanelGuid;
        rows[TransactPanel::kFullName] = std::string(zaffle::TransactPanelTemplate::kGuid);
        rows[kCoinsFullName] = kCoinsGuid;
        UIPanelsGuidProvider::Register(kProvider, rows);

        container.Bind<IStorage>().FromInstance(m_storage);
        container.BindFactory<SaveDataCommand, SaveDataCommand::Factory>();
        container.BindFactory<LoadDataCommand, LoadDataCommand::Factory>();
        engine::SignalBusInstaller::Install(container);
        UIInstaller::Install(container);
        container.BindInterfacesAndSelfTo<StateManagerProxy>().AsSingle();
        container.Bind<GameCoreConfig>().FromInstance(config);
        container.Bind<IAnalytics>().FromInstance(analytics);
        container.Bind<IAds>().FromInstance(ads);
        container.Bind<ILevelLoader>().FromInstance(loader);
        container.Bind<ILevelOrder>().FromInstance(order);
        container.Bind<IGameCore>().FromInstance(gameCore);
        ui = &engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        container.Bind<UIManager>().FromInstance(*ui);
    }
    void TearDown() override {
        // The manager cancels commands still running when it is destroyed, and a cancel
        // completing inside that loop upsets it: let every panel command finish first.
        engine.RunUntil([&] { return ui->CommandsInProgress().empty(); }, 600);
        UIPanelsGuidProvider::Unregister(kProvider);
    }

    // Finishes installing and makes the game's state machine over the container.
    void Start() {
        user = &BindData<User>(container);
        model = &BindData<GameCoreDataModel>(container);
        container.FinishInstalling();
        bus = &container.Resolve<engine::SignalBus>();
        bus->DeclareSignal<SessionArgsSignal>().OptionalSubscriber();
        if (declareTrackFinished) bus->DeclareSignalWithId<bool>(zaffle::kLevelTrackFinishedSignal).OptionalSubscriber();
        ui->Setup(&container, bus, nullptr);
        user->Load();
        model->Load();
        proxy = &container.Resolve<StateManagerProxy>();
        auto* object = engine::GameObject::Create("GameStates");
        animator = &object->AddComponent<engine::Animator>(
            engine::LoadAnimatorController(engine::ContentPath(zaffle::kZaffleGameStatesAsset)));
        ASSERT_EQ(InjectGameStates(*animator, container), 7);
    }

    std::string State() const { return std::string(animator->GetCurrentStateName()); }
    void Frames(int n = 3) { engine.RunFrames(n); }
    bool RunUntil(const std::function<bool()>& done, int frames = 600) { return engine.RunUntil(done, frames); }
    float Volume() { return engine.Get<zaffle::MasterVolume>().Volume(); }
    UserModel& Profile() { return user->Data(); }

    TransactPanel* Curtain() const { return ui->TryGetPanel<TransactPanel>(); }
    CustomMenuPanel* Menu() const { return ui->TryGetPanel<CustomMenuPanel>(); }
    GamePanel* Game() const { return ui->TryGetPanel<GamePanel>(); }
    bool Shown(const std::string& guid) const { return ui->IsShow(guid); }
    std::string GameGuid() const { return std::string(zaffle::GamePanels::kGamePanelGuid); }

    // Curtain closed, its continuation run, the level loaded: the menu state.
    void ToMenu() {
        ASSERT_TRUE(RunUntil([&] { return !loader->loads.empty(); }));
        loader->FinishLoads();
        ASSERT_TRUE(RunUntil([&] { return State() == "Menu"; }));
    }
    // Through the menu into the level's (only) sublevel.
    void StartLevel() {
        proxy->OnStateComplete();
        ASSERT_TRUE(RunUntil([&] { return State() == "SubLevelStart"; }));
    }

    // Declared first so it goes last: the engine tears the machine down while the fakes live.
    engine::PreferenceStore store;
    engine::DiContainer container;
    std::shared_ptr<GameCoreConfig> config = std::make_shared<GameCoreConfig>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    std::shared_ptr<FakeLevelLoader> loader = std::make_shared<FakeLevelLoader>();
    std::shared_ptr<FakeLevelOrder> order = std::make_shared<FakeLevelOrder>();
    std::shared_ptr<RecordingGameCore> gameCore = std::make_shared<RecordingGameCore>();
    bool declareTrackFinished = true;
    engine::Engine engine;
    engine::LogCapture log;

    User* user = nullptr;
    GameCoreDataModel* model = nullptr;
    StateManagerProxy* proxy = nullptr;
    engine::Animator* animator = nullptr;
    engine::SignalBus* bus = nullptr;
    UIManager* ui = nullptr;

private:
    Storage m_storage{store};
};

}  // namespace zaffle_states_test
