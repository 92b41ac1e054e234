/*
 * Ties the ad panel's visibility to the simulated ad service. Inject subscribes both of the
 * service's change signals to one handler, which works out afresh from the service's state whether
 * the panel should be up, with m_shown telling a first show from a later refresh.
 */
#include "game/ads/AdPanelPresenter.h"

#include "ads/mopub/SimulatedMediationService.h"
#include "core/ui/UIManager.h"
#include "engine/di/DiContainer.h"
#include "game/ads/AdPanel.h"

namespace zaffle {

void AdPanelPresenter::Inject(varno::engine::DiContainer& container) {
    m_service = container.TryResolve<varno::SimulatedMediationService>();
    // Without the service nothing is subscribed, so OnChanged, which uses both pointers unchecked,
    // never runs.
    if (!m_service) return;
    m_ui = &container.Resolve<varno::UIManager>();
    m_subscriptions.push_back(m_service->AdScreenChanged.SubscribeScoped([this] { OnChanged(); }));
    m_subscriptions.push_back(m_service->BannerChanged.SubscribeScoped([this] { OnChanged(); }));
}

void AdPanelPresenter::OnChanged() {
    const bool wanted = m_service->Showing().has_value() || m_service->IsBannerVisible();
    if (wanted) {
        // Shown once; later changes are drawn by the panel itself each frame.
        if (!m_shown) m_ui->ShowPanel<AdPanel>(std::make_shared<AdPanelData>());
        else if (auto* panel = m_ui->TryGetPanel<AdPanel>()) panel->Refresh();
        m_shown = true;
    } else if (m_shown) {
        m_shown = false;
        m_ui->HidePanel<AdPanel>();
    }
}

}  // namespace zaffle
