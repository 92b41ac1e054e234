#pragma once
// MenuPanel: the game's start screen. It shows the number of the level to play; its start
// button completes the menu state (the state graph then starts the level); after a completed
// level it asks for the rate-us module, which is shown only where a module of that name is
// configured. A game's own menu derives from it and changes what happens once it is shown.
#include "core/ui/UiPanel.h"
#include "engine/runtime/Disposable.h"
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
class User;

class MenuPanel : public UiPanel<MenuPanelData> {
public:
    static constexpr const char* kFullName = kMenuPanelFullName;
    const char* FullName() const override { return kFullName; }
    static constexpr const char* kRateUsModuleName = "RateUsModule";

    // Set by the template.
    engine::Button* m_startButton = nullptr;
    engine::Text* m_levelText = nullptr;  // optional

    void Inject(engine::DiContainer& container) override;
    // The base show and the level number, then OnMenuShown.
    void ShowPanel(bool showInstance) override;
    // The start button.
    virtual void OnStartGame();
    std::map<std::string, engine::Button*> ButtonFields() const override { return {{"m_startButton", m_startButton}}; }

protected:
    void Awake() override;

    // Once shown with its level number: here the rate-us step.
    virtual void OnMenuShown() { TryShowRateUs(); }
    // After a completed level, asks for the rate-us module where the configuration wants it.
    virtual void TryShowRateUs();
    // Completes the menu state; logs an error and answers false when there is none.
    bool CompleteMenuState();

    IStateComplete* m_stateComplete = nullptr;
    ModulesController* m_modulesController = nullptr;
    GameCoreConfig* m_gameCoreConfig = nullptr;
    User* m_user = nullptr;

private:
    engine::Subscription m_startClick;
};

}  // namespace varno
