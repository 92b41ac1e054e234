/*
 * Guards rewarded-video requests before passing them to the wrapped ads service. A request is
 * checked against the showing flag, availability and the time since the last end. A refused one
 * gets its error callback at once; an accepted one sets the flag, which the wrapped callbacks
 * clear again as they record the end time.
 */
#include "core/modules/ads/VarnoAdsProxy.h"

#include "core/services/ads/AdFailureReport.h"
#include "core/ui/MessageBoardPanels.h"
#include "core/ui/UIManager.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/l10n/LocalizationManager.h"
#include "engine/runtime/Engine.h"

namespace varno {

void VarnoAdsProxy::Inject(engine::DiContainer& container) {
    m_ui = &container.Resolve<UIManager>();
    m_analytics = &container.Resolve<IAnalytics>();
}

double VarnoAdsProxy::Now() { return engine::Engine::Current().Time().realtimeSinceStartup; }

VarnoAdsProxy::CantShowReason VarnoAdsProxy::GetCantShow() const {
    if (m_isUnderShowing) return CantShowReason::UnderShowing;
    // The debug switch succeeds without any ad, so it needs none loaded.
    if (!m_ads->IsRewardedVideoAvailable() && !m_ads->IsSkipRewardedVideo()) return CantShowReason::NotAvailable;
    // The bound is inclusive: after an end at 10.0 s, a request at 10.5 s is still refused. The
    // initial -1 puts the bound at -0.5, so the timer does not hold back the first request.
    if (Now() <= m_lastShowingTime + kMinSecondsBetweenRewarded) return CantShowReason::Timer;
    return CantShowReason::None;
}

void VarnoAdsProxy::TryShowRewardedVideo(AdCallback onClosed, AdCallback onFinished, AdCallback onFinishedSuccess,
                                         AdErrorCallback onError, const std::string& placement) {
    const CantShowReason reason = GetCantShow();
    if (reason != CantShowReason::None) {
        if (reason == CantShowReason::NotAvailable) {
            // Only a missing video is reported and shown to the player; the other refusals just
            // reach onError.
            if (m_analytics) OnAdFailedEvent(*m_analytics, "ad_rewarded_fail", "RewardedVideo is not ready", placement);
            ShowTryAgainNotification();
        }
        if (onError) onError("-1");
        return;
    }

    // Set before the call, because a callback that arrives before the call returns must find the
    // flag on and clear it; set afterwards, it would stay on.
    m_isUnderShowing = true;
    std::weak_ptr<const char> token = m_lifetime;
    // Each wrapper but the finished one ends the request; the caller's callbacks run only
    // while the proxy lives.
    auto ended = [this, token] {
        // The token is tested first, before any member is touched, because the proxy may be gone
        // by now. The flag is cleared before the caller's callback runs, so a request made from
        // inside that callback no longer counts as under showing.
        if (token.expired()) return false;
        m_isUnderShowing = false;
        m_lastShowingTime = Now();
        return true;
    };
    m_ads->TryShowRewardedVideo(
        [ended, onClosed = std::move(onClosed)] {
            if (ended() && onClosed) onClosed();
        },
        [token, onFinished = std::move(onFinished)] {
            if (!token.expired() && onFinished) onFinished();
        },
        [ended, onFinishedSuccess = std::move(onFinishedSuccess)] {
            if (ended() && onFinishedSuccess) onFinishedSuccess();
        },
        [ended, onError = std::move(onError)](const std::string& code) {
            if (ended() && onError) onError(code);
        },
        placement);
}

void VarnoAdsProxy::ShowTryAgainNotification() {
    const std::string text = engine::LocalizationManager::Current().GetTranslationOr(TryAgainTerm, TryAgainFallback);
    if (!m_ui) {
        engine::Log::Warning("No panel manager for the notification: {}", text);
        return;
    }
    m_ui->ShowPanel<NotificationPopupPanel>(std::make_shared<NotificationPopupPanelData>(text));
}

}  // namespace varno
