/*
 * Fires the OnNext trigger as soon as the state is entered.
 */
#include "gamecore/states/SubLevelCompleteState.h"

#include "gamecore/states/GameState.h"

namespace varno {

void SubLevelCompleteState::OnEnter() { SetTrigger(GameState::OnNext); }

}  // namespace varno
