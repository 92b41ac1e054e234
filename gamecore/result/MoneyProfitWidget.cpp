/*
 * Handles one showing of the payout from layout choice to closing the panels. ShowWidget picks the
 * offer, plain win or defeat layout, and each layout binds its buttons to the handlers below. The
 * paying handlers meet in AddMoneyFromTag, which credits the user and ends, through
 * OnCoinsAnimEnded, in hiding the result and coins panels. m_received lets a showing pay once,
 * while m_nothanksSequence tracks the delayed no-thanks button. Inject has to run before the first
 * ShowWidget, since the resolved pointers are used without checks.
 */
#include "gamecore/result/MoneyProfitWidget.h"

#include "ads/contract/IAds.h"
#include "analytics/contract/IAnalytics.h"
#include "core/modules/coins/CoinsAwaiter.h"
#include "core/modules/coins/CoinsPanel.h"
#include "core/modules/model/User.h"
#include "core/modules/text/GameStrings.h"
#include "core/ui/UIManager.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/routine/Routines.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamecore/result/ResultNextButtonWidget.h"
#include "gamecore/result/ResultScreenData.h"
#include "gamecore/states/StateRequests.h"

#include <fmt/format.h>

namespace varno {

void MoneyProfitWidget::Inject(engine::DiContainer& container) {
    m_resultScreenData = &container.Resolve<ResultScreenData>();
    m_uiManager = &container.Resolve<UIManager>();
    Ads = &container.Resolve<IAds>();
    m_user = &container.Resolve<User>();
    Analytics = &container.Resolve<IAnalytics>();
    m_signalBus = &container.Resolve<engine::SignalBus>();
    LevelResult = &container.Resolve<ILevelResult>();
}

void MoneyProfitWidget::ShowWidget(std::shared_ptr<UIPanelData> widgetData, bool immediate) {
    TypedUiAnimatedWidget::ShowWidget(std::move(widgetData), immediate);
    // A reveal still waiting from an earlier showing would otherwise switch the no-thanks button
    // on in the middle of this one.
    CancelNoThanksReveal();
    const auto& data = Data();
    if (!data || data->SoftMoneyProfit <= 0.0) {
        HideWidget(true);
        return;
    }
    m_received = false;
    // The coins panel goes up now because AddMoneyFromTag flies coins only if it finds that panel
    // showing. Without a table row for it, the payout still works but skips the flight.
    if (const std::string coins = GuidOf(CoinsPanel::kFullName); !coins.empty()) {
        const engine::Vector2 anchor(m_coinsPanelAnchorPosition.x, m_coinsPanelAnchorPosition.y);
        m_uiManager->ShowPanel(coins, std::make_shared<CoinsPanelData>(anchor));
    }
    if (m_moneyProfitText) m_moneyProfitText->SetText(GameStrings::GetMoneyShortVariant(data->SoftMoneyProfit, "0"));
    // The rebuild follows the text change, so that the group is laid out around the new amount and
    // not the previous one.
    if (m_moneyProfitLayoutGroup) {
        m_moneyProfitLayoutGroup->SetLayout();
        if (auto* rect = engine::RectTransform::Of(m_moneyProfitLayoutGroup->gameObject()))
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
    if (!data->IsWin) ShowDefeat();
    else if (data->HasMultiplier()) ShowWinOffer(*data);
    else ShowWinWithoutOffer();
}

// With a base of 120 and a factor of 3 the title reads "x3" and the profit text is made from 360,
// the same product that OnMultiplierVideoWatched pays.
void MoneyProfitWidget::ShowWinOffer(const MoneyProfitData& data) {
    SendOfferEvent("offer_show_popup");
    SetShown(m_noMultiplierRectTransform, false);
    SetShown(NoMultiplierReplay(), false);
    SetShown(NoMultiplierContinue(), false);
    SetShown(m_multiplierRectTransform, true);
    SetShown(m_multiplierYesButton, true);
    if (m_multiplierYesTitleText) m_multiplierYesTitleText->SetText(fmt::format("x{}", data.Multiplier));
    Bind(m_multiplierYesButton, m_yesClick, &MoneyProfitWidget::OnMultiplierYesButtonClicked);
    Bind(m_NoThanksButton, m_noClick, &MoneyProfitWidget::OnMultiplierNoButtonClicked);
    // Declining is offered only after the player has had a moment to look at the offer.
    SetShown(m_NoThanksButton, false);
    // The handle is kept so that hiding the widget, showing it again or paying the reward can stop
    // the wait.
    m_nothanksSequence = StartRoutine(RevealNoThanks());
    if (m_multiplierProfitText)
        m_multiplierProfitText->SetText(
            GameStrings::GetMoneyShortVariant(data.SoftMoneyProfit * data.Multiplier, "0"));
}

void MoneyProfitWidget::ShowWinWithoutOffer() {
    // Intended: a win without an offer still pays the level's base, through continue.
    SetShown(m_multiplierRectTransform, false);
    // No-thanks is switched separately from the multiplier group in each layout, because a defeat
    // shows the button while that group is hidden.
    SetShown(m_NoThanksButton, false);
    SetShown(NoMultiplierReplay(), false);
    SetShown(m_noMultiplierRectTransform, true);
    SetShown(NoMultiplierContinue(), true);
    Bind(NoMultiplierContinue(), m_continueClick, &MoneyProfitWidget::OnNoMultiplierContinueClicked);
}

// No-thanks is visible at once here, with no delay, and uses the same click slot as in the offer
// layout, so Bind replaces whatever an earlier showing left there.
void MoneyProfitWidget::ShowDefeat() {
    SetShown(m_multiplierRectTransform, false);
    SetShown(NoMultiplierContinue(), false);
    SetShown(m_noMultiplierRectTransform, true);
    SetShown(m_NoThanksButton, true);
    Bind(m_NoThanksButton, m_noClick, &MoneyProfitWidget::OnMultiplierNoButtonClicked);
    SetShown(NoMultiplierReplay(), m_isReplayButton);
    if (m_isReplayButton) Bind(NoMultiplierReplay(), m_replayClick, &MoneyProfitWidget::OnReplayClicked);
}

// Cancelling the reveal keeps the delay from switching a button on after the widget has gone.
void MoneyProfitWidget::HideWidget(bool immediate) {
    TypedUiAnimatedWidget::HideWidget(immediate);
    CancelNoThanksReveal();
}

// The flag is read on each call, so showing, binding and the coins' starting point agree on one
// button only while m_isShortNoMultiplier stays unchanged during a showing.
engine::Button* MoneyProfitWidget::NoMultiplierContinue() const {
    return m_isShortNoMultiplier ? m_noMultiplierContinueShort : m_noMultiplierContinue;
}

engine::Button* MoneyProfitWidget::NoMultiplierReplay() const {
    return m_isShortNoMultiplier ? m_noMultiplierReplayShort : m_noMultiplierReplay;
}

void MoneyProfitWidget::OnMultiplierYesButtonClicked() {
    if (m_received) return;
    // Sent before the video is requested, so it counts taps on the offer and not finished videos;
    // a retry sends it again.
    SendOfferEvent("offer_accept_popup");
    // Only a watched video pays; closed early, failed or refused, both choices stay open.
    // The reward arrives later, when the panel may be gone.
    Ads->TryShowRewardedVideo({}, {}, [self = engine::Ref<MoneyProfitWidget>(this)] {
        if (MoneyProfitWidget* widget = self.Get()) widget->OnMultiplierVideoWatched();
    }, {}, m_placementPopupName);
}

void MoneyProfitWidget::OnMultiplierVideoWatched() {
    // No-thanks may have paid while the reward was on its way; the late reward is then dropped
    // instead of paying a second time.
    if (m_received || !Data()) return;
    // Stored before paying, because AddMoneyFromTag can close the result panel before it returns.
    m_resultScreenData->SetProfitMultiplierTryIndex(0);
    AddMoneyFromTag(Data()->SoftMoneyProfit * Data()->Multiplier, m_multiplierYesButton);
    // A reward that arrives before the delay is over must not be followed by a no-thanks button
    // appearing.
    CancelNoThanksReveal();
}

void MoneyProfitWidget::OnMultiplierNoButtonClicked() {
    if (m_received || !Data()) return;
    SendOfferEvent("offer_skip_popup");
    // An index of 2 becomes 3 here, whereas a watched video puts it back to 0.
    m_resultScreenData->SetProfitMultiplierTryIndex(m_resultScreenData->ProfitMultiplierTryIndex() + 1);
    AddMoneyFromTag(Data()->SoftMoneyProfit, m_NoThanksButton);
}

// No offer was made in this layout, so no offer event is sent and the try index stays as it is.
void MoneyProfitWidget::OnNoMultiplierContinueClicked() {
    if (m_received || !Data()) return;
    AddMoneyFromTag(Data()->SoftMoneyProfit, NoMultiplierContinue());
}

// Pays nothing itself. ResultScreenController listens to the restart event of the same interface
// and takes the result panel down.
void MoneyProfitWidget::OnReplayClicked() { LevelResult->OnLevelRestart(); }

void MoneyProfitWidget::OnCoinsAnimEnded() { HideResultAndCoinsPanels(); }

// Each panel is checked before it is hidden, so a second call, or a panel that has already closed,
// does no harm.
void MoneyProfitWidget::HideResultAndCoinsPanels() {
    const std::string result = GuidOf(kResultPanelFullName);
    if (!result.empty() && m_uiManager->IsShow(result)) m_uiManager->HidePanel(result);
    const std::string coins = GuidOf(CoinsPanel::kFullName);
    if (!coins.empty() && m_uiManager->IsShow(coins)) m_uiManager->HidePanel(coins);
}

void MoneyProfitWidget::AddMoneyFromTag(double money, engine::Button* coinsTag) {
    // Set before anything else, so taps made while the coins are still flying cannot pay again.
    m_received = true;
    const std::string coins = GuidOf(CoinsPanel::kFullName);
    const bool coinsShown = !coins.empty() && m_uiManager->IsShow(coins);
    if (coinsShown) {
        // Without a button the coins start from the widget itself.
        engine::Transform* tag = coinsTag ? &coinsTag->gameObject().transform() : &gameObject().transform();
        // The coins land later, when the panel may be gone.
        m_signalBus->TryFire(CoinsAwaiter(money, tag, [self = engine::Ref<MoneyProfitWidget>(this)] {
            if (MoneyProfitWidget* widget = self.Get()) widget->OnCoinsAnimEnded();
        }));
    }
    // The balance is saved without waiting for the flight, so leaving the game before the coins
    // land does not lose them: 500 plus a payout of 360 is stored as 860 right away.
    m_user->SetCoinsCount(m_user->CoinsCount() + money);
    m_user->Save();
    // With no coins panel no CoinsAwaiter was fired, so nothing would report a landing and the
    // result panel would stay up; the end is therefore called directly.
    if (money == 0.0 || !coinsShown) {
        engine::Log::Warning("{}", NoCoinsWarning);
        OnCoinsAnimEnded();
    }
}

void MoneyProfitWidget::SendOfferEvent(const char* eventName) const {
    AnalyticsParameters parameters;
    // The same name is passed as the placement of the rewarded video, so offer events and ad
    // requests can be matched.
    parameters.Set("popup_name", m_placementPopupName);
    Analytics->CustomEvent(eventName, &parameters, AnalyticsType::Default, true);
}

void MoneyProfitWidget::Bind(engine::Button* button, engine::Subscription& slot, void (MoneyProfitWidget::*handler)()) {
    // Disposed before the null check, so a missing button also clears the slot. Without this, each
    // new showing would add another call per tap.
    slot.Dispose();
    if (button) slot = button->onClick.SubscribeScoped([this, handler] { (this->*handler)(); });
}

// Template references may be unset; skipping null here lets the layouts switch their elements
// without checking each one.
void MoneyProfitWidget::SetShown(engine::RectTransform* group, bool shown) {
    if (group) group->gameObject().SetActive(shown);
}

void MoneyProfitWidget::SetShown(engine::Button* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

engine::Routine MoneyProfitWidget::RevealNoThanks() {
    co_await engine::Seconds{kNoThanksDelay};
    // Cleared before the button appears, so NoThanksRevealPending is already false once the player
    // can see it.
    m_nothanksSequence = {};
    SetShown(m_NoThanksButton, true);
}

bool MoneyProfitWidget::NoThanksRevealPending() const {
    // A stored handle alone is not enough: the routine may have ended without reaching the line
    // that clears it.
    return m_nothanksSequence && gameObject().manager().routines().IsRunning(m_nothanksSequence);
}

void MoneyProfitWidget::CancelNoThanksReveal() {
    if (NoThanksRevealPending()) StopRoutine(m_nothanksSequence);
    m_nothanksSequence = {};
}

// An empty string means that the panel has no row in the table; callers test for it before using
// the result.
std::string MoneyProfitWidget::GuidOf(const char* panelFullName) const {
    const auto& table = m_uiManager->PanelGuids();
    const auto it = table.find(panelFullName);
    return it == table.end() ? std::string() : it->second;
}

// Keys are the field names, and unset buttons are listed as null; ResultPanel leaves those out
// when it merges the maps.
std::map<std::string, engine::Button*> MoneyProfitWidget::ButtonFields() const {
    return {{"m_NoThanksButton", m_NoThanksButton},
            {"m_multiplierYesButton", m_multiplierYesButton},
            {"m_noMultiplierContinue", m_noMultiplierContinue},
            {"m_noMultiplierContinueShort", m_noMultiplierContinueShort},
            {"m_noMultiplierReplay", m_noMultiplierReplay},
            {"m_noMultiplierReplayShort", m_noMultiplierReplayShort}};
}

}  // namespace varno
