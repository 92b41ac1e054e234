#include "engine/window/PointerRouter.h"

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiEventSystem.h"

#include <utility>

namespace varno::engine {

PointerRouter::PointerRouter(Engine& engine) : m_engine(engine) {
    m_source = engine.Get<Input>().AddSource(*this);
}

PointerRouter::~PointerRouter() { m_source.Dispose(); }

void PointerRouter::Queue(PointerAction action, const Vector2& screenPoint) {
    // A window can report a release it never saw pressed (the press began outside) or a
    // second press (two buttons): keep the pair alternating as the consumers expect.
    if (action == PointerAction::Down) {
        if (m_down) return;
        m_down = true;
    } else if (action == PointerAction::Up) {
        if (!m_down) return;
        m_down = false;
    }
    // A mouse reports many moves per frame; only where it ended up matters.
    if (action == PointerAction::Move && !m_pending.empty() && m_pending.back().action == PointerAction::Move) {
        m_pending.back().point = screenPoint;
        return;
    }
    m_pending.push_back(Pending{action, screenPoint});
}

void PointerRouter::PollInput(Input& input) {
    std::swap(m_pending, m_delivering);
    UiEventSystem& ui = m_engine.Get<UiEventSystem>();
    for (const Pending& p : m_delivering) {
        switch (p.action) {
            case PointerAction::Down:
                input.PressFinger(p.point);
                ui.PointerDown(p.point);
                m_uiPressed = true;
                break;
            case PointerAction::Move:
                input.MoveFinger(p.point);
                if (m_uiPressed) ui.PointerMove(p.point);
                break;
            case PointerAction::Up:
                input.ReleaseFinger(p.point);
                ui.PointerUp(p.point);
                m_uiPressed = false;
                break;
        }
    }
    m_delivering.clear();
}

}  // namespace varno::engine
