/*
 * Turns the panel animator's current state and time into opacity and a vertical offset. Attach
 * wires up the parts, PoseFor computes the pose without touching any object, and LateUpdate
 * applies it each frame relative to a remembered home position.
 */
#include "game/panels/PanelMotion.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace zaffle {

namespace engine = varno::engine;

namespace {
// Out-sine: quick at first, settling softly, as a popup lands.
float OutSine(float t) { return std::sin(t * 1.57079632679f); }
}  // namespace

PanelMotion& PanelMotion::Attach(engine::GameObject& root, engine::Animator& animator, engine::Transform* moved) {
    auto& motion = root.AddComponent<PanelMotion>();
    motion.m_animator = &animator;
    engine::CanvasGroup* group = root.GetComponent<engine::CanvasGroup>();
    if (!group) group = &root.AddComponent<engine::CanvasGroup>();
    motion.m_group = group;
    engine::Transform& part = moved ? *moved : root.transform();
    // A part that is not a RectTransform gives null here, and the panel then fades without
    // sliding.
    motion.m_moved = dynamic_cast<engine::RectTransform*>(&part);
    return motion;
}

PanelMotion::Pose PanelMotion::PoseFor(std::string_view state, float normalizedTime, float rise) {
    const float t = std::clamp(normalizedTime, 0.0f, 1.0f);
    if (state == "ui_panel_anim_showing") {
        // Halfway in with a rise of 90, k is about 0.707, so the part sits about 26.4 units below
        // home.
        const float k = OutSine(t);
        return {k, -(1.0f - k) * rise, true};
    }
    if (state == "ui_panel_anim_hiding") {
        // Time runs backwards, so hiding starts from the resting pose without a jump.
        const float k = OutSine(1.0f - t);
        return {k, -(1.0f - k) * rise, true};
    }
    if (state == "ui_panel_anim_show") return {1.0f, 0.0f, true};
    return {};
}

void PanelMotion::LateUpdate() {
    engine::Animator* animator = m_animator.Get();
    if (!animator) return;
    engine::RectTransform* moved = m_moved.Get();
    // Home is taken once, before the first offset is applied; reading it again later would add up
    // offsets and make the panel drift.
    if (moved && !m_hasHome) {
        m_home = moved->anchoredPosition();
        m_hasHome = true;
    }
    const Pose pose = PoseFor(animator->GetCurrentStateName(), animator->GetNormalizedTime(), m_rise);
    if (!pose.known) return;
    if (auto* group = m_group.Get()) group->SetAlpha(pose.alpha);
    if (moved) moved->SetAnchoredPosition(m_home + engine::Vector2(0.0f, pose.offset));
}

}  // namespace zaffle
