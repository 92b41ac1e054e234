#pragma once
// PointerRouter: hands the window's pointer (the mouse, or the first finger on a touch
// screen) to the engine. Actions are queued as the window reads its events and delivered
// in the next Input phase, in order, to both consumers:
//   - Input (PressFinger, ReleaseFinger, MoveFinger): the game's finger;
//   - UiEventSystem (PointerDown, PointerMove, PointerUp): buttons, sliders, scroll views.
// Game code tells taps meant for the interface apart with UiEventSystem::IsPointerOverUi,
// exactly as headless scripts do, so the two routes never need to know of each other.
// Delivering in the Input phase (rather than while pumping events) keeps UI callbacks
// inside the frame loop, where their exceptions are caught and logged.
#include "engine/input/IInputSource.h"
#include "engine/math/Math.h"
#include "engine/runtime/Disposable.h"

#include <vector>

namespace varno::engine {

class Engine;

enum class PointerAction { Down, Move, Up };

class PointerRouter final : public IInputSource {
public:
    // Registers with the engine's Input until destroyed.
    explicit PointerRouter(Engine& engine);
    ~PointerRouter() override;
    PointerRouter(const PointerRouter&) = delete;
    PointerRouter& operator=(const PointerRouter&) = delete;

    // Screen pixels, origin bottom left. Moves are only routed while the pointer is down
    // for the UI (drags); the finger's position follows every move.
    void Queue(PointerAction action, const Vector2& screenPoint);
    bool IsDown() const { return m_down; }
    int PendingCount() const { return static_cast<int>(m_pending.size()); }

    void PollInput(Input& input) override;

private:
    struct Pending {
        PointerAction action;
        Vector2 point;
    };

    Engine& m_engine;
    std::vector<Pending> m_pending;
    std::vector<Pending> m_delivering;
    bool m_down = false;       // as queued (what the window has seen)
    bool m_uiPressed = false;  // as delivered to the UI
    Subscription m_source;
};

}  // namespace varno::engine
