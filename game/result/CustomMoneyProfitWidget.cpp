/*
 * Delays two of the base widget's steps until the curtain has closed, by overriding them and
 * calling the base versions from the curtain's callback.
 */
#include "game/result/CustomMoneyProfitWidget.h"

#include "engine/scene/Ref.h"
#include "game/audio/GameSoundNames.h"
#include "game/transact/TransactCurtain.h"

namespace zaffle {

void CustomMoneyProfitWidget::Inject(varno::engine::DiContainer& container) {
    MoneyProfitWidget::Inject(container);
    m_sounds.Inject(container);
}

void CustomMoneyProfitWidget::OnReplayClicked() {
    // The continuation outlives nothing it needs: the widget may be gone a second later.
    varno::engine::Ref<CustomMoneyProfitWidget> self(this);
    SetTransactPanelOpen(*m_uiManager, false, [self] {
        // The qualified call reaches the base version; a plain virtual call would enter this
        // override again and restart the curtain.
        if (auto* widget = self.Get()) widget->MoneyProfitWidget::OnReplayClicked();
    });
}

void CustomMoneyProfitWidget::OnCoinsAnimEnded() {
    // Played before the curtain starts, so the sound accompanies the landing.
    m_sounds.PlaySound(sounds::kCoinsLanded);
    varno::engine::Ref<CustomMoneyProfitWidget> self(this);
    SetTransactPanelOpen(*m_uiManager, false, [self] {
        if (auto* widget = self.Get()) widget->MoneyProfitWidget::OnCoinsAnimEnded();
    });
}

}  // namespace zaffle
