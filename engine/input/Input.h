#pragma once
// Input: the engine facility for the primary pointer (`engine.Get<Input>()`). Game code
// reads the pointer's state for the current frame and subscribes to finger-down and
// finger-up events; every producer of input goes through the same three calls.
//
// Feeding: PressFinger, ReleaseFinger and MoveFinger only queue. At the next Input phase
// (FramePhase::Input) the facility first polls its sources (IInputSource), then applies the
// whole queue in order, raising FingerDown and FingerUp as each press and release applies.
// So nothing queued is lost however many actions a frame holds: a press and a release in
// one frame give both events and leave the finger up. Actions queued by event handlers or
// later in a frame apply at the next Input phase.
//
// The finger is either down or up, and the events alternate: a press while the finger is
// down, or a release while it is up, only moves the pointer. Positions are screen pixels,
// origin bottom left, as for the UI's hit testing (engine/ui/UiEventSystem.h), which is
// where touches meant for the interface are routed.
//
// State per frame: IsFingerDown and Position after this frame's actions; FingerDownThisFrame
// and FingerUpThisFrame tell whether a press or a release applied in this frame's Input
// phase. Read before the first frame, everything is up and at the origin.
#include "engine/math/Math.h"
#include "engine/runtime/Disposable.h"
#include "engine/reactive/Event.h"

#include <memory>
#include <vector>

namespace varno::engine {

class Engine;
class IInputSource;

class Input {
public:
    explicit Input(Engine& engine);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The current engine's input (std::logic_error without an engine).
    static Input& Current();

    // --- feeding, applied at the next Input phase ---
    void PressFinger(const Vector2& position);
    void ReleaseFinger(const Vector2& position);
    void MoveFinger(const Vector2& position);
    // A press and a release at one point, both in the next frame.
    void Tap(const Vector2& position);
    // Actions queued and not applied yet.
    int PendingCount() const { return static_cast<int>(m_queue.size()); }

    // Polled each Input phase, in the order added, until the handle is disposed. The source
    // must outlive the handle; the handle may outlive the facility.
    [[nodiscard]] Subscription AddSource(IInputSource& source);

    // --- state of the current frame ---
    const Vector2& Position() const { return m_position; }
    bool IsFingerDown() const { return m_down; }
    bool FingerDownThisFrame() const { return m_downThisFrame; }
    bool FingerUpThisFrame() const { return m_upThisFrame; }

    // Raised in the Input phase with the position of the press or release.
    Event<Vector2> FingerDown{"Input.FingerDown"};
    Event<Vector2> FingerUp{"Input.FingerUp"};

private:
    enum class ActionKind { Press, Release, Move };
    struct Action {
        ActionKind kind;
        Vector2 position;
    };

    void Enqueue(ActionKind kind, const Vector2& position);
    void OnInputPhase();
    void PollSources();
    void Apply(const Action& action);
    void RemoveSource(IInputSource* source);

    std::vector<Action> m_queue;
    std::vector<Action> m_applying;  // swapped with the queue, so both keep their storage
    std::vector<IInputSource*> m_sources;
    bool m_polling = false;
    std::shared_ptr<char> m_alive = std::make_shared<char>();  // lets source handles outlive us

    Vector2 m_position{0.0f};
    bool m_down = false;
    bool m_downThisFrame = false;
    bool m_upThisFrame = false;

    Subscription m_hook;
};

}  // namespace varno::engine
