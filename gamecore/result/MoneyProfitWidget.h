#pragma once
// MoneyProfitWidget: where a level's coins are paid. After a win with a multiplier offer it
// offers the coins times the factor ("x3") for a rewarded video and, 2.5 seconds later, a
// no-thanks choice that pays the plain amount; a decline moves the next offer one factor on,
// a watched video starts the factors again. After a defeat it pays the plain amount through
// no-thanks and may offer a replay. Paid coins go to the profile at once and fly into the
// coins panel; when they have landed the result panel closes, which ends the result screen.
//
// A won level without an offer (factor 1) is still worth its base: it is paid through the
// continue button. Likewise a defeat pays its base through no-thanks whatever the factor.
// Only a level worth nothing (SoftMoneyProfit <= 0) hides the widget at once.
#include "core/ui/UiAnimatedWidget.h"
#include "engine/math/Math.h"
#include "engine/runtime/Disposable.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "gamecore/result/ResultWidgetData.h"
#include "gamecore/result/WidgetButtons.h"

#include <string>
#include <string_view>

namespace varno::engine {
class Button;
class HorizontalOrVerticalLayoutGroup;
class RectTransform;
class SignalBus;
class Text;
}  // namespace varno::engine

namespace varno {

class IAds;
class IAnalytics;
class ILevelResult;
class ResultScreenData;
class UIManager;
class User;

class MoneyProfitWidget : public TypedUiAnimatedWidget<MoneyProfitData>, public IWidgetButtons {
public:
    static constexpr const char* kDefaultPlacement = "result_screen_multi_coins";
    static constexpr std::string_view NoCoinsWarning =
        "SoftMoney must be filled! Or may be not need show MoneyProfitWidget";
    static constexpr float kNoThanksDelay = 2.5f;

    // Template settings.
    std::string m_placementPopupName = kDefaultPlacement;
    engine::HorizontalOrVerticalLayoutGroup* m_moneyProfitLayoutGroup = nullptr;  // optional
    engine::Text* m_moneyProfitText = nullptr;
    engine::Button* m_NoThanksButton = nullptr;
    engine::RectTransform* m_multiplierRectTransform = nullptr;
    engine::Button* m_multiplierYesButton = nullptr;
    engine::Text* m_multiplierYesTitleText = nullptr;
    engine::Text* m_multiplierProfitText = nullptr;
    engine::RectTransform* m_noMultiplierRectTransform = nullptr;
    bool m_isShortNoMultiplier = false;
    engine::Button* m_noMultiplierContinue = nullptr;
    engine::Button* m_noMultiplierContinueShort = nullptr;
    bool m_isReplayButton = true;
    engine::Button* m_noMultiplierReplay = nullptr;
    engine::Button* m_noMultiplierReplayShort = nullptr;
    engine::Vector3 m_coinsPanelAnchorPosition{0.0f, -270.0f, 0.0f};

    void Inject(engine::DiContainer& container) override;

    void ShowWidget(std::shared_ptr<UIPanelData> widgetData, bool immediate) override;
    void HideWidget(bool immediate) override;

    // The continue and replay buttons of the chosen layout (short or normal).
    engine::Button* NoMultiplierContinue() const;
    engine::Button* NoMultiplierReplay() const;

    virtual void OnMultiplierYesButtonClicked();
    // The multiplier video was watched to the end: pays the base times the factor.
    virtual void OnMultiplierVideoWatched();
    virtual void OnMultiplierNoButtonClicked();
    // A won level without an offer: its base amount.
    virtual void OnNoMultiplierContinueClicked();
    virtual void OnReplayClicked();
    virtual void OnCoinsAnimEnded();

    // Whether this showing has paid its coins.
    bool Received() const { return m_received; }
    // The no-thanks button's delayed reveal is pending.
    bool NoThanksRevealPending() const;

    std::map<std::string, engine::Button*> ButtonFields() const override;

protected:
    // Adds `money` to the profile and flies it from `coinsTag` into the coins panel.
    void AddMoneyFromTag(double money, engine::Button* coinsTag);
    void SendOfferEvent(const char* eventName) const;
    void HideResultAndCoinsPanels();

    ResultScreenData* m_resultScreenData = nullptr;
    UIManager* m_uiManager = nullptr;
    IAds* Ads = nullptr;
    User* m_user = nullptr;
    IAnalytics* Analytics = nullptr;
    engine::SignalBus* m_signalBus = nullptr;
    ILevelResult* LevelResult = nullptr;

private:
    void ShowWinOffer(const MoneyProfitData& data);
    void ShowWinWithoutOffer();
    void ShowDefeat();
    // Binds `button` to `handler` for this showing, replacing an earlier binding of it.
    void Bind(engine::Button* button, engine::Subscription& slot, void (MoneyProfitWidget::*handler)());
    void SetShown(engine::RectTransform* group, bool shown);
    void SetShown(engine::Button* button, bool shown);
    void CancelNoThanksReveal();
    engine::Routine RevealNoThanks();
    std::string GuidOf(const char* panelFullName) const;

    bool m_received = false;
    engine::RoutineHandle m_nothanksSequence{};
    engine::Subscription m_yesClick;
    engine::Subscription m_noClick;
    engine::Subscription m_continueClick;
    engine::Subscription m_replayClick;
};

}  // namespace varno
