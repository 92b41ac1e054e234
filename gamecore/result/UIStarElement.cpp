/*
 * Turns show and hide requests into animator triggers, with an optional delayed show held in a
 * tween handle. Each new request cancels the waiting one first, so the latest request decides how
 * the star ends up.
 */
#include "gamecore/result/UIStarElement.h"

#include "engine/anim/Animator.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"

namespace varno {
namespace {

// The hash is computed on the first call and reused by all stars.
int ShowHash() {
    static const int hash = engine::Animator::StringToHash("show");
    return hash;
}
int ShowForceHash() {
    static const int hash = engine::Animator::StringToHash("showForce");
    return hash;
}
int HideForceHash() {
    static const int hash = engine::Animator::StringToHash("hideForce");
    return hash;
}

}  // namespace

engine::Animator* UIStarElement::StarAnimator() const {
    return m_starAnimator ? m_starAnimator : GetComponent<engine::Animator>();
}

void UIStarElement::Awake() {
    if (engine::Animator* animator = StarAnimator()) animator->SetKeepStateOnDisable(true);
}

// The delayed call captures this, so it must not outlive the star.
void UIStarElement::OnDestroy() { CancelPendingShow(); }

void UIStarElement::Show(float delay) {
    CancelPendingShow();
    if (delay <= 0.0f) {
        SetTrigger(ShowHash());
        return;
    }
    auto& tweens = gameObject().manager().engine().Get<engine::Tweens>();
    // The link ties the delayed call to this star as well, beside the explicit cancel in
    // OnDestroy.
    m_pendingShow = tweens.DelayedCall(delay, [this] { SetTrigger(ShowHash()); }).SetLink(*this);
}

void UIStarElement::ShowForce() {
    CancelPendingShow();
    SetTrigger(ShowForceHash());
}

void UIStarElement::HideForce() {
    // A star put out must not light up later from an earlier delayed show.
    CancelPendingShow();
    SetTrigger(HideForceHash());
}

void UIStarElement::SetTrigger(int hash) {
    // A star without an animator ignores the request.
    if (engine::Animator* animator = StarAnimator()) animator->SetTrigger(hash);
}

void UIStarElement::CancelPendingShow() {
    // Kill needs the handle, so it comes before Reset clears it.
    m_pendingShow.Kill();
    m_pendingShow.Reset();
}

std::unique_ptr<engine::Component> UIStarElement::Clone() const {
    auto copy = std::make_unique<UIStarElement>(*this);
    // References are not redirected into a copy: the copy drives the animator on its own object.
    copy->m_starAnimator = nullptr;
    // Only Reset, not Kill: the copied handle may refer to the source star's waiting show, which
    // must go on.
    copy->m_pendingShow.Reset();
    return copy;
}

}  // namespace varno
