/*
 * Runs the lose panel's two ways out, retry and skip. A retry press goes through OnRestartLevel(),
 * which either calls RestartLevel() directly or waits for a rewarded video, depending on the
 * virtual RestartNeedRv(); RestartLevel() then closes the curtain, hides the panel and leaves the
 * level. Skip hides the panel and fires the callback carried in the panel data. The same virtual
 * also decides whether offer events are sent, so a subclass changes both by overriding it.
 */
#include "game/result/CustomLosePanel.h"

#include "ads/contract/IAds.h"
#include "analytics/contract/IAnalytics.h"
#include "core/ui/UIManager.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/result/MiddleImageWidget.h"
#include "game/transact/TransactCurtain.h"
#include "gamecore/main/GameCoreConfig.h"
#include "gamecore/result/LosePanel.h"
#include "gamecore/states/StateRequests.h"

namespace zaffle {

namespace engine = varno::engine;

void CustomLosePanel::Inject(engine::DiContainer& container) {
    UiPanel::Inject(container);
    Ads = &container.Resolve<varno::IAds>();
    Analytics = &container.Resolve<varno::IAnalytics>();
    Config = &container.Resolve<varno::GameCoreConfig>();
    LevelExit = &container.Resolve<varno::ILevelExit>();
}

void CustomLosePanel::Awake() {
    UiPanel::Awake();
    // The subscriptions are held in members, so these handlers, which capture this, end with the
    // panel.
    if (m_reviveSmallButton) m_smallClick = m_reviveSmallButton->onClick.SubscribeScoped([this] { OnRestartLevel(); });
    if (m_reviveDefaultButton)
        m_defaultClick = m_reviveDefaultButton->onClick.SubscribeScoped([this] { OnRestartLevel(); });
    if (m_skipButton) m_skipClick = m_skipButton->onClick.SubscribeScoped([this] { OnReturnToMenu(); });
}

void CustomLosePanel::Initialize(std::shared_ptr<varno::UIPanelData> data) {
    UiPanel::Initialize(std::move(data));
    // Exactly one retry style is active: with m_isReviveButtonSmall true the small button shows
    // and the default one is hidden, and the reverse when false.
    if (m_reviveSmallButton) m_reviveSmallButton->gameObject().SetActive(m_isReviveButtonSmall);
    if (m_reviveDefaultButton) {
        m_reviveDefaultButton->gameObject().SetActive(!m_isReviveButtonSmall);
        // A panel kept from an earlier defeat offers its retry again.
        m_reviveDefaultButton->SetInteractable(true);
    }
}

void CustomLosePanel::ShowPanel(bool showInstance) {
    UiPanel::ShowPanel(showInstance);
    if (m_middleImageWidget) {
        // Shown without a record, so the widget leaves its picture's visibility alone.
        m_middleImageWidget->ShowWidget(nullptr, false);
        m_middleImageWidget->gameObject().SetActive(true);
    }
    if (RestartNeedRv()) SendOfferEvent("offer_show_popup");
}

void CustomLosePanel::DeInitialize() {
    UiPanel::DeInitialize();
    if (m_middleImageWidget) {
        m_middleImageWidget->HideWidget(false);
        m_middleImageWidget->gameObject().SetActive(false);
    }
}

void CustomLosePanel::OnRestartLevel() {
    // The first press disables the retry; the curtain is already closing for it.
    if (m_reviveDefaultButton && !m_reviveDefaultButton->interactable()) return;
    if (!RestartNeedRv()) {
        RestartLevel();
        return;
    }
    SendOfferEvent("offer_accept_popup");
    // The reward arrives later, when the panel may be gone.
    if (Ads)
        Ads->TryShowRewardedVideo({}, {}, [self = engine::Ref<CustomLosePanel>(this)] {
            if (CustomLosePanel* panel = self.Get()) panel->RestartLevel();
        }, {}, varno::kLevelRevivePlacement);
}

void CustomLosePanel::RestartLevel() {
    // This flag blocks repeated presses from either button, since OnRestartLevel() checks it even
    // when the small button is the visible one. Initialize() sets it back.
    if (m_reviveDefaultButton) m_reviveDefaultButton->SetInteractable(false);
    // The panel is looked up again when this runs, because it may be destroyed while the curtain
    // closes.
    auto finish = [self = engine::Ref<CustomLosePanel>(this)] {
        CustomLosePanel* panel = self.Get();
        if (!panel) return;
        panel->InvokeHidePanel();
        if (panel->LevelExit) panel->LevelExit->OnReturnToMenu();
    };
    // Without a UI manager there is no curtain to wait for, so the exit happens at once.
    if (varno::UIManager* ui = Manager()) SetTransactPanelOpen(*ui, false, finish);
    else finish();
}

void CustomLosePanel::OnReturnToMenu() {
    if (RestartNeedRv()) SendOfferEvent("offer_skip_popup");
    // Fetched before hiding, so the callback below does not depend on what hiding does to the
    // panel's data.
    const auto data = Data();
    InvokeHidePanel();
    if (data && data->EventReturnToMenu) data->EventReturnToMenu();
}

void CustomLosePanel::SendOfferEvent(const char* eventName) const {
    if (!Analytics) return;
    varno::AnalyticsParameters parameters;
    // The popup is reported under the same name as the rewarded video's placement.
    parameters.Set("popup_name", std::string(varno::kLevelRevivePlacement));
    Analytics->CustomEvent(eventName, &parameters, varno::AnalyticsType::Default, true);
}

std::map<std::string, engine::Button*> CustomLosePanel::ButtonFields() const {
    return {{"m_reviveSmallButton", m_reviveSmallButton},
            {"m_reviveDefaultButton", m_reviveDefaultButton},
            {"m_skipButton", m_skipButton}};
}

}  // namespace zaffle
