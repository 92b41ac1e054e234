#pragma once
// The requests gameplay and panels send to whichever game state is active, and what the
// states report back. StateManagerProxy implements all of them; callers hold the one
// interface they need.
#include "engine/reactive/Event.h"

namespace varno {

class BaseGameState;

// The menu's start button completes the current state.
class IStateComplete {
public:
    virtual ~IStateComplete() = default;
    engine::Event<> OnStateCompleteEvent;
    virtual void OnStateComplete() = 0;
};

// The level's outcome, and the restart request of the lose and restart panels.
class ILevelResult {
public:
    virtual ~ILevelResult() = default;
    engine::Event<> OnLevelCompleteEvent;
    engine::Event<> OnLevelRestartEvent;
    engine::Event<> OnLevelFailEvent;
    virtual void OnLevelComplete() = 0;
    virtual void OnLevelRestart() = 0;
    virtual void OnLevelFail() = 0;
};

// Back to the menu after the result screens.
class ILevelExit {
public:
    virtual ~ILevelExit() = default;
    engine::Event<> OnReturnToMenuEvent;
    virtual void OnReturnToMenu() = 0;
};

class IGameState {
public:
    virtual ~IGameState() = default;
    // The state entered last and not yet left; none between an exit and the next enter.
    virtual BaseGameState* CurrentState() const = 0;
    // The state left last; none before the first exit.
    virtual BaseGameState* PreviewState() const = 0;
};

// Called by the states themselves on entering and leaving.
class IGameStateListener {
public:
    virtual ~IGameStateListener() = default;
    virtual void OnStateEnter(BaseGameState& state) = 0;
    virtual void OnStateExit(BaseGameState& state) = 0;
};

}  // namespace varno
