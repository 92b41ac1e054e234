#pragma once
// A validated controller with every name resolved to an index, so an update only compares
// numbers. Built once per Animator when it takes a controller; it keeps the controller
// alive, so the pointers into it stay valid. Internal to engine/anim.
#include "engine/anim/AnimatorController.h"

#include <memory>
#include <vector>

namespace varno::engine::detail {

struct GraphCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = -1;
    float threshold = 0.0f;
};

struct GraphTransition {
    const AnimatorTransition* source = nullptr;
    int to = -1;
    std::vector<GraphCondition> conditions;
};

struct GraphEvent {
    double normalizedTime = 0.0;
    const AnimationEvent* event = nullptr;
};

struct GraphState {
    const AnimatorState* source = nullptr;
    int speedParameter = -1;
    std::vector<GraphEvent> events;  // by time
    std::vector<GraphTransition> transitions;
};

struct GraphLayer {
    const AnimatorLayer* source = nullptr;
    int defaultState = 0;
    std::vector<GraphState> states;
    std::vector<GraphTransition> anyState;
};

struct AnimatorGraph {
    std::shared_ptr<const AnimatorController> controller;
    std::vector<GraphLayer> layers;

    // Validates first: throws AnimatorControllerError.
    static AnimatorGraph Build(std::shared_ptr<const AnimatorController> controller);
};

}  // namespace varno::engine::detail
