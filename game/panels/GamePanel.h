#pragma once
// GamePanel: the in-level panel. While it is shown it listens to the level's
// "level_track_finished" signal and celebrates a won track with confetti; it also shows the
// number of the level being played.
#include "game/signals/GameSignals.h"
#include "core/ui/UIPanel.h"
#include "engine/runtime/Disposable.h"

namespace varno::engine {
class ParticleSystem;
class SignalBus;
class Text;
}  // namespace varno::engine

namespace varno {
class User;
}

namespace zaffle {

class GamePanel : public varno::UIPanel {
public:
    static constexpr const char* kFullName = "Content.ZaffleContent.GamePanel";
    const char* FullName() const override { return kFullName; }

    // How far in front of the level's camera the confetti bursts, in world units.
    static constexpr float kConfettiDistance = 7.0f;

    // Template settings.
    varno::engine::ParticleSystem* m_confettiFx = nullptr;
    varno::engine::Text* m_levelText = nullptr;  // optional

    void Inject(varno::engine::DiContainer& container) override;
    void ShowPanel(bool showInstance) override;
    void HidePanel(bool hideInstance) override;

    virtual void OnLevelTrackFinished(bool isWin);
    bool IsListening() const { return m_trackFinished.IsActive(); }

private:
    varno::engine::SignalBus* m_bus = nullptr;
    varno::User* m_user = nullptr;
    // Withdraws itself when the panel goes, also after the bus is gone.
    varno::engine::Subscription m_trackFinished;
};

}  // namespace zaffle
