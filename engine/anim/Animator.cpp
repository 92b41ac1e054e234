/*
 * Runs a state machine per layer over a graph built from the controller, with m_layers,
 * m_behaviours and the graph's layers sharing the same layer and state indexes. Update drives
 * StepLayer, which moves time, sends events, calls behaviours and may pass through Leave and
 * Enter; Play and Rebind use the same two steps from outside. Callbacks may switch states or
 * destroy the animator, so after each one the code checks a lifetime token first and then the
 * layer's generation. m_busy is raised around callbacks and blocks SetController and nested
 * updates, which keeps indexes and references into these containers valid.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/Animators.h"
#include "engine/anim/detail/AnimatorGraph.h"
#include "engine/debug/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"

#include <fmt/format.h>

#include <cmath>
#include <variant>

namespace varno::engine {
namespace {

// Normalized times add up frame by frame in floating point: ten steps of a tenth of a clip
// must still reach its end.
constexpr double kTimeTolerance = 1e-5;
// Plays of a looping clip whose events are sent within one update. A tiny clip in a long
// frame would otherwise send thousands; the earliest plays are skipped beyond this.
constexpr long kMaxPlaysPerUpdate = 100;

std::string_view WantName(int want) {
    // The order must match the enumerators of Want, whose value is used as the index.
    static constexpr std::string_view names[] = {"Trigger", "Bool", "Int", "Float"};
    return names[want];
}

}  // namespace

// Defined here, like the destructor, because the header only declares AnimatorGraph and a
// unique_ptr needs the complete type to delete it.
Animator::Animator() = default;

Animator::Animator(std::shared_ptr<const AnimatorController> controller, const StateBehaviourRegistry& registry) {
    SetController(std::move(controller), registry);
}

// Only the settings are copied. SetController then builds a graph and behaviours of the copy's
// own, so the two share no playback, parameter values, StateChanged handlers or registration.
// m_registry can be dereferenced because it starts at the global registry and is only ever set
// from a reference.
Animator::Animator(const Animator& other)
    : Behaviour(other), m_speed(other.m_speed), m_updateMode(other.m_updateMode),
      m_keepStateOnDisable(other.m_keepStateOnDisable) {
    SetController(other.m_controller, *other.m_registry);
}

Animator::~Animator() = default;

// The copy constructor is private, so make_unique could not call it.
std::unique_ptr<Component> Animator::Clone() const { return std::unique_ptr<Component>(new Animator(*this)); }

std::string Animator::Label() const { return fmt::format("Animator on '{}'", name()); }

// --- controller ---

void Animator::SetController(std::shared_ptr<const AnimatorController> controller,
                             const StateBehaviourRegistry& registry) {
    // Callers further up the stack still hold references into the layers, graph and behaviours
    // that would be replaced below.
    if (m_busy > 0) {
        Log::Warning("{}: SetController ignored inside the animator's own update", Label());
        return;
    }
    // Validate before anything changes: a bad controller leaves the animator as it was.
    std::unique_ptr<detail::AnimatorGraph> graph;
    if (controller) graph = std::make_unique<detail::AnimatorGraph>(detail::AnimatorGraph::Build(controller));

    // An OnStateExit may destroy the animator, so the token is tested before any member is used
    // again. The old controller, graph and parameters stay in place until all the layers have been
    // left, so those callbacks can still read them.
    auto alive = LifetimeToken();
    for (int l = 0; l < static_cast<int>(m_layers.size()); ++l) {
        if (m_layers[l].state >= 0 && !m_layers[l].leaving) Leave(l);
        if (alive.expired()) return;
    }

    m_controller = std::move(controller);
    m_registry = &registry;
    m_graph = std::move(graph);
    m_behaviours.clear();
    m_layers.clear();
    m_parameters.Clear();
    if (!m_graph) return;

    const std::string owner = m_controller->name.empty() ? "an animator" : fmt::format("'{}'", m_controller->name);
    for (const auto& layer : m_controller->layers) {
        // An entry is added for every layer and state, even one without behaviours, so that
        // m_behaviours[layer][state] lines up with the graph's indexes.
        auto& states = m_behaviours.emplace_back();
        for (const auto& state : layer.states) {
            auto& list = states.emplace_back();
            for (const auto& typeName : state.behaviours) {
                // An unregistered name costs only that behaviour: it is logged and the rest of the
                // controller still plays.
                if (auto behaviour = registry.Create(typeName))
                    list.push_back(std::move(behaviour));
                else
                    Log::Error("Controller {}: state '{}' names the state behaviour '{}', which is not registered",
                               owner, state.name, typeName);
            }
        }
    }
    m_layers.resize(m_controller->layers.size());
    ResetPlayback();
}

// Calls no OnStateExit, so callers leave the states first. State -1 makes the next StepLayer enter
// the default state.
void Animator::ResetPlayback() {
    if (m_controller) m_parameters.Reset(m_controller->parameters);
    for (auto& layer : m_layers) {
        layer.state = -1;
        layer.time = 0.0;
        layer.fresh = true;
        // Raised rather than zeroed: an update or callback loop still running on this layer
        // compares it with the value it saved and stops.
        ++layer.generation;
    }
}

// --- parameters ---

int Animator::Lookup(std::string_view name, Want want, const char* operation) const {
    // Returns -1 after logging a warning, for an unknown name here or a wrong type in Accepts.
    // Callers only need to test the sign.
    int index = m_parameters.Find(name);
    if (index < 0) {
        Log::Warning("{}: {}: parameter '{}' does not exist", Label(), operation, name);
        return -1;
    }
    return Accepts(index, want, operation, name) ? index : -1;
}

int Animator::LookupHash(int hash, Want want, const char* operation) const {
    int index = m_parameters.FindHash(hash);
    if (index < 0) {
        Log::Warning("{}: {}: no parameter has the hash {}", Label(), operation, hash);
        return -1;
    }
    // Passes the stored name, so that a type warning names the parameter and not just its hash.
    return Accepts(index, want, operation, m_parameters.Definition(index).name) ? index : -1;
}

bool Animator::Accepts(int index, Want want, const char* operation, std::string_view shown) const {
    AnimatorParameterType type = m_parameters.Definition(index).type;
    bool fits = false;
    switch (want) {
        case Want::Trigger: fits = type == AnimatorParameterType::Trigger; break;
        // A trigger also passes as a bool because both are stored through SetBool; a plain bool
        // does not pass as a trigger.
        case Want::Bool: fits = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger; break;
        case Want::Int: fits = type == AnimatorParameterType::Int; break;
        case Want::Float: fits = type == AnimatorParameterType::Float; break;
    }
    if (!fits)
        Log::Warning("{}: {}: parameter '{}' is a {}, not a {}", Label(), operation, shown, ToString(type),
                     WantName(static_cast<int>(want)));
    return fits;
}

void Animator::Set(int index, Want want, float number, bool flag) {
    // A failed lookup arrives as -1 and has already been logged, so the write is simply dropped.
    if (index < 0) return;
    switch (want) {
        case Want::Trigger:
        case Want::Bool: m_parameters.SetBool(index, flag); break;
        case Want::Int: m_parameters.SetInt(index, static_cast<int>(number)); break;
        case Want::Float: m_parameters.SetFloat(index, number); break;
    }
}

void Animator::SetTrigger(std::string_view name) { Set(Lookup(name, Want::Trigger, "SetTrigger"), Want::Trigger, 0, true); }
void Animator::SetTrigger(int hash) { Set(LookupHash(hash, Want::Trigger, "SetTrigger"), Want::Trigger, 0, true); }
void Animator::ResetTrigger(std::string_view name) {
    Set(Lookup(name, Want::Trigger, "ResetTrigger"), Want::Trigger, 0, false);
}
void Animator::ResetTrigger(int hash) { Set(LookupHash(hash, Want::Trigger, "ResetTrigger"), Want::Trigger, 0, false); }
void Animator::SetBool(std::string_view name, bool value) { Set(Lookup(name, Want::Bool, "SetBool"), Want::Bool, 0, value); }
void Animator::SetBool(int hash, bool value) { Set(LookupHash(hash, Want::Bool, "SetBool"), Want::Bool, 0, value); }
void Animator::SetFloat(std::string_view name, float value) {
    Set(Lookup(name, Want::Float, "SetFloat"), Want::Float, value, false);
}
void Animator::SetFloat(int hash, float value) { Set(LookupHash(hash, Want::Float, "SetFloat"), Want::Float, value, false); }

// Integers are stored as they are, not through a float.
void Animator::SetInteger(std::string_view name, int value) {
    int index = Lookup(name, Want::Int, "SetInteger");
    if (index >= 0) m_parameters.SetInt(index, value);
}
void Animator::SetInteger(int hash, int value) {
    int index = LookupHash(hash, Want::Int, "SetInteger");
    if (index >= 0) m_parameters.SetInt(index, value);
}

bool Animator::GetBool(std::string_view name) const {
    int index = Lookup(name, Want::Bool, "GetBool");
    // The index test comes first, so a failed lookup answers false without touching the store.
    return index >= 0 && m_parameters.GetBool(index);
}
bool Animator::GetBool(int hash) const {
    int index = LookupHash(hash, Want::Bool, "GetBool");
    return index >= 0 && m_parameters.GetBool(index);
}
int Animator::GetInteger(std::string_view name) const {
    int index = Lookup(name, Want::Int, "GetInteger");
    return index >= 0 ? m_parameters.GetInt(index) : 0;
}
int Animator::GetInteger(int hash) const {
    int index = LookupHash(hash, Want::Int, "GetInteger");
    return index >= 0 ? m_parameters.GetInt(index) : 0;
}
float Animator::GetFloat(std::string_view name) const {
    int index = Lookup(name, Want::Float, "GetFloat");
    return index >= 0 ? m_parameters.GetFloat(index) : 0.0f;
}
float Animator::GetFloat(int hash) const {
    int index = LookupHash(hash, Want::Float, "GetFloat");
    return index >= 0 ? m_parameters.GetFloat(index) : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const { return m_parameters.Find(name) >= 0; }

// --- playback ---

void Animator::Update(float deltaTime) {
    if (!m_graph) return;
    if (m_busy > 0) {
        Log::Warning("{}: Update ignored inside the animator's own update", Label());
        return;
    }
    auto alive = LifetimeToken();
    // Held for the whole update. Callbacks raise it again around themselves because Play and
    // Rebind can also run them with no update in progress.
    ++m_busy;
    for (int l = 0; l < static_cast<int>(m_layers.size()); ++l) {
        StepLayer(l, deltaTime);
        if (alive.expired()) return;  // destroyed by a callback: nothing of it may be touched
    }
    --m_busy;
}

// Advances one layer by one update. False means that a callback destroyed the animator or switched
// the layer, and nothing more may be done with the values read here.
bool Animator::StepLayer(int layer, double deltaTime) {
    const detail::GraphLayer& graph = m_graph->layers[layer];
    bool entered = false;
    if (m_layers[layer].state < 0) {
        if (!Enter(layer, graph.defaultState, 0.0)) return false;
        entered = true;
    }
    LayerPlayback& playback = m_layers[layer];
    const detail::GraphState& state = graph.states[playback.state];
    const double from = playback.time;
    // Time is counted in clip lengths: 0.1 s at speed 1 on a 0.5 s clip adds 0.2. It is not
    // wrapped, so 2.3 on a looping clip lies in its third play.
    const double to = from + deltaTime * m_speed * StateSpeed(layer, playback.state) / state.source->length;
    // Read before the flag is cleared: the events and the exit time of this step both need to know
    // whether the start point itself still counts.
    const bool includeFrom = playback.fresh;
    // Stored before any callback runs, so that handlers and OnStateUpdate see the time this step
    // reached.
    playback.time = to;
    playback.fresh = false;

    if (!FireEvents(layer, from, to, includeFrom)) return false;
    if (!entered && !CallBehaviours(layer, Call::Update)) return false;

    // Searched after the events and OnStateUpdate, so parameters they set can cause a transition
    // in this same update.
    const detail::GraphTransition* transition = FindTransition(layer, from, to, includeFrom);
    if (!transition) return true;
    // The triggers a transition tests are used up by taking it.
    for (const auto& c : transition->conditions)
        if (m_parameters.Definition(c.parameter).type == AnimatorParameterType::Trigger) m_parameters.SetBool(c.parameter, false);
    // The triggers are already cleared at this point, so one that OnStateExit sets again survives
    // for a later transition.
    const int target = transition->to;
    if (!Leave(layer)) return false;
    // Starts at 0: the time by which this step overshot the exit point is not carried into the new
    // state.
    return Enter(layer, target, 0.0);
}

double Animator::StateSpeed(int layer, int state) const {
    const detail::GraphState& s = m_graph->layers[layer].states[state];
    double speed = s.source->speed;
    // The parameter is read on each call, so changing it takes effect at the next step. Zero holds
    // the state still and a negative value plays it backwards.
    if (s.speedParameter >= 0) speed *= m_parameters.GetFloat(s.speedParameter);
    return speed;
}

// Sends the events lying after `from` and up to `to`; `from` itself counts only when the state has
// just been entered. Plays are walked in order, so an event at the end of one play goes out before
// an event at the start of the next.
bool Animator::FireEvents(int layer, double from, double to, bool includeFrom) {
    const detail::GraphState& state = m_graph->layers[layer].states[m_layers[layer].state];
    if (state.events.empty() || to < from) return true;  // playing backwards sends nothing
    auto alive = LifetimeToken();
    const std::uint64_t generation = m_layers[layer].generation;

    // A clip that plays once has only play 0, so its events are not sent again after its end.
    long first = 0, last = 0;
    if (state.source->loop) {
        first = static_cast<long>(std::floor(from));
        last = static_cast<long>(std::floor(to + kTimeTolerance));
        first = std::max(first, last - kMaxPlaysPerUpdate);
    }
    // On a looping clip going from 0.9 to 2.1, plays 0 to 2 are examined. An event at 0.5 falls at
    // 0.5, 1.5 and 2.5, and only 1.5 is sent.
    for (long play = first; play <= last; ++play) {
        for (const auto& e : state.events) {
            const double at = static_cast<double>(play) + e.normalizedTime;
            const bool reached = at <= to + kTimeTolerance;
            // The tolerance is used at both ends: an event sent slightly early because it was
            // within tolerance of `to` is not ahead of the next step's `from`, and so is not sent
            // twice.
            const bool ahead = includeFrom ? at + kTimeTolerance >= from : at > from + kTimeTolerance;
            if (!reached || !ahead) continue;
            ++m_busy;
            SendEvent(*e.event);
            // The token must be tested before m_busy is lowered, since that member is gone with
            // the animator.
            if (alive.expired()) return false;
            --m_busy;
            // The handler switched the layer, so the remaining events belong to a state that is no
            // longer playing.
            if (m_layers[layer].generation != generation) return false;
        }
    }
    return true;
}

void Animator::SendEvent(const AnimationEvent& event) {
    GameObject& object = gameObject();
    std::visit(
        [&](const auto& argument) {
            using T = std::decay_t<decltype(argument)>;
            // No argument sends the bare message, a string goes as it is, and other types are sent
            // as the text fmt gives them.
            if constexpr (std::is_same_v<T, std::monostate>)
                object.SendMessage(event.function);
            else if constexpr (std::is_same_v<T, std::string>)
                object.SendMessage(event.function, argument);
            else
                object.SendMessage(event.function, fmt::format("{}", argument));
        },
        event.argument);
}

bool Animator::CallBehaviours(int layer, Call call) {
    const int state = m_layers[layer].state;
    const std::uint64_t generation = m_layers[layer].generation;
    auto& list = m_behaviours[layer][state];
    // With no callbacks to run, nothing can have changed, so the caller may go on.
    if (list.empty()) return true;
    auto alive = LifetimeToken();
    // Taken once before the loop, so each behaviour gets the same snapshot even if an earlier one
    // changes a speed parameter.
    const StateInfo info = Info(layer, state, m_layers[layer].time);
    const std::shared_ptr<const AnimatorController> names = m_controller;  // see Enter
    // Indexed by Call, so the order must follow its enumerators.
    static constexpr std::string_view kWhat[] = {"OnStateEnter", "OnStateUpdate", "OnStateExit"};
    for (std::size_t i = 0; i < list.size(); ++i) {
        StateMachineBehaviour* behaviour = list[i].get();
        ++m_busy;
        SafeInvokeAs(
            [&] {
                switch (call) {
                    case Call::Enter: behaviour->OnStateEnter(*this, info, layer); break;
                    case Call::Update: behaviour->OnStateUpdate(*this, info, layer); break;
                    case Call::Exit: behaviour->OnStateExit(*this, info, layer); break;
                }
            },
            "state '{}' {}", info.name, kWhat[static_cast<int>(call)]);
        if (alive.expired()) return false;
        --m_busy;
        // After a switch, the remaining behaviours are not told about a state that is no longer
        // current.
        if (m_layers[layer].generation != generation) return false;
    }
    return true;
}

// Only runs the exit callbacks; the layer's state index stays until the caller enters another
// state or resets playback. False also covers a Play made from OnStateExit, which has already
// chosen the next state, so the caller drops its own target.
bool Animator::Leave(int layer) {
    auto alive = LifetimeToken();
    // Keeps a Play or Rebind made inside OnStateExit from leaving the same state again, which
    // would recurse.
    m_layers[layer].leaving = true;
    bool stayed = CallBehaviours(layer, Call::Exit);
    if (alive.expired()) return false;
    m_layers[layer].leaving = false;
    return stayed;
}

bool Animator::Enter(int layer, int state, double normalizedTime) {
    auto alive = LifetimeToken();
    LayerPlayback& playback = m_layers[layer];
    StateInfo left;
    left.layer = layer;
    // Must be read before the playback fields are overwritten. On a first entry `left` keeps its
    // defaults apart from the layer.
    if (playback.state >= 0) left = Info(layer, playback.state, playback.time);
    playback.state = state;
    playback.time = normalizedTime;
    playback.fresh = true;
    // Saved after the increase, so a later difference can only come from a further change made by
    // a callback.
    const std::uint64_t generation = ++playback.generation;

    const StateInfo entered = Info(layer, state, normalizedTime);
    // The names in the infos stay readable should a handler give the animator another controller.
    const std::shared_ptr<const AnimatorController> names = m_controller;
    ++m_busy;
    // The layer already holds the new state here, so a handler asking for the current state gets
    // the one entered.
    StateChanged.Invoke(layer, left, entered);
    if (alive.expired()) return false;
    --m_busy;
    // A handler that played another state has replaced this one, whose OnStateEnter is then not
    // called.
    if (m_layers[layer].generation != generation) return false;
    return CallBehaviours(layer, Call::Enter);
}

const detail::GraphTransition* Animator::FindTransition(int layer, double from, double to, bool includeFrom) const {
    const detail::GraphLayer& graph = m_graph->layers[layer];
    const int current = m_layers[layer].state;
    // A transition needs all its conditions and, if it has one, its exit time. With neither, it
    // passes on the first update that examines it.
    auto passes = [&](const detail::GraphTransition& t) {
        for (const auto& c : t.conditions)
            if (!m_parameters.Holds(c.mode, c.parameter, c.threshold)) return false;
        return !t.source->hasExitTime || ExitTimeReached(layer, t.source->exitTime, from, to, includeFrom);
    };
    for (const auto& t : graph.anyState) {
        // Without this test an Any State transition whose conditions stay true would restart its
        // own target on every update.
        if (t.to == current && !t.source->canTransitionToSelf) continue;
        if (passes(t)) return &t;
    }
    for (const auto& t : graph.states[current].transitions)
        if (passes(t)) return &t;
    return nullptr;
}

bool Animator::ExitTimeReached(int layer, float exitTime, double from, double to, bool includeFrom) const {
    const bool loop = m_graph->layers[layer].states[m_layers[layer].state].source->loop;
    // An exit time above 1 on a looping clip waits for that later play: 2.5 is first reached
    // halfway through the third.
    if (to + kTimeTolerance < exitTime) return false;
    // A clip that plays once holds its end: once its exit time is passed, it stays passed.
    if (!loop) return true;
    // A looping clip passes exitTime, exitTime + 1, ... : the transition may leave only in
    // the update that passes one of them.
    double threshold = exitTime + std::max(0.0, std::ceil(from - exitTime - kTimeTolerance));
    // A point lying exactly on `from` was already counted by the previous step, so the next one is
    // taken, unless the state has just been entered.
    if (!includeFrom && threshold <= from + kTimeTolerance) threshold += 1.0;
    return threshold <= to + kTimeTolerance;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    // Unlike Update, Play is allowed inside callbacks. The switch happens at once, and the
    // interrupted loop notices the new generation and stops. Playing the current state restarts
    // it, with its exit and enter calls.
    if (!m_graph) {
        Log::Warning("{}: Play('{}') without a controller", Label(), state);
        return;
    }
    if (layer < 0 || layer >= layerCount()) {
        Log::Warning("{}: Play('{}'): there is no layer {}", Label(), state, layer);
        return;
    }
    int index = m_graph->layers[layer].source->StateIndex(state);
    if (index < 0) {
        Log::Warning("{}: Play: state '{}' does not exist on layer {}", Label(), state, layer);
        return;
    }
    // A Play from an OnStateExit call enters directly: that state is already being left.
    if (m_layers[layer].state >= 0 && !m_layers[layer].leaving && !Leave(layer)) return;
    // Before the first update there is no state to leave, so the layer goes straight here and its
    // default state is never entered.
    Enter(layer, index, normalizedTime);
}

void Animator::Rebind() {
    if (!m_graph) return;
    // All layers are left before anything is reset, so OnStateExit still sees the old parameters.
    // A Play made from one of those calls is overridden by the reset.
    auto alive = LifetimeToken();
    for (int l = 0; l < layerCount(); ++l) {
        if (m_layers[l].state >= 0 && !m_layers[l].leaving) Leave(l);
        if (alive.expired()) return;
    }
    ResetPlayback();
}

// --- state ---

int Animator::layerCount() const { return static_cast<int>(m_layers.size()); }

int Animator::GetLayerIndex(std::string_view layerName) const {
    if (!m_controller) return -1;
    // With duplicate layer names the first one is found.
    for (std::size_t i = 0; i < m_controller->layers.size(); ++i)
        if (m_controller->layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

std::string_view Animator::GetCurrentStateName(int layer) const {
    if (!m_graph || layer < 0 || layer >= layerCount()) return {};
    // Before the first entry the index is -1 and cannot be used on the states, so the default
    // state stands in for it.
    int state = m_layers[layer].state >= 0 ? m_layers[layer].state : m_graph->layers[layer].defaultState;
    return m_graph->layers[layer].states[state].source->name;
}

bool Animator::IsInState(std::string_view state, int layer) const {
    return m_graph && layer >= 0 && layer < layerCount() && GetCurrentStateName(layer) == state;
}

bool Animator::HasState(std::string_view state, int layer) const {
    return m_graph && layer >= 0 && layer < layerCount() && m_graph->layers[layer].source->StateIndex(state) >= 0;
}

StateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (!m_graph || layer < 0 || layer >= layerCount()) return StateInfo{.layer = layer};
    const LayerPlayback& playback = m_layers[layer];
    int state = playback.state >= 0 ? playback.state : m_graph->layers[layer].defaultState;
    return Info(layer, state, playback.state >= 0 ? playback.time : 0.0);
}

float Animator::GetNormalizedTime(int layer) const { return GetCurrentStateInfo(layer).normalizedTime; }

// The speed given is the state's own, including its multiplier parameter but not the animator's
// m_speed. The normalized time is passed on unwrapped.
StateInfo Animator::Info(int layer, int state, double time) const {
    const AnimatorState& s = *m_graph->layers[layer].states[state].source;
    return StateInfo{.name = s.name,
                     .layer = layer,
                     .length = s.length,
                     .loop = s.loop,
                     .speed = static_cast<float>(StateSpeed(layer, state)),
                     .normalizedTime = static_cast<float>(time)};
}

// --- life cycle ---

void Animator::OnEnable() {
    gameObject().manager().engine().Get<Animators>().Add(*this);
    // Lets OnDisable skip the removal when no registration was made.
    m_registered = true;
}

void Animator::OnDisable() {
    if (m_registered) {
        // The facility may already be gone while the engine tears the world down.
        if (auto* animators = gameObject().manager().engine().TryGet<Animators>()) animators->Remove(*this);
        m_registered = false;
    }
    // Rebind also works when a callback of this animator caused the disabling: the reset raises
    // the generations, and the running update stops on each layer it was working on. During
    // destruction it is skipped, so no OnStateExit is sent from here.
    if (!IsDestroying() && !m_keepStateOnDisable) Rebind();
}

}  // namespace varno::engine
