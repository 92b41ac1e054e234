#pragma once
// PanelMotion: what the panel animator's show and hide states look like. The animator's
// states carry no curves, so this follows its base layer each frame after the animators
// have stepped: while "ui_panel_anim_showing" runs the panel fades in and its moved part
// rises `m_rise` reference units into place; while "ui_panel_anim_hiding" runs it fades
// out and sinks; once shown it stands still and fully opaque.
//
//   PanelMotion::Attach(*root, *animator, root->transform().Find("Window"));
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/math/Math.h"

#include <memory>
#include <string_view>

namespace varno::engine {
class Animator;
class CanvasGroup;
class RectTransform;
class GameObject;
class Transform;
}  // namespace varno::engine

namespace zaffle {

class PanelMotion final : public varno::engine::Behaviour {
public:
    float m_rise = 90.0f;
    varno::engine::Ref<varno::engine::Animator> m_animator;
    varno::engine::Ref<varno::engine::CanvasGroup> m_group;
    varno::engine::Ref<varno::engine::RectTransform> m_moved;

    // Adds the motion (and a canvas group, when the root has none) to a panel's root;
    // `moved` is the part that slides (the root itself when null).
    static PanelMotion& Attach(varno::engine::GameObject& root, varno::engine::Animator& animator,
                               varno::engine::Transform* moved = nullptr);

    // The pose for a state and its normalised time: opacity and offset along y.
    struct Pose {
        float alpha = 1.0f;
        float offset = 0.0f;
        bool known = false;  // false: a state this motion leaves alone
    };
    static Pose PoseFor(std::string_view state, float normalizedTime, float rise);

    std::unique_ptr<varno::engine::Component> Clone() const override { return nullptr; }

protected:
    void LateUpdate() override;

private:
    bool m_hasHome = false;
    varno::engine::Vector2 m_home{0.0f};
};

}  // namespace zaffle
