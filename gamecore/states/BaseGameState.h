#pragma once
// BaseGameState: the behaviour every state of the game-state graph carries. The animator
// calls enter, update and exit; a state never switches itself, it only sets triggers and
// parameters on its animator (the graph's transitions do the rest).
//
// Enter: on the first entry OnInit(animator); then the state subscribes its handlers to the
// proxy's requests (state complete, level complete, level restart, return to menu), marks
// itself on, calls OnEnter and tells the listener. Exit: tells the listener, calls OnExit,
// marks itself off and withdraws the four subscriptions. So while a state is on, the
// proxy's requests reach that state's handlers.
//
// Dependencies come from the container through Inject (called once, when the state
// machine is made; see GameStates.h).
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/reactive/Event.h"

#include <string_view>

namespace varno::engine {
class Animator;
class DiContainer;
}  // namespace varno::engine

namespace varno {

class GameCoreConfig;
class IGameState;
class IGameStateListener;
class ILevelExit;
class ILevelLoader;
class ILevelOrder;
class ILevelResult;
class IStateComplete;
class User;
namespace gamecore {
class DataModel;
}

class BaseGameState : public engine::StateMachineBehaviour {
public:
    ~BaseGameState() override;

    virtual void Inject(engine::DiContainer& container);

    void OnStateEnter(engine::Animator& animator, const engine::StateInfo& state, int layer) final;
    void OnStateUpdate(engine::Animator& animator, const engine::StateInfo& state, int layer) final;
    void OnStateExit(engine::Animator& animator, const engine::StateInfo& state, int layer) final;

    bool IsInit() const { return m_isInit; }
    bool IsOnState() const { return m_isOnState; }
    engine::Animator* GetAnimator() const { return Animator; }

protected:
    BaseGameState() = default;

    virtual void OnInit(engine::Animator& animator) { Animator = &animator; }
    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnUpdate() {}
    virtual void OnStateComplete() {}
    virtual void OnLevelRestart() {}
    virtual void OnLevelComplete() {}
    virtual void OnReturnToMenu() {}

    // On this state's animator; a state not yet entered has none and logs a warning.
    void SetTrigger(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    // The level resource to play now.
    std::string GetTargetLevelId() const;

    ILevelResult* LevelResult = nullptr;
    IGameState* GameState = nullptr;
    GameCoreConfig* GameConfig = nullptr;
    gamecore::DataModel* GameCoreDataModel = nullptr;
    ILevelLoader* LevelLoader = nullptr;
    ILevelOrder* LevelOrder = nullptr;
    User* UserProfile = nullptr;
    IGameStateListener* GameStateListener = nullptr;
    ILevelExit* m_levelExit = nullptr;
    IStateComplete* m_stateComplete = nullptr;
    engine::Animator* Animator = nullptr;

private:
    void Subscribe();
    void Unsubscribe();

    bool m_isInit = false;
    bool m_isOnState = false;
    engine::EventToken m_stateCompleteToken = engine::kNoEventToken;
    engine::EventToken m_levelCompleteToken = engine::kNoEventToken;
    engine::EventToken m_levelRestartToken = engine::kNoEventToken;
    engine::EventToken m_returnToMenuToken = engine::kNoEventToken;
};

}  // namespace varno
