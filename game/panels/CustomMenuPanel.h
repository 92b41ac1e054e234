#pragma once
// CustomMenuPanel: the game's menu. It is shown under the framework menu panel's identifier
// (both classes share one row of the panel table), so the menu state shows this panel.
//
// The menu often appears while the curtain still covers the screen (the level behind it is
// being set up); the start button stays unusable until the curtain has opened, so a level
// cannot be started behind a closed curtain. Shown without a covering curtain, the button
// is usable at once. Either way the coins counter is brought up and, after a completed
// level, the rate-us module is asked for.
#include "core/ui/UiPanel.h"
#include "engine/reactive/Event.h"
#include "engine/scene/Ref.h"
#include "gamecore/main/MenuPanelData.h"

#include <map>
#include <string>

namespace varno::engine {
class Button;
class Text;
}  // namespace varno::engine

namespace varno {
class GameCoreConfig;
class IStateComplete;
class ModulesController;
class UIManager;
class User;
}  // namespace varno

namespace zaffle {

class ButtonWidget;
class TransactPanel;

class CustomMenuPanel : public varno::UiPanel<varno::MenuPanelData> {
public:
    static constexpr const char* kFullName = "Content.ZaffleContent.Mono.CustomMenuPanel";
    static constexpr const char* kRateUsModuleName = "RateUsModule";
    const char* FullName() const override { return kFullName; }

    // Template settings.
    varno::engine::Button* m_startButton = nullptr;
    varno::engine::Text* m_levelText = nullptr;  // optional
    ButtonWidget* m_shopButton = nullptr;         // optional: the game's shop adds it to the layout

    void Inject(varno::engine::DiContainer& container) override;
    void ShowPanel(bool showInstance) override;
    void HidePanel(bool hideInstance) override;
    std::map<std::string, varno::engine::Button*> ButtonFields() const override;

    // The start button: completes the menu state, then takes the button away.
    virtual void OnStartGame();
    // True while the panel waits for the curtain to open.
    bool IsWaitingForCurtain() const { return m_curtainToken != varno::engine::kNoEventToken; }

protected:
    void Awake() override;
    void OnDestroy() override;

    virtual void OnTransactOpenAnimationFinished();
    // Asks for the rate-us module after a completed level and makes the start button usable.
    void TryShowRateUs();
    void ShowCoinsPanelIfHidden();
    // The container's panel manager, else the one that placed this panel.
    varno::UIManager* UiManager() const;

    varno::IStateComplete* m_stateComplete = nullptr;
    varno::ModulesController* m_modulesController = nullptr;
    varno::GameCoreConfig* m_gameCoreConfig = nullptr;
    varno::UIManager* m_uiManager = nullptr;
    varno::User* m_user = nullptr;

private:
    void StopWaitingForCurtain();

    varno::engine::EventToken m_startClickToken = varno::engine::kNoEventToken;
    varno::engine::Ref<TransactPanel> m_curtain;
    varno::engine::EventToken m_curtainToken = varno::engine::kNoEventToken;
};

}  // namespace zaffle
