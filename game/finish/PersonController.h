#pragma once
// PersonController: the person behind the finish who takes the stick. Its animator's
// triggers "reset", "waiting_for_stick" and "with_stick" choose its pose; StickAnchor is
// where the stick ends up in its hand.
#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string_view>

namespace zaffle {

namespace engine = varno::engine;

class PersonController final : public engine::Behaviour {
public:
    static constexpr std::string_view ResetTrigger = "reset";
    static constexpr std::string_view WaitingForStickTrigger = "waiting_for_stick";
    static constexpr std::string_view WithStickTrigger = "with_stick";

    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::Transform> m_stickAnchor;

    engine::Transform* StickAnchor() const { return m_stickAnchor.Get(); }

    void ResetAnimations() { Trigger(ResetTrigger); }
    void PlayWaitingForStickAnimation() { Trigger(WaitingForStickTrigger); }
    void PlayWithStickAnimation() { Trigger(WithStickTrigger); }

private:
    void Trigger(std::string_view name) {
        if (auto* animator = m_animator.Get()) animator->SetTrigger(name);
    }
};

}  // namespace zaffle
