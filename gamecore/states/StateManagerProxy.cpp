/*
 * Records which state is active and which was left last, then tells the subscribers. Both fields
 * are updated before the event, so a subscriber that reads CurrentState or PreviewState already
 * sees the new values.
 */
#include "gamecore/states/StateManagerProxy.h"

#include "engine/debug/Log.h"
#include "engine/debug/TypeName.h"
#include "gamecore/states/BaseGameState.h"

namespace varno {

void StateManagerProxy::OnStateEnter(BaseGameState& state) {
    m_currentState = &state;
    engine::Log::Info("Game state: {}", engine::ShortTypeName(typeid(state)));
    StateEnterSubscribers.CallEvent(state);
}

void StateManagerProxy::OnStateExit(BaseGameState& state) {
    if (m_currentState == &state) m_currentState = nullptr;
    m_previewState = &state;
    StateExitSubscribers.CallEvent(state);
}

}  // namespace varno
