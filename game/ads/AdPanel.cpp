/*
 * Mirrors the state of an optional ad service onto the panel's widgets and passes button clicks
 * back to it. Refresh does all the drawing and runs on show, on update and on each tick, so the
 * click handlers only call the service and leave the redraw to the next refresh.
 */
#include "game/ads/AdPanel.h"

#include "ads/mopub/SimulatedMediationService.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <cmath>

namespace zaffle {

using varno::SimulatedMediationService;

void AdPanel::Inject(varno::engine::DiContainer& container) {
    UiPanel::Inject(container);
    m_service = container.TryResolve<SimulatedMediationService>();
}

void AdPanel::ShowPanel(bool showInstance) {
    UiPanel::ShowPanel(showInstance);
    if (m_closeButton)
        Subscribe(m_closeButton->onClick.SubscribeScoped([this] {
            // The service is looked up at click time, so one replaced through SetService is the
            // one called.
            if (m_service) m_service->CloseAd();
        }));
    if (m_adButton)
        Subscribe(m_adButton->onClick.SubscribeScoped([this] {
            if (m_service) m_service->ClickAd();
        }));
    Refresh();
}

void AdPanel::UpdatePanel(std::shared_ptr<varno::UIPanelData> data) {
    UiPanel::UpdatePanel(std::move(data));
    Refresh();
}

void AdPanel::Refresh() {
    // Without a service this stays null, and the ad screen and both strips are switched off.
    const auto* showing = m_service ? &m_service->Showing() : nullptr;
    const bool screen = showing && showing->has_value();
    if (m_screen) m_screen->SetActive(screen);
    if (screen) {
        const auto& ad = **showing;
        const bool video = ad.kind == SimulatedMediationService::AdKind::RewardedVideo;
        const double left = m_service->RemainingSeconds();
        if (m_title) m_title->SetText(video ? "Rewarded video" : "Advertisement");
        if (m_countdown)
            m_countdown->SetText(left > 0 ? fmt::format("{}", static_cast<int>(std::ceil(left)))
                                          : std::string(video ? "Reward earned" : "Done"));
        // With 4.2 of 5 seconds left the countdown rounds up to 5 and the bar fills to 0.16.
        // Rounding up means 0 is never displayed, as the finished text takes over; a zero-length
        // ad gets a full bar instead of a division by zero.
        if (m_progress) m_progress->SetFillAmount(ad.seconds > 0 ? static_cast<float>(1.0 - left / ad.seconds) : 1.0f);
    }
    // A running ad hides the banner, and a position other than TopCenter uses the bottom strip.
    const bool banner = m_service && m_service->IsBannerVisible() && !screen;
    const bool top = m_service && m_service->BannerPosition() == varno::BannerAdPosition::TopCenter;
    if (m_bannerTop) m_bannerTop->SetActive(banner && top);
    if (m_bannerBottom) m_bannerBottom->SetActive(banner && !top);
}

}  // namespace zaffle
