#include "gamecore/states/StateManagerProxy.h"

namespace varno {

void StateManagerProxy::OnStateEnter(BaseGameState& state) {
    m_currentState = &state;
    StateEnterSubscribers.CallEvent(state);
}

void StateManagerProxy::OnStateExit(BaseGameState& state) {
    if (m_currentState == &state) m_currentState = nullptr;
    m_previewState = &state;
    StateExitSubscribers.CallEvent(state);
}

}  // namespace varno
