/*
 * Turns the animator's base-layer state into an openness from 0 to 1, and that into the picture's
 * anchored position. Apply does this on waking, in every LateUpdate and at a state change, where
 * OnStateChanged first saves the new move's starting point.
 */
#include "game/transact/CurtainSlide.h"

#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace zaffle {

using varno::engine::Animator;
using varno::engine::StateInfo;

void CurtainSlide::Awake() {
    m_watched = m_animator;
    if (Animator* animator = m_watched.Get())
        m_stateChanged = animator->StateChanged.Subscribe(
            [this](int layer, const StateInfo&, const StateInfo&) { OnStateChanged(layer); });
    Apply();
}

void CurtainSlide::OnDestroy() {
    if (Animator* animator = m_watched.Get()) animator->StateChanged.Unsubscribe(m_stateChanged);
    m_stateChanged = varno::engine::kNoEventToken;
}

void CurtainSlide::LateUpdate() { Apply(); }

void CurtainSlide::OnStateChanged(int layer) {
    if (layer != Animator::kBaseLayer) return;
    // Saved before Apply overwrites it. A curtain reversed at 0.4 closes from there: at eased
    // progress 0.5 it stands at 0.4 * 0.5 = 0.2.
    m_moveFrom = m_openness;
    Apply();
}

void CurtainSlide::Apply() {
    Animator* animator = m_watched.Get();
    if (animator && animator->HasController()) {
        const StateInfo state = animator->GetCurrentStateInfo(Animator::kBaseLayer);
        const float progress = varno::engine::Evaluate(m_ease, std::clamp(state.normalizedTime, 0.0f, 1.0f));
        if (state.IsName(kClosedState)) {
            m_openness = 0.0f;
        } else if (state.IsName(kOpenState)) {
            m_openness = 1.0f;
        } else if (state.IsName(kOpeningState)) {
            m_openness = m_moveFrom + (1.0f - m_moveFrom) * progress;
        } else if (state.IsName(kClosingState)) {
            m_openness = m_moveFrom * (1.0f - progress);
        }
    }
    // In any other state, or without a controller, the last openness is kept and applied again.
    if (auto* rect = varno::engine::RectTransform::Of(gameObject()))
        rect->SetAnchoredPosition(m_closedPosition + (m_openPosition - m_closedPosition) * m_openness);
}

}  // namespace zaffle
