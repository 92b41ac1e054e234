/*
 * Replaces the names in a controller by indices, layer by layer. States come first, with their
 * events put in time order; transitions follow and go to their source state or to the layer's
 * any-state list. The graph takes the controller before pointers into it are stored, so they live
 * as long as the graph holds it.
 */
#include "engine/anim/detail/AnimatorGraph.h"

#include <algorithm>

namespace varno::engine::detail {
namespace {

GraphTransition Resolve(const AnimatorController& controller, const AnimatorLayer& layer,
                        const AnimatorTransition& transition) {
    GraphTransition t{&transition, layer.StateIndex(transition.to), {}};
    for (const auto& c : transition.conditions)
        t.conditions.push_back({c.mode, controller.ParameterIndex(c.parameter), c.threshold});
    return t;
}

}  // namespace

AnimatorGraph AnimatorGraph::Build(std::shared_ptr<const AnimatorController> controller) {
    // Must come first: the state indices looked up below are used as subscripts without another
    // check.
    controller->Validate();
    AnimatorGraph graph;
    graph.controller = std::move(controller);
    const AnimatorController& c = *graph.controller;
    for (const auto& layer : c.layers) {
        GraphLayer g;
        g.source = &layer;
        g.defaultState = layer.DefaultStateIndex();
        for (const auto& state : layer.states) {
            GraphState s;
            s.source = &state;
            // -1 marks a state without a multiplier parameter, so an empty name is not looked up.
            s.speedParameter = state.speedParameter.empty() ? -1 : c.ParameterIndex(state.speedParameter);
            for (const auto& e : state.events) s.events.push_back({state.NormalizedTimeOf(e), &e});
            // Stable, so events at the same time keep the controller's order.
            std::stable_sort(s.events.begin(), s.events.end(),
                             [](const GraphEvent& a, const GraphEvent& b) { return a.normalizedTime < b.normalizedTime; });
            g.states.push_back(std::move(s));
        }
        for (const auto& t : layer.transitions) {
            if (t.from == kAnyState)
                g.anyState.push_back(Resolve(c, layer, t));
            else
                g.states[layer.StateIndex(t.from)].transitions.push_back(Resolve(c, layer, t));
        }
        graph.layers.push_back(std::move(g));
    }
    return graph;
}

}  // namespace varno::engine::detail
