/*
 * Shared base of the game's animator-driven states. Entering a state runs its one-time setup,
 * subscribes it to the level and state events, calls its own enter step and then informs the
 * listener; leaving goes through the matching steps in reverse. While subscribed, the events are
 * passed on to the state's handler methods. Helpers let a state set animator parameters and ask
 * for the target level.
 */
#include "gamecore/states/BaseGameState.h"

#include "core/modules/model/User.h"
#include "engine/anim/Animator.h"
#include "engine/debug/Log.h"
#include "engine/debug/TypeName.h"
#include "engine/di/DiContainer.h"
#include "gamecore/main/GameCoreConfig.h"
#include "gamecore/main/GameCoreDataModel.h"
#include "gamecore/states/ILevelLoader.h"
#include "gamecore/states/ILevelOrder.h"
#include "gamecore/states/StateRequests.h"

#include <typeinfo>

namespace varno {

BaseGameState::~BaseGameState() = default;

// This must run before the first enter, since the state methods use these pointers without
// checking them.
void BaseGameState::Inject(engine::DiContainer& container) {
    LevelResult = &container.Resolve<ILevelResult>();
    GameState = &container.Resolve<IGameState>();
    GameConfig = &container.Resolve<GameCoreConfig>();
    GameCoreDataModel = &container.Resolve<gamecore::DataModel>();
    LevelLoader = &container.Resolve<ILevelLoader>();
    LevelOrder = &container.Resolve<ILevelOrder>();
    UserProfile = &container.Resolve<User>();
    GameStateListener = &container.Resolve<IGameStateListener>();
    m_levelExit = &container.Resolve<ILevelExit>();
    m_stateComplete = &container.Resolve<IStateComplete>();
}

void BaseGameState::OnStateEnter(engine::Animator& animator, const engine::StateInfo&, int) {
    // Setup happens on the first enter only, with the animator passed then; later enters skip it.
    // The flag is set before OnInit, so a nested enter would not repeat the setup.
    if (!m_isInit) {
        m_isInit = true;
        OnInit(animator);
    }
    // Subscribing before OnEnter lets the state receive events that its own enter step raises.
    Subscribe();
    m_isOnState = true;
    OnEnter();
    GameStateListener->OnStateEnter(*this);
}

void BaseGameState::OnStateUpdate(engine::Animator&, const engine::StateInfo&, int) { OnUpdate(); }

void BaseGameState::OnStateExit(engine::Animator&, const engine::StateInfo&, int) {
    // The listener hears of the exit before OnExit runs, so on both enter and exit it sees a state
    // that is set up and still marked as on.
    GameStateListener->OnStateExit(*this);
    OnExit();
    m_isOnState = false;
    // Unsubscribing comes last, so events raised inside OnExit still reach the state.
    Unsubscribe();
}

// The callbacks capture this and stay attached until Unsubscribe. Each enter therefore needs its
// exit before the next enter, because the tokens hold just one set of subscriptions.
void BaseGameState::Subscribe() {
    m_stateCompleteToken = m_stateComplete->OnStateCompleteEvent.Subscribe([this] { OnStateComplete(); });
    m_levelCompleteToken = LevelResult->OnLevelCompleteEvent.Subscribe([this] { OnLevelComplete(); });
    m_levelRestartToken = LevelResult->OnLevelRestartEvent.Subscribe([this] { OnLevelRestart(); });
    m_returnToMenuToken = m_levelExit->OnReturnToMenuEvent.Subscribe([this] { OnReturnToMenu(); });
}

void BaseGameState::Unsubscribe() {
    m_levelExit->OnReturnToMenuEvent.Unsubscribe(m_returnToMenuToken);
    LevelResult->OnLevelRestartEvent.Unsubscribe(m_levelRestartToken);
    LevelResult->OnLevelCompleteEvent.Unsubscribe(m_levelCompleteToken);
    m_stateComplete->OnStateCompleteEvent.Unsubscribe(m_stateCompleteToken);
    // Clearing the tokens keeps them from referring to subscriptions that are gone.
    m_returnToMenuToken = m_levelRestartToken = m_levelCompleteToken = m_stateCompleteToken = engine::kNoEventToken;
}

// A missing animator is logged with the concrete state's type name and the request is dropped, so
// the game goes on without the transition.
void BaseGameState::SetTrigger(std::string_view name) {
    if (!Animator) {
        engine::Log::Warning("{} has no animator: trigger {} not set", engine::TypeNameOf(typeid(*this)), name);
        return;
    }
    Animator->SetTrigger(name);
}

void BaseGameState::SetInteger(std::string_view name, int value) {
    if (!Animator) {
        engine::Log::Warning("{} has no animator: {} not set", engine::TypeNameOf(typeid(*this)), name);
        return;
    }
    Animator->SetInteger(name, value);
}

// Without an animator the result is 0, which a caller cannot tell from a stored 0.
int BaseGameState::GetInteger(std::string_view name) const { return Animator ? Animator->GetInteger(name) : 0; }

// The choice of level is left to the level order, which works from the player's profile.
std::string BaseGameState::GetTargetLevelId() const { return LevelOrder->GetTargetLevelId(*UserProfile); }

}  // namespace varno
