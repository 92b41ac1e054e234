#pragma once
// CustomMenuPanel: the game's menu, the framework's menu panel with a curtain to wait for. It
// is shown under the framework menu panel's identifier (both classes share one row of the
// panel table), so the menu state shows this panel.
//
// The menu often appears while the curtain still covers the screen (the level behind it is
// being set up); the start button stays unusable until the curtain has opened, so a level
// cannot be started behind a closed curtain. Shown without a covering curtain, the button
// is usable at once. Either way the coins counter is brought up and, after a completed
// level, the rate-us module is asked for. Pressed once, the start button goes away.
#include "engine/reactive/Event.h"
#include "engine/scene/Ref.h"
#include "gamecore/module/MenuPanel.h"

namespace varno {
class UIManager;
}

namespace zaffle {

class ButtonWidget;
class TransactPanel;

class CustomMenuPanel : public varno::MenuPanel {
public:
    static constexpr const char* kFullName = "Content.ZaffleContent.Mono.CustomMenuPanel";
    const char* FullName() const override { return kFullName; }

    // Template settings.
    ButtonWidget* m_shopButton = nullptr;  // optional: the game's shop adds it to the layout

    void Inject(varno::engine::DiContainer& container) override;
    void ShowPanel(bool showInstance) override;
    void HidePanel(bool hideInstance) override;
    std::map<std::string, varno::engine::Button*> ButtonFields() const override;

    // Completes the menu state, then takes the button away.
    void OnStartGame() override;
    // True while the panel waits for the curtain to open.
    bool IsWaitingForCurtain() const { return m_curtainToken != varno::engine::kNoEventToken; }

protected:
    void OnDestroy() override;

    // Waits for a covering curtain to open; without one, the coins counter and the rate-us step at once.
    void OnMenuShown() override;
    virtual void OnTransactOpenAnimationFinished();
    // The framework's rate-us step, then the start button is made usable.
    void TryShowRateUs() override;
    void ShowCoinsPanelIfHidden();
    // The container's panel manager, else the one that placed this panel.
    varno::UIManager* UiManager() const;

    varno::UIManager* m_uiManager = nullptr;

private:
    void StopWaitingForCurtain();

    varno::engine::Ref<TransactPanel> m_curtain;
    varno::engine::EventToken m_curtainToken = varno::engine::kNoEventToken;
};

}  // namespace zaffle
