#pragma once
// CustomLosePanel: the game's lose panel, shown wherever the framework shows its lose panel
// (the panel table gives both the same template). It waits for the player, with no
// countdown: retry closes the curtain and, a second later, returns to the menu, from where
// the same level starts again; skip goes on to the result panel.
#include "core/ui/UiPanel.h"
#include "engine/runtime/Disposable.h"
#include "gamecore/result/ResultPanelData.h"

#include <map>
#include <string>

namespace varno {
class GameCoreConfig;
class IAds;
class IAnalytics;
class ILevelExit;
namespace engine {
class Button;
}
}  // namespace varno

namespace zaffle {

class MiddleImageWidget;

class CustomLosePanel : public varno::UiPanel<varno::LosePanelData> {
public:
    static constexpr const char* kFullName = "Content.ZaffleContent.Mono.CustomLosePanel";
    const char* FullName() const override { return kFullName; }

    // Template settings.
    bool m_isReviveButtonSmall = false;
    varno::engine::Button* m_reviveSmallButton = nullptr;
    varno::engine::Button* m_reviveDefaultButton = nullptr;
    varno::engine::Button* m_skipButton = nullptr;
    MiddleImageWidget* m_middleImageWidget = nullptr;

    void Inject(varno::engine::DiContainer& container) override;

    void Initialize(std::shared_ptr<varno::UIPanelData> data) override;
    void ShowPanel(bool showInstance) override;
    void DeInitialize() override;
    void Tick() override { UiPanel::Tick(); }

    // A retry here is free.
    virtual bool RestartNeedRv() const { return false; }
    // The retry buttons; a press while a retry is under way is ignored.
    virtual void OnRestartLevel();
    virtual void RestartLevel();
    // The skip button.
    virtual void OnReturnToMenu();

    std::map<std::string, varno::engine::Button*> ButtonFields() const override;

protected:
    void Awake() override;
    void SendOfferEvent(const char* eventName) const;

    varno::IAds* Ads = nullptr;
    varno::IAnalytics* Analytics = nullptr;
    varno::GameCoreConfig* Config = nullptr;
    varno::ILevelExit* LevelExit = nullptr;

private:
    varno::engine::Subscription m_smallClick;
    varno::engine::Subscription m_defaultClick;
    varno::engine::Subscription m_skipClick;
};

}  // namespace zaffle
