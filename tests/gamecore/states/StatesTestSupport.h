#pragma once
// A game-state machine over fakes: the profile and the game-core data model over an
// in-memory preference store, a recording analytics and ads, a level loader whose loads
// finish when the test says so, and a level order with chosen sublevel counts.
#include "ads/contract/IAds.h"
#include "analytics/contract/IAnalytics.h"
#include "core/modules/model/BindData.h"
#include "core/modules/model/User.h"
#include "core/storage/Storage.h"
#include "core/ui/UIManager.h"
#include "core/ui/UiPanel.h"
#include "engine/assets/AssetStore.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/RectTransform.h"
#include "gamecore/main/MenuPanelData.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerJson.h"
#include "engine/assets/ContentPaths.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/runtime/Engine.h"
#include "gamecore/main/GameCoreConfig.h"
#include "gamecore/main/GameCoreDataModel.h"
#include "gamecore/main/IGameCore.h"
#include "gamecore/states/GameStates.h"
#include "gamecore/states/ILevelCompleteListener.h"
#include "gamecore/states/ILevelLoader.h"
#include "gamecore/states/ILevelOrder.h"
#include "gamecore/states/StateManagerProxy.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace states_test {

using namespace varno;

struct SentEvent {
    std::string name;
    AnalyticsParameters parameters;
    bool hadParameters = false;
    AnalyticsType type = AnalyticsType::All;
    bool trackDefaultParams = false;
};

class RecordingAnalytics final : public IAnalytics {
public:
    std::vector<ParametersFillerFunc>& ParametersFiller() override { return m_fillers; }
    void CustomEvent(const std::string& eventName, const AnalyticsParameters* parameters, AnalyticsType type,
                     bool trackDefaultParams) override {
        events.push_back({eventName, parameters ? *parameters : AnalyticsParameters{}, parameters != nullptr, type,
                          trackDefaultParams});
    }
    void CustomEvent(const AnalyticsEvent& e, AnalyticsType type, bool trackDefaultParams) override {
        CustomEvent(e.Name(), &e.Parameters(), type, trackDefaultParams);
    }
    void OnShareAnalyticsDataValueSet(AnalyticsStatus) override {}

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        return names;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e.name == name;
        return n;
    }
    const SentEvent* Last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }

    std::vector<SentEvent> events;

private:
    std::vector<ParametersFillerFunc> m_fillers;
};

class RecordingAds final : public IAds {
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
    engine::Event<>& EventInterstitialAdClosed() override { return m_e[9]; }
    engine::Event<>& EventInterstitialAdShowFailed() override { return m_e[10]; }
    engine::Event<>& EventBannerAdClicked() override { return m_e[11]; }
    bool IsSkipRewardedVideo() const override { return false; }
    void SetIsSkipRewardedVideo(bool) override {}
    bool IsRewardedVideoAvailable() const override { return false; }
    bool IsSkipInterstitial() const override { return false; }
    void SetIsSkipInterstitial(bool) override {}
    bool IsInterstitialAvailable() const override { return false; }
    void TryShowRewardedVideo(AdCallback, AdCallback, AdCallback, AdErrorCallback, const std::string&) override {}
    bool ShowInterstitial(const std::string&) override { return false; }
    void DisplayBanner() override {}
    void HideBanner() override {}
    void ClearInterstitialTimer() override { ++clearedTimers; }
    void StopInterstitialCooldown() override {}
    void OnShareAdsDataValueSet(AnalyticsStatus) override {}

    int clearedTimers = 0;

private:
    engine::Event<bool> m_availability;
    engine::Event<> m_e[12];
};

// Loads finish when the test calls FinishLoads (a level resource arrives on a later frame).
class FakeLevelLoader final : public ILevelLoader {
public:
    void Load(const std::string& levelId, LoadedCallback onLoaded) override {
        loads.push_back(levelId);
        if (onLoaded) m_pending.push_back(std::move(onLoaded));
    }
    void Show(const std::string& levelId, ShowCallback onShowed, bool reshow) override {
        shows.push_back(levelId);
        reshows.push_back(reshow);
        showing = true;
        if (onShowed) onShowed(nullptr);
    }
    bool TryHideCurrentLevel() override {
        ++hides;
        bool was = showing;
        showing = false;
        return was;
    }
    void FinishLoads() {
        auto pending = std::move(m_pending);
        m_pending.clear();
        for (auto& callback : pending) callback();
    }

    std::vector<std::string> loads;
    std::vector<std::string> shows;
    std::vector<bool> reshows;
    int hides = 0;
    bool showing = false;

private:
    std::vector<LoadedCallback> m_pending;
};

// Level i has subLevelCounts[i] sublevels (the last count repeats past the end); the
// resource of level i, sublevel s is "L<i>_<s>".
class FakeLevelOrder final : public ILevelOrder {
public:
    std::string GetTargetLevelId(const User& user) override {
        return fmt::format("L{}_{}", user.Data().CurrentLevelIndex.Value(), user.Data().CurrentSubLevel.Value());
    }
    int SubLevelsCount(int levelIndex) override {
        if (subLevelCounts.empty()) return 1;
        auto i = static_cast<std::size_t>(levelIndex);
        return i < subLevelCounts.size() ? subLevelCounts[i] : subLevelCounts.back();
    }
    std::vector<int> subLevelCounts{1};
};

class RecordingGameCore final : public IGameCore {
public:
    void ShowResult(SessionArgs& args) override { shown.push_back({args.IsWin, args.RestartsCount}); }
    struct Shown {
        bool isWin;
        int restartsCount;
    };
    std::vector<Shown> shown;
};

class RecordingCompleteListener final : public ILevelCompleteListener {
public:
    void OnLevelComplete(int levelNumber) override { levelNumbers.push_back(levelNumber); }
    std::vector<int> levelNumbers;
};

// The menu panel as the panel table knows it, made from a bare template.
struct TestMenuPanel : UiPanel<MenuPanelData> {
    static constexpr const char* kFullName = kMenuPanelFullName;
};
inline constexpr const char* kMenuGuid = "0b000000000000000000000000000001";

// The container the game core would make, and the state graph over it. Tests adjust
// `config` and `order` before Start().
class GameStatesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        container.Bind<IStorage>().FromInstance(m_storage);
        container.BindFactory<SaveDataCommand, SaveDataCommand::Factory>();
        container.BindFactory<LoadDataCommand, LoadDataCommand::Factory>();
        engine::SignalBusInstaller::Install(container);
        container.BindInterfacesAndSelfTo<StateManagerProxy>().AsSingle();
        container.Bind<GameCoreConfig>().FromInstance(config);
        container.Bind<IAnalytics>().FromInstance(analytics);
        container.Bind<IAds>().FromInstance(ads);
        container.Bind<ILevelLoader>().FromInstance(loader);
        container.Bind<ILevelOrder>().FromInstance(order);
        container.Bind<IGameCore>().FromInstance(gameCore);
        SetUpPanels();
        container.Bind<UIManager>().FromInstance(*ui);
    }
    void TearDown() override { UIPanelsGuidProvider::Unregister("Tests.GameStatesPanels"); }

    // The menu panel's template: a bare one unless a suite needs the real panel.
    virtual engine::ObjectTemplate MenuTemplate() {
        engine::ObjectTemplate menu;
        menu.name = "MenuPanel";
        menu.build = [](const engine::ObjectTemplate& self, engine::Transform* parent) {
            auto* root = engine::GameObject::CreateWith<engine::RectTransform>(self.name, parent);
            root->AddComponent<TestMenuPanel>();
            return root;
        };
        return menu;
    }
    void SetUpPanels() {
        engine::ObjectTemplate menu = MenuTemplate();
        engine.Get<engine::TemplateRegistry>().Register(menu);
        engine::Catalog catalog;
        engine::CatalogEntry entry;
        entry.guid = kMenuGuid;
        entry.address = "MenuPanel";
        entry.kind = engine::AssetKind::ObjectTemplate;
        entry.templateName = menu.name;
        catalog.Add(std::move(entry));
        engine.Get<engine::AssetStore>().SetCatalog(std::move(catalog), engine::ContentPath(""));
        UIPanelsGuidProvider::Register("Tests.GameStatesPanels", {{kMenuPanelFullName, kMenuGuid}});
        ui = &engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    }
    bool MenuShown() const { return ui->IsShow(kMenuGuid); }
    // The menu panel's data while it is shown; none otherwise.
    std::shared_ptr<MenuPanelData> MenuData() const {
        auto* panel = ui->TryGetPanel<TestMenuPanel>();
        return panel ? panel->Data() : nullptr;
    }

    // Binds the models, finishes installing and makes the state machine.
    void Start() {
        user = &BindData<User>(container);
        model = &BindData<GameCoreDataModel>(container);
        if (withCompleteListener) container.Bind<ILevelCompleteListener>().FromInstance(completeListener);
        container.FinishInstalling();
        container.Resolve<engine::SignalBus>().DeclareSignal<SessionArgsSignal>().OptionalSubscriber();
        user->Load();
        model->Load();
        proxy = &container.Resolve<StateManagerProxy>();
        RegisterGameStates();
        auto* object = engine::GameObject::Create("GameStates");
        animator = &object->AddComponent<engine::Animator>(
            engine::LoadAnimatorController(engine::ContentPath("animators/GameStates.json")));
        ASSERT_EQ(InjectGameStates(*animator, container), 7);
    }

    std::string State() const { return std::string(animator->GetCurrentStateName()); }
    // A few frames: enough for every trigger set in an enter to be taken.
    void Frames(int n = 3) { engine.RunFrames(n); }
    // From the start of the game scene to the menu, past the loading state.
    void ToMenu() {
        Frames();
        loader->FinishLoads();
        Frames();
        ASSERT_EQ(State(), "Menu");
    }
    // From the menu into the first sublevel of a level.
    void StartLevel() {
        proxy->OnStateComplete();
        Frames();
        ASSERT_EQ(State(), "SubLevelStart");
    }
    int Int(std::string_view name) const { return animator->GetInteger(name); }
    UserModel& Profile() { return user->Data(); }

    // Declared first so it goes last: the engine tears the state machine down (its states
    // leave the proxy) while the container and the fakes are still alive.
    engine::PreferenceStore store;
    engine::DiContainer container;
    std::shared_ptr<GameCoreConfig> config = std::make_shared<GameCoreConfig>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<RecordingAds> ads = std::make_shared<RecordingAds>();
    std::shared_ptr<FakeLevelLoader> loader = std::make_shared<FakeLevelLoader>();
    std::shared_ptr<FakeLevelOrder> order = std::make_shared<FakeLevelOrder>();
    std::shared_ptr<RecordingGameCore> gameCore = std::make_shared<RecordingGameCore>();
    std::shared_ptr<RecordingCompleteListener> completeListener = std::make_shared<RecordingCompleteListener>();
    bool withCompleteListener = false;
    engine::Engine engine;
    engine::LogCapture log;

    User* user = nullptr;
    GameCoreDataModel* model = nullptr;
    StateManagerProxy* proxy = nullptr;
    engine::Animator* animator = nullptr;
    UIManager* ui = nullptr;

private:
    Storage m_storage{store};
};

}  // namespace states_test
