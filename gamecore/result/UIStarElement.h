#pragma once
// UIStarElement: one star of a star row, lit and unlit through its animator's triggers
// "show" (animated), "showForce" and "hideForce" (straight to the end pose). The animator
// keeps its state while the star is inactive, so a row that is hidden and shown again does
// not lose its lit stars.
#include "engine/scene/Behaviour.h"
#include "engine/tween/TweenHandle.h"

#include <memory>

namespace varno::engine {
class Animator;
}

namespace varno {

class UIStarElement : public engine::Behaviour {
public:
    // The star's animator; when not set, the one on the star's own object (a copy of a star
    // made from a template finds its own there).
    engine::Animator* m_starAnimator = nullptr;

    // "show" now when delay <= 0, else after `delay` seconds; a later call restarts the wait.
    void Show(float delay);
    void ShowForce();
    void HideForce();

    bool IsShowPending() const { return m_pendingShow.IsActive(); }
    engine::Animator* StarAnimator() const;

    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetTrigger(int hash);
    void CancelPendingShow();

    engine::TweenHandle m_pendingShow;
};

}  // namespace varno
