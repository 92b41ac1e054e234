#pragma once
// ResultScreenController: walks a finished level through the configured result screens
// (GameCoreConfig::ResultScreenItems), each shown only for the outcome it is meant for: the
// built-in result step (the lose or restart panel after a defeat, then the result panel),
// feature modules, or any panel. When the sequence is exhausted it asks the game to return
// to the menu; a restart or return-to-menu request from a panel tears it down early.
#include "core/commands/AbstractCommand.h"
#include "core/modules/operations/HideLoadingOperation.h"
#include "engine/di/SignalBus.h"
#include "engine/runtime/Disposable.h"
#include "engine/scene/Ref.h"
#include "gamecore/main/GameCoreConfig.h"
#include "gamecore/module/IResultScreenController.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

namespace varno {

class ILevelExit;
class ILevelResult;
class ModulesController;
class UIManager;
class UIPanel;
class UIPanelData;
struct HideModuleSignal;
struct StartHidePanelSignal;

// It carries a Lifetime: the panels it shows call back into it later.
class ResultScreenController : public IResultScreenController, public engine::Lifetime {
public:
    using Interfaces = std::tuple<IResultScreenController>;
    using ResultScreenItem = GameCoreConfig::ResultScreenItem;

    ResultScreenController() = default;
    ~ResultScreenController() override;
    ResultScreenController(const ResultScreenController&) = delete;
    ResultScreenController& operator=(const ResultScreenController&) = delete;

    void Inject(engine::DiContainer& container);

    void Show(engine::DiContainer& container, SessionArgs& args) override;
    virtual void ShowLosePanel(std::shared_ptr<AbstractCommand> hideModuleOperation);
    virtual void ShowRestartPanel(std::shared_ptr<AbstractCommand> hideModuleOperation);
    virtual void ShowResultPanel(std::shared_ptr<AbstractCommand> hideModuleOperation);

    // Back to idle: the result panel hidden, the queue emptied, every subscription dropped.
    void Hide();

    bool IsActive() const { return m_args != nullptr; }
    std::size_t QueuedScreens() const { return m_screenQueue.size(); }

protected:
    // The next screen for the level's outcome; the module operation it started, if any.
    std::shared_ptr<AbstractCommand> ShowNextScreen(std::shared_ptr<AbstractCommand> hideModuleOperation);
    // Shows a panel of the result screen by its table name, chained onto a module's hiding
    // when an operation is given.
    void ShowScreenPanel(const char* panelFullName, std::shared_ptr<UIPanelData> data,
                         const std::shared_ptr<AbstractCommand>& hideModuleOperation);
    void OnShowPanel();
    // The lose and restart panels' way back to the result panel.
    std::function<void()> ReturnToResultPanel();
    void OnStartModuleHide(const HideModuleSignal& signal);
    void OnUiPanelHide(const engine::Ref<UIPanel>& hidden);
    void OnPanelStartHide(const StartHidePanelSignal& signal);
    bool IsForOutcome(const ResultScreenItem& item) const;
    std::string GuidOf(const char* panelFullName) const;

    ILevelExit* m_levelExit = nullptr;
    ILevelResult* m_levelResult = nullptr;
    GameCoreConfig* m_gameCoreConfig = nullptr;
    ModulesController* m_modulesController = nullptr;
    engine::SignalBus* m_signalBus = nullptr;
    UIManager* m_uiManager = nullptr;
    HideLoadingOperation::Factory* m_hideLoadingOperationFactory = nullptr;

    std::deque<ResultScreenItem> m_screenQueue;
    std::optional<ResultScreenItem> m_currentResultScreenItem;
    engine::DiContainer* m_container = nullptr;
    SessionArgs* m_args = nullptr;

private:
    engine::Subscription m_restartSubscription;
    engine::Subscription m_returnToMenuSubscription;
    engine::Subscription m_panelHiddenSubscription;
    engine::Subscription m_moduleHideSubscription;
    engine::Subscription m_startHideSubscription;
    engine::Subscription m_moduleOperationSubscription;
};

}  // namespace varno
