#pragma once
// MenuPanel: the game's start screen. Its start button completes the menu state (the state
// graph then starts the level); after a completed level it asks for the rate-us module,
// which is shown only where a module of that name is configured.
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
    engine::Text* m_levelText = nullptr;

    void Inject(engine::DiContainer& container) override;
    void ShowPanel(bool showInstance) override;
    virtual void OnStartGame();
    std::map<std::string, engine::Button*> ButtonFields() const override { return {{"m_startButton", m_startButton}}; }

protected:
    void Awake() override;

    IStateComplete* m_stateComplete = nullptr;
    ModulesController* m_modulesController = nullptr;
    GameCoreConfig* m_gameCoreConfig = nullptr;
    User* m_user = nullptr;

private:
    engine::Subscription m_startClick;
};

}  // namespace varno
