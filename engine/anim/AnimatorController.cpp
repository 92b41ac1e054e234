/*
 * Builds animator controllers in memory, looks up their states and parameters by name, and checks
 * the finished content. The Add methods append without checking, so parts may be added in
 * whichever order suits and names may refer to parts that come later. Validate then resolves those
 * names through the index lookups, where -1 means not found, and throws at the first problem. The
 * ToString names serve its messages, and those of the condition modes are also the spellings the
 * JSON reader matches.
 */
#include "engine/anim/AnimatorController.h"

#include <fmt/format.h>

#include <cmath>
#include <set>

namespace varno::engine {

std::string_view ToString(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "Float";
        case AnimatorParameterType::Int: return "Int";
        case AnimatorParameterType::Bool: return "Bool";
        case AnimatorParameterType::Trigger: return "Trigger";
    }
    // Reached only by a value outside the enumeration, such as a bad cast.
    return "Trigger";
}

// ReadMode compares content against these names, so renaming one changes which files load.
std::string_view ToString(AnimatorConditionMode mode) {
    switch (mode) {
        case AnimatorConditionMode::If: return "If";
        case AnimatorConditionMode::IfNot: return "IfNot";
        case AnimatorConditionMode::Greater: return "Greater";
        case AnimatorConditionMode::Less: return "Less";
        case AnimatorConditionMode::Equals: return "Equals";
        case AnimatorConditionMode::NotEqual: return "NotEqual";
    }
    return "If";
}

// Takes no default, because AnimatorParameters::Reset starts a trigger unset whatever defaultBool
// says.
AnimatorParameter AnimatorParameter::Trigger(std::string name) {
    return {.name = std::move(name), .type = AnimatorParameterType::Trigger};
}

AnimatorParameter AnimatorParameter::Bool(std::string name, bool defaultValue) {
    AnimatorParameter p{.name = std::move(name), .type = AnimatorParameterType::Bool};
    p.defaultBool = defaultValue;
    return p;
}

AnimatorParameter AnimatorParameter::Int(std::string name, int defaultValue) {
    AnimatorParameter p{.name = std::move(name), .type = AnimatorParameterType::Int};
    p.defaultInt = defaultValue;
    return p;
}

AnimatorParameter AnimatorParameter::Float(std::string name, float defaultValue) {
    AnimatorParameter p{.name = std::move(name), .type = AnimatorParameterType::Float};
    p.defaultFloat = defaultValue;
    return p;
}

// The threshold is only a filler here: AnimatorParameters::Holds ignores it for If and IfNot.
AnimatorCondition AnimatorCondition::If(std::string parameter) {
    return {AnimatorConditionMode::If, std::move(parameter), 0.0f};
}
AnimatorCondition AnimatorCondition::IfNot(std::string parameter) {
    return {AnimatorConditionMode::IfNot, std::move(parameter), 0.0f};
}
AnimatorCondition AnimatorCondition::Greater(std::string parameter, float threshold) {
    return {AnimatorConditionMode::Greater, std::move(parameter), threshold};
}
AnimatorCondition AnimatorCondition::Less(std::string parameter, float threshold) {
    return {AnimatorConditionMode::Less, std::move(parameter), threshold};
}
AnimatorCondition AnimatorCondition::Equals(std::string parameter, float threshold) {
    return {AnimatorConditionMode::Equals, std::move(parameter), threshold};
}
AnimatorCondition AnimatorCondition::NotEqual(std::string parameter, float threshold) {
    return {AnimatorConditionMode::NotEqual, std::move(parameter), threshold};
}

// Converts seconds to a share of the clip: time 0.5 in a clip of length 2 gives 0.25. An event
// already marked normalized is returned as it is, and a length of zero or less gives 0 instead of
// dividing by it.
float AnimatorState::NormalizedTimeOf(const AnimationEvent& event) const {
    if (event.normalized) return event.time;
    return length > 0.0f ? event.time / length : 0.0f;
}

AnimatorLayer& AnimatorLayer::AddState(AnimatorState state) {
    states.push_back(std::move(state));
    return *this;
}

AnimatorLayer& AnimatorLayer::AddTransition(AnimatorTransition transition) {
    transitions.push_back(std::move(transition));
    return *this;
}

// Exact, case-sensitive match; the first one wins if names repeat, which Validate rules out.
int AnimatorLayer::StateIndex(std::string_view state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

// Without a named default the first state is used. -1 means either that the layer has no states or
// that the named default is not among them.
int AnimatorLayer::DefaultStateIndex() const {
    if (defaultState.empty()) return states.empty() ? -1 : 0;
    return StateIndex(defaultState);
}

AnimatorController& AnimatorController::AddParameter(AnimatorParameter parameter) {
    parameters.push_back(std::move(parameter));
    return *this;
}

// Returns the new layer, not the controller, so that states can be added to it directly. The
// reference points into the vector: another AddLayer may move the layers and leave it dangling, so
// finish one layer before adding the next.
AnimatorLayer& AnimatorController::AddLayer(std::string layerName) {
    layers.push_back(AnimatorLayer{.name = std::move(layerName)});
    return layers.back();
}

int AnimatorController::ParameterIndex(std::string_view parameter) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return static_cast<int>(i);
    return -1;
}

namespace {

// Mirrors what AnimatorParameters::Holds reads: If and IfNot look at the flag, the comparisons at
// a number. A new mode would land in the default branch and count as numeric.
bool ConditionFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        default: return type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
    }
}

}  // namespace

// The order of checks matters, since later ones rely on earlier ones having passed.
void AnimatorController::Validate() const {
    const std::string label = name.empty() ? std::string("animator controller") : fmt::format("animator controller '{}'", name);
    // Always throws, so the code after a failed check never runs; the indexing of parameters[p]
    // below depends on that.
    auto fail = [&](const std::string& problem) { throw AnimatorControllerError(fmt::format("{}: {}", label, problem)); };

    std::set<std::string, std::less<>> parameterNames;
    for (const auto& p : parameters) {
        if (p.name.empty()) fail("a parameter has no name");
        if (!parameterNames.insert(p.name).second) fail(fmt::format("parameter '{}' is declared twice", p.name));
    }
    if (layers.empty()) fail("it has no layer");

    for (std::size_t l = 0; l < layers.size(); ++l) {
        const AnimatorLayer& layer = layers[l];
        // Carries the index as well as the name, because layer names may be empty or repeated.
        const std::string where = fmt::format("layer {} '{}'", l, layer.name);
        if (layer.states.empty()) fail(fmt::format("{} has no state", where));
        std::set<std::string, std::less<>> stateNames;
        for (const auto& s : layer.states) {
            if (s.name.empty()) fail(fmt::format("{}: a state has no name", where));
            // A state with this name could not be told apart from the Any State source of a
            // transition.
            if (s.name == kAnyState) fail(fmt::format("{}: '{}' is reserved", where, kAnyState));
            if (!stateNames.insert(s.name).second) fail(fmt::format("{}: state '{}' is declared twice", where, s.name));
            // Written as a negated comparison so that NaN fails too; the second test rejects
            // infinity.
            if (!(s.length > 0.0f) || !std::isfinite(s.length))
                fail(fmt::format("{}: state '{}' needs a positive length", where, s.name));
            // Zero and negative speeds pass; only NaN and infinities are refused.
            if (!std::isfinite(s.speed)) fail(fmt::format("{}: state '{}' has no finite speed", where, s.name));
            if (!s.speedParameter.empty()) {
                int p = ParameterIndex(s.speedParameter);
                if (p < 0 || parameters[p].type != AnimatorParameterType::Float)
                    fail(fmt::format("{}: state '{}' multiplies its speed by '{}', which is not a Float parameter",
                                     where, s.name, s.speedParameter));
            }
            for (const auto& e : s.events) {
                if (e.function.empty()) fail(fmt::format("{}: an event of state '{}' names no function", where, s.name));
                // The length is already known to be positive here, so this is a true share of the
                // clip.
                float at = s.NormalizedTimeOf(e);
                // The small margin forgives rounding in the division for an event at the very end.
                // With length 1, time 1.0 passes and time 1.5 fails.
                if (at < 0.0f || at > 1.0f + 1e-6f)
                    fail(fmt::format("{}: event '{}' of state '{}' lies outside its clip", where, e.function, s.name));
            }
            for (const auto& b : s.behaviours)
                if (b.empty()) fail(fmt::format("{}: state '{}' lists a behaviour without a type name", where, s.name));
        }
        // The layer has at least one state by now, so only a named default can be missing.
        if (layer.DefaultStateIndex() < 0)
            fail(fmt::format("{}: the default state '{}' does not exist", where, layer.defaultState));

        for (const auto& t : layer.transitions) {
            const std::string what = fmt::format("{}: transition '{}' -> '{}'", where, t.from, t.to);
            // Any State is allowed as a source only. As a target it fails the next check, because
            // no state may carry that name.
            if (t.from != kAnyState && layer.StateIndex(t.from) < 0) fail(what + " starts at an unknown state");
            if (layer.StateIndex(t.to) < 0) fail(what + " leads to an unknown state");
            // Such a transition would have nothing to say when it should be taken.
            if (t.conditions.empty() && !t.hasExitTime) fail(what + " has neither conditions nor an exit time");
            // NaN fails as well, values above 1 are accepted, and exitTime is not looked at when
            // hasExitTime is false.
            if (t.hasExitTime && !(t.exitTime >= 0.0f)) fail(what + " has a negative exit time");
            for (const auto& c : t.conditions) {
                int p = ParameterIndex(c.parameter);
                if (p < 0) fail(fmt::format("{} tests the unknown parameter '{}'", what, c.parameter));
                // Safe to index because an unknown parameter has already thrown above.
                if (!ConditionFits(c.mode, parameters[p].type))
                    fail(fmt::format("{} cannot test the {} parameter '{}' with {}", what, ToString(parameters[p].type),
                                     c.parameter, ToString(c.mode)));
            }
        }
    }
}

}  // namespace varno::engine
