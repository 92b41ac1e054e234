#pragma once
// AnimatorController: the asset an Animator plays - parameters, layers of states and the
// transitions between them. It is authored content (JSON, read by
// engine/anim/AnimatorControllerJson.h) or built in code, and shared read-only by every
// Animator that plays it:
//
//     auto controller = std::make_shared<AnimatorController>();
//     controller->AddParameter(AnimatorParameter::Trigger("show"));
//     AnimatorLayer& layer = controller->AddLayer("Base Layer");
//     layer.AddState({.name = "default"});
//     layer.AddState({.name = "show", .length = 1.0f, .events = {{.time = 1.0f, .function = "OnShown"}}});
//     layer.AddTransition({.from = "default", .to = "show", .conditions = {AnimatorCondition::If("show")}});
//     layer.AddTransition({.from = "show", .to = "default", .hasExitTime = true});
//     controller->Validate();
//
// Transitions are instant: `duration` is kept for the content's sake but no crossfade is
// played (nothing here blends poses; the UI layer reads states and normalized time).
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace varno::engine {

class AnimatorControllerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
std::string_view ToString(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name{};
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    // The default of the parameter's own type (a trigger starts unset).
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;

    static AnimatorParameter Trigger(std::string name);
    static AnimatorParameter Bool(std::string name, bool defaultValue = false);
    static AnimatorParameter Int(std::string name, int defaultValue = 0);
    static AnimatorParameter Float(std::string name, float defaultValue = 0.0f);
};

// If / IfNot test a bool or a trigger; the others compare an int or a float with `threshold`.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
std::string_view ToString(AnimatorConditionMode mode);

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter{};
    float threshold = 0.0f;

    static AnimatorCondition If(std::string parameter);
    static AnimatorCondition IfNot(std::string parameter);
    static AnimatorCondition Greater(std::string parameter, float threshold);
    static AnimatorCondition Less(std::string parameter, float threshold);
    static AnimatorCondition Equals(std::string parameter, float threshold);
    static AnimatorCondition NotEqual(std::string parameter, float threshold);
};

// A timed event of a state's clip: when playback passes `time`, the Animator sends
// `function` as a named message to its object (GameObject::SendMessage), with the argument
// in its text form when there is one.
struct AnimationEvent {
    using Argument = std::variant<std::monostate, std::string, float, int>;

    float time = 0.0f;        // seconds into the clip, or a share of its length when normalized
    bool normalized = false;
    std::string function{};
    Argument argument{};
};

struct AnimatorState {
    std::string name{};
    float length = 1.0f;  // clip length in seconds at speed 1
    bool loop = false;
    float speed = 1.0f;
    std::string speedParameter{};  // a float parameter that multiplies `speed`, or none
    std::vector<AnimationEvent> events{};
    std::vector<std::string> behaviours{};  // StateMachineBehaviour type names

    // Where an event falls as a share of the clip.
    float NormalizedTimeOf(const AnimationEvent& event) const;
};

inline constexpr std::string_view kAnyState = "Any State";

struct AnimatorTransition {
    std::string from{};  // a state of the layer, or kAnyState
    std::string to{};
    std::vector<AnimatorCondition> conditions{};  // all must hold
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalized: 1 is the end of the clip
    float duration = 0.0f;
    // For Any State transitions: may it enter the state that is already playing?
    bool canTransitionToSelf = true;
};

struct AnimatorLayer {
    std::string name{};
    std::string defaultState{};  // none: the first state
    std::vector<AnimatorState> states{};
    std::vector<AnimatorTransition> transitions{};  // in priority order

    AnimatorLayer& AddState(AnimatorState state);
    AnimatorLayer& AddTransition(AnimatorTransition transition);
    // -1 when there is no such state.
    int StateIndex(std::string_view state) const;
    int DefaultStateIndex() const;
};

struct AnimatorController {
    std::string name{};
    std::vector<AnimatorParameter> parameters{};
    std::vector<AnimatorLayer> layers{};

    AnimatorController& AddParameter(AnimatorParameter parameter);
    AnimatorLayer& AddLayer(std::string layerName);
    // -1 when there is no such parameter.
    int ParameterIndex(std::string_view parameter) const;

    // Throws AnimatorControllerError naming the first problem: no layer or a layer without
    // states, duplicate or unknown names, a condition that does not fit its parameter's
    // type, a transition with neither conditions nor exit time, a non-positive length,
    // an event outside its clip.
    void Validate() const;
};

}  // namespace varno::engine
