#pragma once
// Animator: plays an AnimatorController on its object. Runs in FramePhase::Animators with
// the frame time times `speed` (unscaled time in AnimatorUpdateMode::UnscaledTime) while
// active and enabled; Update(dt) advances it by hand at any time, and Update(0) applies
// parameter changes at once without moving time.
//
// One update, per layer:
//   1. the first update enters the default state (its behaviours' OnStateEnter);
//   2. time moves by dt × speed × the state's speed (× its multiplier parameter); each
//      event the playback passes is sent to the object as a named message
//      (GameObject::SendMessage(function[, argument])) - the end of a clip is normalized
//      time 1, and looping clips send their events again on every play;
//   3. the state's behaviours get OnStateUpdate (not in the update that entered it);
//   4. at most one transition is taken: Any State transitions first, then the current
//      state's, each in authored order; the first whose conditions hold (and whose exit time
//      the playback has reached) wins. The triggers it tests are consumed; triggers no
//      transition uses stay set until used or reset. The old state's OnStateExit, then
//      StateChanged, then the new state's OnStateEnter, all within that update.
// A state entered by a transition plays from the next update, so a behaviour that sets a
// trigger in its OnStateEnter moves the machine on in the following update. (The default
// state entered at the start of the first update is followed by step 4 as usual: a
// trigger set before the first update is taken in it.)
//
// Parameters are read and written by name or by hash (StringToHash); an unknown name or a
// value of the wrong type logs a warning and is otherwise ignored (getters answer the
// type's zero).
//
// Disabling the animator (or deactivating its object) rewinds it to the default state
// with its parameters at their defaults, calling OnStateExit on the way, unless
// SetKeepStateOnDisable(true).
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/reactive/Event.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace varno::engine {

namespace detail {
struct AnimatorGraph;
struct GraphTransition;
}  // namespace detail

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator final : public Behaviour {
public:
    static constexpr int kBaseLayer = 0;

    Animator();
    // Takes the controller (see SetController).
    explicit Animator(std::shared_ptr<const AnimatorController> controller,
                      const StateBehaviourRegistry& registry = StateBehaviourRegistry::Global());
    ~Animator() override;

    // --- controller ---
    // Validates it (throws AnimatorControllerError), makes its state behaviours from
    // `registry`, and starts over: parameters at their defaults, every layer entering its
    // default state on the next update. The state left, if any, gets its OnStateExit first.
    // nullptr removes the controller.
    void SetController(std::shared_ptr<const AnimatorController> controller,
                       const StateBehaviourRegistry& registry = StateBehaviourRegistry::Global());
    const std::shared_ptr<const AnimatorController>& controller() const { return m_controller; }
    bool HasController() const { return m_controller != nullptr; }

    // --- parameters ---
    static int StringToHash(std::string_view name) { return AnimatorParameters::StringToHash(name); }
    void SetTrigger(std::string_view name);
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int hash);
    // Bools and triggers.
    void SetBool(std::string_view name, bool value);
    void SetBool(int hash, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int hash) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int hash, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int hash) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int hash, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int hash) const;
    bool HasParameter(std::string_view name) const;

    // --- playback ---
    float speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    AnimatorUpdateMode updateMode() const { return m_updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { m_updateMode = mode; }
    bool keepStateOnDisable() const { return m_keepStateOnDisable; }
    void SetKeepStateOnDisable(bool keep) { m_keepStateOnDisable = keep; }
    // One update of `deltaTime` seconds (before speed). Ignored (with a warning) when called
    // from inside the animator's own update or callbacks.
    void Update(float deltaTime);
    // Leaves the current state and enters `state` at once, at `normalizedTime`. An unknown
    // state logs a warning.
    void Play(std::string_view state, int layer = kBaseLayer, float normalizedTime = 0.0f);
    // Back to the start: the current states are left (OnStateExit), parameters return to
    // their defaults and every layer enters its default state on the next update.
    void Rebind();

    // --- state ---
    int layerCount() const;
    // -1 when there is no such layer.
    int GetLayerIndex(std::string_view layerName) const;
    // The current state of a layer: before the first update, the state it will enter.
    // Empty without a controller or for a layer it does not have.
    std::string_view GetCurrentStateName(int layer = kBaseLayer) const;
    bool IsInState(std::string_view state, int layer = kBaseLayer) const;
    StateInfo GetCurrentStateInfo(int layer = kBaseLayer) const;
    float GetNormalizedTime(int layer = kBaseLayer) const;
    bool HasState(std::string_view state, int layer = kBaseLayer) const;

    // Raised when a layer enters a state: (layer, the state left - an empty name on the
    // first entry -, the state entered).
    Event<int, const StateInfo&, const StateInfo&> StateChanged{"animator StateChanged"};

    // Every state behaviour of this animator that is a T, by layer, state and listing order.
    template <typename T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> found;
        for (const auto& layer : m_behaviours)
            for (const auto& state : layer)
                for (const auto& b : state)
                    if (auto* t = dynamic_cast<T*>(b.get())) found.push_back(t);
        return found;
    }

    // A copy plays the same controller from its start, with this one's settings.
    std::unique_ptr<Component> Clone() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Want { Trigger, Bool, Int, Float };
    enum class Call { Enter, Update, Exit };
    struct LayerPlayback {
        int state = -1;       // -1: not entered yet
        double time = 0.0;    // normalized
        bool fresh = true;    // nothing passed since entering: events at its very start are due
        bool leaving = false; // its OnStateExit calls are running
        std::uint64_t generation = 0;  // counts state changes, so callbacks that switch are noticed
    };

    Animator(const Animator& other);  // for Clone

    int Lookup(std::string_view name, Want want, const char* operation) const;
    int LookupHash(int hash, Want want, const char* operation) const;
    bool Accepts(int index, Want want, const char* operation, std::string_view shown) const;
    void Set(int index, Want want, float number, bool flag);
    void ResetPlayback();
    // Each returns false when the animator was destroyed or its layer changed state while
    // the callbacks ran: the caller then stops working on that layer.
    bool StepLayer(int layer, double deltaTime);
    bool FireEvents(int layer, double from, double to, bool includeFrom);
    void SendEvent(const AnimationEvent& event);
    bool CallBehaviours(int layer, Call call);
    bool Enter(int layer, int state, double normalizedTime);
    bool Leave(int layer);
    const detail::GraphTransition* FindTransition(int layer, double from, double to, bool includeFrom) const;
    bool ExitTimeReached(int layer, float exitTime, double from, double to, bool includeFrom) const;
    double StateSpeed(int layer, int state) const;
    StateInfo Info(int layer, int state, double time) const;
    std::string Label() const;

    std::shared_ptr<const AnimatorController> m_controller;
    const StateBehaviourRegistry* m_registry = &StateBehaviourRegistry::Global();
    std::unique_ptr<detail::AnimatorGraph> m_graph;
    AnimatorParameters m_parameters;
    std::vector<LayerPlayback> m_layers;
    std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>> m_behaviours;  // [layer][state]
    float m_speed = 1.0f;
    AnimatorUpdateMode m_updateMode = AnimatorUpdateMode::Normal;
    bool m_keepStateOnDisable = false;
    int m_busy = 0;  // > 0 while an update or callbacks run: the controller cannot change then
    bool m_registered = false;
};

}  // namespace varno::engine
