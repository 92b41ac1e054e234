#include "game/panels/GamePanel.h"

#include "core/modules/model/User.h"
#include "engine/debug/Log.h"
#include "engine/di/SignalBus.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace zaffle {

void GamePanel::Inject(varno::engine::DiContainer& container) {
    UIPanel::Inject(container);
    m_bus = &container.Resolve<varno::engine::SignalBus>();
    m_user = &container.Resolve<varno::User>();
}

void GamePanel::ShowPanel(bool showInstance) {
    UIPanel::ShowPanel(showInstance);
    if (m_user && m_levelText) m_levelText->SetText(fmt::format("Level {}", m_user->Data().CurrentLevelNumber));
    if (!m_bus || IsListening()) return;
    // The level's installer declares the signal; a game scene without level content has none.
    if (!m_bus->IsDeclaredId<bool>(kLevelTrackFinishedSignal)) {
        varno::engine::Log::Warning("{}: the signal {} is not declared; no confetti this level", kFullName,
                                    kLevelTrackFinishedSignal);
        return;
    }
    m_trackFinished = m_bus->SubscribeScopedId<bool>(kLevelTrackFinishedSignal,
                                                      [this](const bool& isWin) { OnLevelTrackFinished(isWin); });
}

void GamePanel::HidePanel(bool hideInstance) {
    UIPanel::HidePanel(hideInstance);
    m_trackFinished.Dispose();
}

void GamePanel::OnLevelTrackFinished(bool isWin) {
    if (!isWin || !m_confettiFx) return;
    // The panel lives in the interface's space, but the paper is sized and thrown in the
    // level's: it bursts from just below the view of the camera that shows the level.
    if (const varno::engine::Camera* camera = varno::engine::Camera::Main()) {
        const varno::engine::Transform& eye = camera->transform();
        varno::engine::Transform& fx = m_confettiFx->transform();
        fx.SetPosition(eye.position() + eye.forward() * kConfettiDistance - eye.up() * (kConfettiDistance * 0.45f));
        fx.SetRotation(varno::engine::LookRotation(eye.up() * 2.0f + eye.forward(), -eye.forward()));
    }
    m_confettiFx->Play();
}

}  // namespace zaffle
