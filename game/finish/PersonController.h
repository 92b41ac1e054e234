#pragma once
// PersonController: the person behind the finish who takes the stick. Its animator's
// triggers "reset", "waiting_for_stick" and "with_stick" choose its pose, which its body
// (PersonPose) acts out; StickAnchor is where the stick ends up in its hand. Its eyes
// (PersonGaze) follow the watched stick as it comes.
#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/finish/PersonGaze.h"
#include "game/finish/PersonPose.h"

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
    engine::Ref<PersonPose> m_pose;
    engine::Ref<PersonGaze> m_gaze;

    engine::Transform* StickAnchor() const { return m_stickAnchor.Get(); }

    void ResetAnimations() {
        Trigger(ResetTrigger);
        if (auto* pose = m_pose.Get()) pose->Idle();
    }
    void PlayWaitingForStickAnimation() {
        Trigger(WaitingForStickTrigger);
        if (auto* pose = m_pose.Get()) pose->Reach();
    }
    void PlayWithStickAnimation() { Trigger(WithStickTrigger); }
    // After the hand-over: a cheer for a candy big enough, a slump for one too small.
    void Celebrate(bool isWin) {
        if (auto* pose = m_pose.Get()) isWin ? pose->Cheer() : pose->Slump();
    }
    void SetWatched(engine::Transform* watched) {
        if (auto* gaze = m_gaze.Get()) gaze->SetWatched(watched);
    }

private:
    void Trigger(std::string_view name) {
        if (auto* animator = m_animator.Get()) animator->SetTrigger(name);
    }
};

}  // namespace zaffle
