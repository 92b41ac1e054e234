#pragma once
// LosePanel: shown after a level's final defeat. It offers a revive (a rewarded video, then
// the level restarts) while a countdown runs; skipping or letting the countdown end returns
// to the menu through the result panel (LosePanelData::EventReturnToMenu).
// RestartPanel is the same panel for a defeat with free restarts left: no video is asked.
#include "core/ui/UiPanel.h"
#include "engine/runtime/Disposable.h"
#include "gamecore/result/ResultPanelData.h"

#include <map>
#include <string>

namespace varno::engine {
class Button;
}

namespace varno {

class GameCoreConfig;
class IAds;
class IAnalytics;
class ILevelResult;
class TimerWidget;

inline constexpr const char* kLosePanelFullName = "Varno.ResultScreen.UI.Panels.LosePanel";
inline constexpr const char* kRestartPanelFullName = "Varno.ResultScreen.UI.Panels.RestartPanel";
// The rewarded-video placement and analytics popup name of the revive offer.
inline constexpr const char* kLevelRevivePlacement = "level_revive";

class LosePanel : public UiPanel<LosePanelData> {
public:
    static constexpr const char* kFullName = kLosePanelFullName;
    const char* FullName() const override { return kFullName; }

    // Template settings.
    bool m_isReviveButtonSmall = false;
    engine::Button* m_reviveSmallButton = nullptr;
    engine::Button* m_reviveDefaultButton = nullptr;
    engine::Button* m_skipButton = nullptr;  // returns to the menu
    TimerWidget* m_timerWidget = nullptr;

    void Inject(engine::DiContainer& container) override;
    void SetServices(IAds* ads, IAnalytics* analytics, GameCoreConfig* config, ILevelResult* levelResult);

    void Initialize(std::shared_ptr<UIPanelData> data) override;
    void ShowPanel(bool showInstance) override;
    void HidePanel(bool hideInstance) override;
    void Tick() override { UiPanel::Tick(); }

    // Whether a restart costs a rewarded video.
    virtual bool RestartNeedRv() const { return true; }
    // The revive buttons.
    virtual void OnRestartLevel();
    virtual void RestartLevel();
    // The skip button and the end of the countdown.
    virtual void OnReturnToMenu();

    std::map<std::string, engine::Button*> ButtonFields() const override;

protected:
    void Awake() override;
    // "offer_show_popup" and the like, with "popup_name" = "level_revive".
    void SendOfferEvent(const char* eventName) const;

    IAds* Ads = nullptr;
    IAnalytics* Analytics = nullptr;
    GameCoreConfig* Config = nullptr;
    ILevelResult* LevelResult = nullptr;

private:
    engine::Subscription m_smallClick;
    engine::Subscription m_defaultClick;
    engine::Subscription m_skipClick;
};

class RestartPanel : public LosePanel {
public:
    static constexpr const char* kFullName = kRestartPanelFullName;
    const char* FullName() const override { return kFullName; }
    bool RestartNeedRv() const override { return false; }
};

}  // namespace varno
