/*
 * Plays the configured result screens one after another for a finished level attempt. Show clears
 * any earlier run and fills m_screenQueue, and ShowNextScreen takes items from it until one can be
 * shown. Each kind of screen leaves a subscription behind, and the matching hide event calls
 * ShowNextScreen again. An empty queue ends the run and returns to the menu, while a restart or a
 * return to the menu ends it early through Hide. Inject must have run before Show.
 */
#include "gamecore/result/ResultScreenController.h"

#include "core/modules/framework/ModuleSignals.h"
#include "core/modules/framework/ModulesController.h"
#include "core/modules/operations/HideModuleOperation.h"
#include "core/ui/HidePanelCommand.h"
#include "core/ui/PanelSignals.h"
#include "core/ui/UIManager.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "gamecore/main/SessionArgs.h"
#include "gamecore/result/LosePanel.h"
#include "gamecore/result/ResultPanel.h"
#include "gamecore/states/StateRequests.h"

namespace varno {

ResultScreenController::~ResultScreenController() = default;

void ResultScreenController::Inject(engine::DiContainer& container) {
    m_levelExit = &container.Resolve<ILevelExit>();
    m_levelResult = &container.Resolve<ILevelResult>();
    m_gameCoreConfig = &container.Resolve<GameCoreConfig>();
    m_modulesController = &container.Resolve<ModulesController>();
    m_signalBus = &container.Resolve<engine::SignalBus>();
    // The panel manager comes with the scene, possibly after this controller was made: it is
    // required once a result screen is shown.
    m_uiManager = container.TryResolve<UIManager>();
    m_hideLoadingOperationFactory = &container.Resolve<HideLoadingOperation::Factory>();
}

void ResultScreenController::Show(engine::DiContainer& container, SessionArgs& args) {
    // Hide empties the queue and clears m_args, so it has to run before either is filled.
    Hide();
    m_container = &container;
    m_args = &args;
    if (!m_uiManager) m_uiManager = &container.Resolve<UIManager>();
    m_restartSubscription = m_levelResult->OnLevelRestartEvent.SubscribeScoped([this] { Hide(); });
    m_returnToMenuSubscription = m_levelExit->OnReturnToMenuEvent.SubscribeScoped([this] { Hide(); });
    // Items are queued in the order of the configuration; those of undefined type are dropped here
    // and never reach the switch in ShowNextScreen.
    for (const auto& item : m_gameCoreConfig->ResultScreenItems())
        if (item.m_resultType != GameCoreConfig::ResultScreenType::Undefined) m_screenQueue.push_back(item);
    ShowNextScreen(nullptr);
}

// hideModuleOperation is the running hide of the module just left, to which the next screen can be
// attached; once an item is skipped it is dropped and the following item is shown on its own. The
// result is non-null only when a module comes next, which OnPanelStartHide relies on.
std::shared_ptr<AbstractCommand> ResultScreenController::ShowNextScreen(
    std::shared_ptr<AbstractCommand> hideModuleOperation) {
    using Type = GameCoreConfig::ResultScreenType;
    while (true) {
        if (m_screenQueue.empty()) {
            // Hide drops the return-to-menu subscription first, so the call below does not lead
            // back into this controller.
            Hide();
            m_levelExit->OnReturnToMenu();
            return nullptr;
        }
        m_currentResultScreenItem = m_screenQueue.front();
        m_screenQueue.pop_front();
        const ResultScreenItem& item = *m_currentResultScreenItem;
        if (!IsForOutcome(item)) {
            engine::Log::Info("Not show  " + item.ToString());
            m_currentResultScreenItem.reset();
            hideModuleOperation.reset();
            continue;
        }
        engine::Log::Info("ShowNextScreen " + item.ToString());
        switch (item.m_resultType) {
        case Type::Module: {
            std::shared_ptr<AbstractCommand> operation;
            // With no hide in progress the module is started directly; otherwise it is joined to
            // that hide, and the same operation then stands for both. If neither works, the loop
            // moves on to the next item.
            if (!hideModuleOperation) {
                operation = m_modulesController->TryShowModule(item.m_moduleName);
            } else if (auto* hide = dynamic_cast<HideModuleOperation*>(hideModuleOperation.get());
                       hide && hide->AndShowModule(item.m_moduleName)) {
                operation = hideModuleOperation;
            }
            if (!operation) {
                hideModuleOperation.reset();
                continue;
            }
            m_moduleHideSubscription = m_signalBus->SubscribeScoped<HideModuleSignal>(
                    [this](const HideModuleSignal& signal) { OnStartModuleHide(signal); });
            return operation;
        }
        case Type::UiPanel: {
            if (!item.m_panelReference) {
                engine::Log::Error("{}: no panel to show", item.ToString());
                hideModuleOperation.reset();
                continue;
            }
            // Subscribed before the panel is shown, so that even a very early hide is noticed and
            // the sequence cannot stall.
            m_panelHiddenSubscription =
                m_uiManager->EventPanelHide.SubscribeScoped([this](const engine::Ref<UIPanel>& hidden) { OnUiPanelHide(hidden); });
            m_uiManager->ShowPanel(*item.m_panelReference, nullptr, m_container);
            return nullptr;
        }
        case Type::Result:
            // A win goes straight to the result panel. A defeat with a RestartsCount of 0 gets the
            // lose panel, and with 1 or more the restart panel. Missing args are treated as a
            // first defeat.
            if (m_args && m_args->IsWin) ShowResultPanel(hideModuleOperation);
            else if (!m_args || m_args->RestartsCount <= 0) ShowLosePanel(hideModuleOperation);
            else ShowRestartPanel(hideModuleOperation);
            return nullptr;
        case Type::Undefined:
            continue;
        }
    }
}

bool ResultScreenController::IsForOutcome(const ResultScreenItem& item) const {
    // Without args the attempt counts as a defeat. An item with both flags off is passed over for
    // either outcome.
    const bool isWin = m_args && m_args->IsWin;
    return isWin ? item.m_onWin : item.m_onDefeat;
}

void ResultScreenController::OnStartModuleHide(const HideModuleSignal& signal) {
    // The signal also arrives for other modules; only the one shown as the current item moves the
    // sequence on.
    if (!m_currentResultScreenItem || signal.ModuleName != m_currentResultScreenItem->m_moduleName) return;
    // Disposed before the next screen is shown, because a following module stores its own
    // subscription in this same field and would lose it if the order were reversed.
    m_moduleHideSubscription.Dispose();
    ShowNextScreen(signal.Operation);
}

void ResultScreenController::OnUiPanelHide(const engine::Ref<UIPanel>& hidden) {
    // The event reports other panels as well, so the hidden one is compared by id with the current
    // item, which also has to be a panel item.
    UIPanel* panel = hidden.Get();
    if (!panel || !m_currentResultScreenItem || !m_currentResultScreenItem->m_panelReference ||
        panel->PanelId() != *m_currentResultScreenItem->m_panelReference)
        return;
    // As with modules, the field must be free before ShowNextScreen, which may fill it again for
    // another panel.
    m_panelHiddenSubscription.Dispose();
    ShowNextScreen(nullptr);
}

void ResultScreenController::ShowLosePanel(std::shared_ptr<AbstractCommand> hideModuleOperation) {
    // When the lose panel is switched off in the configuration, a defeat goes directly to the
    // result panel.
    if (!m_gameCoreConfig->ShowLosePanelOnLose()) {
        ShowResultPanel(std::move(hideModuleOperation));
        return;
    }
    auto data = std::make_shared<LosePanelData>();
    data->EventReturnToMenu = ReturnToResultPanel();
    ShowScreenPanel(kLosePanelFullName, std::move(data), hideModuleOperation);
}

void ResultScreenController::ShowRestartPanel(std::shared_ptr<AbstractCommand> hideModuleOperation) {
    auto data = std::make_shared<RestartPanelData>();
    data->EventReturnToMenu = ReturnToResultPanel();
    ShowScreenPanel(kRestartPanelFullName, std::move(data), hideModuleOperation);
}

// The panels call back later (a button, their countdown), when the controller may be gone.
std::function<void()> ResultScreenController::ReturnToResultPanel() {
    return [self = engine::Ref<ResultScreenController>(this)] {
        if (ResultScreenController* controller = self.Get()) controller->ShowResultPanel(nullptr);
    };
}

void ResultScreenController::ShowResultPanel(std::shared_ptr<AbstractCommand> hideModuleOperation) {
    // Wins arrive here directly, defeats mostly through the callback of the lose or restart panel.
    // The subscription is made only now, so the sequence moves on when the result panel starts to
    // hide and not when those earlier panels do.
    m_startHideSubscription = m_signalBus->SubscribeScoped<StartHidePanelSignal>(
            [this](const StartHidePanelSignal& signal) { OnPanelStartHide(signal); });
    ShowScreenPanel(kResultPanelFullName, std::make_shared<ResultPanelData>(m_args), hideModuleOperation);
}

void ResultScreenController::ShowScreenPanel(const char* panelFullName, std::shared_ptr<UIPanelData> data,
                                             const std::shared_ptr<AbstractCommand>& hideModuleOperation) {
    const std::string guid = GuidOf(panelFullName);
    if (guid.empty()) {
        // Without the panel the player would be stuck on the level's end: go on to the next screen.
        engine::Log::Error("The panel table has no row for {}: the screen is skipped", panelFullName);
        ShowNextScreen(nullptr);
        return;
    }
    auto shown = [self = engine::Ref<ResultScreenController>(this)] {
        if (ResultScreenController* controller = self.Get()) controller->OnShowPanel();
    };
    // A module that is still hiding takes the panel along as its follow-up; otherwise the panel
    // manager shows it at once. Both routes end in OnShowPanel.
    if (auto* hide = dynamic_cast<HideModuleOperation*>(hideModuleOperation.get()))
        hide->AndShowPanel(guid, std::move(data), m_container, shown, false);
    else
        m_uiManager->ShowPanel(guid, std::move(data), m_container, shown);
}

void ResultScreenController::OnShowPanel() {
    // A loading overlay left up by a module that came before must not cover the panel.
    m_hideLoadingOperationFactory->Create()->Execute();
}

void ResultScreenController::OnPanelStartHide(const StartHidePanelSignal& signal) {
    // Hides of other panels are ignored, and the subscription stays in place for the result panel.
    if (!dynamic_cast<ResultPanel*>(signal.Panel)) return;
    // Released first, since the next item may be a result panel again and would set this field
    // anew.
    m_startHideSubscription.Dispose();
    auto operation = ShowNextScreen(nullptr);
    // Without an operation the next screen is a panel or the run is over, so the hide that has
    // begun simply continues.
    if (!operation || !signal.Command) return;
    // A module comes next: the result panel stays up behind its loading and goes once the
    // module's show is done.
    signal.Command->Cancel();
    const std::string guid = GuidOf(kResultPanelFullName);
    m_moduleOperationSubscription = operation->Completed.SubscribeScoped([this, guid](ICommand&, bool) {
        m_moduleOperationSubscription.Dispose();
        if (m_uiManager->IsShow(guid)) m_uiManager->HidePanel(guid);
    });
}

// Serves both to clear the way for a new run and to end one, so it has to work when nothing is
// showing and when no panel manager is known yet.
void ResultScreenController::Hide() {
    if (m_uiManager) {
        const std::string guid = GuidOf(kResultPanelFullName);
        if (!guid.empty() && m_uiManager->IsShow(guid)) m_uiManager->HidePanel(guid);
    }
    m_screenQueue.clear();
    m_currentResultScreenItem.reset();
    m_panelHiddenSubscription.Dispose();
    m_returnToMenuSubscription.Dispose();
    m_restartSubscription.Dispose();
    m_startHideSubscription.Dispose();
    m_moduleHideSubscription.Dispose();
    m_args = nullptr;
}

std::string ResultScreenController::GuidOf(const char* panelFullName) const {
    // A missing manager gives the same empty result as a missing row, so callers need only one
    // check.
    if (!m_uiManager) return {};
    const auto& table = m_uiManager->PanelGuids();
    const auto it = table.find(panelFullName);
    return it == table.end() ? std::string() : it->second;
}

}  // namespace varno
