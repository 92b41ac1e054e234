#pragma once
// A game-state machine over fakes, as the game core's container would make it: the profile
// and the game-core data model over an in-memory preference store, the recording analytics
// and the fake ads, a level loader whose loads finish when the test says so, a level order
// with chosen sublevel counts, and a real panel manager. A suite names its state graph and
// its state types and registers the panels it shows; tests adjust `config`, `order` and the
// fakes before Start().
#include "core/modules/model/BindData.h"
#include "core/modules/model/User.h"
#include "core/storage/Storage.h"
#include "core/ui/UIManager.h"
#include "core/ui/UIPanelsTable.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerJson.h"
#include "engine/assets/ContentPaths.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "gamecore/main/GameCoreConfig.h"
#include "gamecore/main/GameCoreDataModel.h"
#include "gamecore/main/IGameCore.h"
#include "gamecore/main/SessionArgs.h"
#include "gamecore/states/GameStates.h"
#include "analytics/contract/ILevelCompleteListener.h"
#include "gamecore/states/ILevelLoader.h"
#include "gamecore/states/ILevelOrder.h"
#include "gamecore/states/StateManagerProxy.h"
#include "tests/support/ads/FakeAds.h"
#include "tests/support/analytics/RecordingAnalytics.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace varno::testing {

// Loads finish when the test calls FinishLoads (a level resource arrives on a later frame);
// shows finish at once.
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
        return std::exchange(showing, false);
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
    struct Shown {
        bool isWin;
        int restartsCount;
    };
    void ShowResult(SessionArgs& args) override { shown.push_back({args.IsWin, args.RestartsCount}); }
    std::vector<bool> Wins() const {
        std::vector<bool> wins;
        for (const auto& s : shown) wins.push_back(s.isWin);
        return wins;
    }
    std::vector<Shown> shown;
};

class RecordingCompleteListener final : public ILevelCompleteListener {
public:
    void OnLevelComplete(int levelNumber) override { levelNumbers.push_back(levelNumber); }
    std::vector<int> levelNumbers;
};

class GameStatesWorld : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPanels();  // before the panel manager reads the panel table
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
        ui = &engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        container.Bind<UIManager>().FromInstance(*ui);
    }
    void TearDown() override {
        // The manager cancels commands still running when it is destroyed, and a cancel
        // completing inside that loop upsets it: let every panel command finish first.
        engine.RunUntil([&] { return ui->CommandsInProgress().empty(); }, 600);
        if (!m_panelsProvider.empty()) UIPanelsGuidProvider::Unregister(m_panelsProvider);
    }

    // The suite's state graph (a content path) and the state types it names.
    virtual std::string StateGraph() const = 0;
    virtual void RegisterStateTypes() = 0;
    // Templates, catalogue entries and panel-table rows of the panels the suite shows.
    virtual void RegisterPanels() {}
    // Once installed, before the models load: signals and set-up the suite's panels need.
    virtual void OnInstalled() {}

    // Registers panel-table rows for the test, withdrawn when it ends.
    void RegisterPanelRows(std::string provider, PanelGuidTable rows) {
        m_panelsProvider = std::move(provider);
        UIPanelsGuidProvider::Register(m_panelsProvider, std::move(rows));
    }

    // Binds the models, finishes installing and makes the state machine over the container.
    void Start() {
        user = &BindData<User>(container);
        model = &BindData<GameCoreDataModel>(container);
        if (withCompleteListener) container.Bind<ILevelCompleteListener>().FromInstance(completeListener);
        container.FinishInstalling();
        bus = &container.Resolve<engine::SignalBus>();
        bus->DeclareSignal<SessionArgsSignal>().OptionalSubscriber();
        OnInstalled();
        user->Load();
        model->Load();
        proxy = &container.Resolve<StateManagerProxy>();
        RegisterStateTypes();
        auto* object = engine::GameObject::Create("GameStates");
        animator = &object->AddComponent<engine::Animator>(
            engine::LoadAnimatorController(engine::ContentPath(StateGraph())));
        ASSERT_EQ(InjectGameStates(*animator, container), 7);
    }

    std::string State() const { return std::string(animator->GetCurrentStateName()); }
    // A few frames: enough for every trigger set in an enter to be taken.
    void Frames(int n = 3) { engine.RunFrames(n); }
    bool RunUntil(const std::function<bool()>& done, int frames = 600) { return engine.RunUntil(done, frames); }
    int Int(std::string_view name) const { return animator->GetInteger(name); }
    UserModel& Profile() { return user->Data(); }

    // From the start of the game scene to the menu, past the loading state and its load.
    void ToMenu() {
        ASSERT_TRUE(RunUntil([&] { return !loader->loads.empty(); })) << "the loading state loads nothing";
        loader->FinishLoads();
        ASSERT_TRUE(RunUntil([&] { return State() == "Menu"; })) << "stuck in " << State();
    }
    // From the menu into the first sublevel of a level.
    void StartLevel() {
        proxy->OnStateComplete();
        ASSERT_TRUE(RunUntil([&] { return State() == "SubLevelStart"; })) << "stuck in " << State();
    }

    // Declared first so it goes last: the engine tears the state machine down (its states
    // leave the proxy) while the container and the fakes are still alive.
    engine::PreferenceStore store;
    engine::DiContainer container;
    std::shared_ptr<GameCoreConfig> config = std::make_shared<GameCoreConfig>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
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
    engine::SignalBus* bus = nullptr;
    UIManager* ui = nullptr;

private:
    Storage m_storage{store};
    std::string m_panelsProvider;
};

}  // namespace varno::testing
