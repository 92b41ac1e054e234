#pragma once
// StateMachineBehaviour: code attached to a state of an animator controller. Each Animator
// makes its own instance for every behaviour type name a state lists (through the
// StateBehaviourRegistry), and calls it while that state plays:
//
//   OnStateEnter   when the state is entered (after the previous state's OnStateExit, in
//                  the same update)
//   OnStateUpdate  on every later update while the state is current
//   OnStateExit    when the state is left (a transition, Play, Rebind, or the animator
//                  being disabled without keeping its state)
//
// An exception from a callback is logged and the animator goes on. A behaviour lives as long as
// its animator: work that calls back into it later holds a Ref to it (it carries a Lifetime).
#include "engine/scene/Ref.h"

#include <string>
#include <string_view>

namespace varno::engine {

class Animator;

// The playing state as a behaviour or an observer sees it. It is made every frame for the
// state behaviours, so it copies nothing: `name` is the state's name in the animator's
// controller, valid while that controller lives (keep a std::string to remember it).
struct StateInfo {
    std::string_view name{};
    int layer = 0;
    float length = 0.0f;  // seconds at speed 1
    bool loop = false;
    float speed = 1.0f;   // the state's speed times its multiplier parameter
    // Time in the state as a share of the clip: 0 on entry, 1 at the end of the first play,
    // growing further while it stays (looping clips count their plays in the whole part).
    float normalizedTime = 0.0f;

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

class StateMachineBehaviour : public Lifetime {
public:
    virtual ~StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator& animator, const StateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }
    virtual void OnStateUpdate(Animator& animator, const StateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }
    virtual void OnStateExit(Animator& animator, const StateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }

protected:
    StateMachineBehaviour() = default;
};

}  // namespace varno::engine
