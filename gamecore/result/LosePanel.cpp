/*
 * Offers a restart after a defeat and otherwise leads back to the menu. The revive buttons end in
 * OnRestartLevel, the skip button and the countdown in OnReturnToMenu. RestartNeedRv decides
 * whether a rewarded video stands between the click and RestartLevel. Both ways out hide the panel
 * first and then report, a restart to LevelResult and a return through the callback in the panel's
 * data.
 */
#include "gamecore/result/LosePanel.h"

#include "ads/contract/IAds.h"
#include "analytics/contract/IAnalytics.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "gamecore/main/GameCoreConfig.h"
#include "gamecore/result/TimerWidget.h"
#include "gamecore/states/StateRequests.h"

namespace varno {

void LosePanel::Inject(engine::DiContainer& container) {
    UiPanel::Inject(container);
    SetServices(&container.Resolve<IAds>(), &container.Resolve<IAnalytics>(), &container.Resolve<GameCoreConfig>(),
                &container.Resolve<ILevelResult>());
}

// Any of these may be null: each use below checks first and skips its step or falls back to a
// default.
void LosePanel::SetServices(IAds* ads, IAnalytics* analytics, GameCoreConfig* config, ILevelResult* levelResult) {
    Ads = ads;
    Analytics = analytics;
    Config = config;
    LevelResult = levelResult;
}

void LosePanel::Awake() {
    UiPanel::Awake();
    // Both revive buttons share one handler, and a button the template leaves out is skipped.
    if (m_reviveSmallButton) m_smallClick = m_reviveSmallButton->onClick.SubscribeScoped([this] { OnRestartLevel(); });
    if (m_reviveDefaultButton)
        m_defaultClick = m_reviveDefaultButton->onClick.SubscribeScoped([this] { OnRestartLevel(); });
    if (m_skipButton) m_skipClick = m_skipButton->onClick.SubscribeScoped([this] { OnReturnToMenu(); });
}

void LosePanel::Initialize(std::shared_ptr<UIPanelData> data) {
    UiPanel::Initialize(std::move(data));
    // The size setting is read here only, so a later change shows at the next Initialize.
    if (m_reviveSmallButton) m_reviveSmallButton->gameObject().SetActive(m_isReviveButtonSmall);
    if (m_reviveDefaultButton) m_reviveDefaultButton->gameObject().SetActive(!m_isReviveButtonSmall);
}

void LosePanel::ShowPanel(bool showInstance) {
    UiPanel::ShowPanel(showInstance);
    SendOfferEvent("offer_show_popup");
    if (!m_timerWidget) return;
    auto timer = std::make_shared<TimerWidgetData>();
    timer->Seconds = Config ? Config->RetryTimerSeconds() : 5.0f;
    timer->EventTimerFinished = [this](TimerWidget*) { OnReturnToMenu(); };
    m_timerWidget->gameObject().SetActive(true);
    m_timerWidget->ShowWidget(std::move(timer), false);
}

void LosePanel::HidePanel(bool hideInstance) {
    UiPanel::HidePanel(hideInstance);
    // A timer that is no longer showing is not hidden a second time.
    if (m_timerWidget && m_timerWidget->IsShowedValue()) m_timerWidget->HideWidget(false);
}

void LosePanel::OnRestartLevel() {
    if (!RestartNeedRv()) {
        RestartLevel();
        return;
    }
    // Sent on the click, before the video is requested, so it counts accepted offers and not
    // watched videos.
    SendOfferEvent("offer_accept_popup");
    if (!Ads) {
        engine::Log::Error("{}: no ads to show the revive video", FullName());
        return;
    }
    // Only a watched video restarts; a closed, failed or refused one leaves the panel as it is.
    // The reward arrives later, when the panel may be gone.
    Ads->TryShowRewardedVideo({}, {}, [self = engine::Ref<LosePanel>(this)] {
        if (LosePanel* panel = self.Get()) panel->RestartLevel();
    }, {}, kLevelRevivePlacement);
}

void LosePanel::RestartLevel() {
    // Reached straight from the button when no video is needed, otherwise from the reward
    // callback.
    InvokeHidePanel();
    if (LevelResult) LevelResult->OnLevelRestart();
}

void LosePanel::OnReturnToMenu() {
    // The countdown's end comes through here too, so letting it run out is reported as a skip.
    // RestartPanel sends no skip event.
    if (RestartNeedRv()) SendOfferEvent("offer_skip_popup");
    // Held by value: hiding may drop the panel's data.
    const auto data = Data();
    InvokeHidePanel();
    // Still callable after the hide because the local copy keeps the data alive.
    if (data && data->EventReturnToMenu) data->EventReturnToMenu();
}

void LosePanel::SendOfferEvent(const char* eventName) const {
    if (!Analytics) return;
    AnalyticsParameters parameters;
    parameters.Set("popup_name", std::string(kLevelRevivePlacement));
    Analytics->CustomEvent(eventName, &parameters, AnalyticsType::Default, true);
}

std::map<std::string, engine::Button*> LosePanel::ButtonFields() const {
    return {{"m_reviveSmallButton", m_reviveSmallButton},
            {"m_reviveDefaultButton", m_reviveDefaultButton},
            {"m_skipButton", m_skipButton}};
}

}  // namespace varno
