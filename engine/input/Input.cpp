#include "engine/input/Input.h"

#include "engine/debug/Log.h"
#include "engine/input/IInputSource.h"
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <utility>

namespace varno::engine {
namespace {

// Enough for a burst of taps in one frame; more only grows the queue once.
constexpr std::size_t kQueueReserve = 16;

}  // namespace

Input::Input(Engine& engine) {
    m_queue.reserve(kQueueReserve);
    m_applying.reserve(kQueueReserve);
    m_hook = engine.Loop().AddScopedHook(FramePhase::Input, "input", [this] { OnInputPhase(); });
}

Input::~Input() { m_hook.Dispose(); }

Input& Input::Current() { return Engine::Current().Get<Input>(); }

// --- feeding ---

void Input::Enqueue(ActionKind kind, const Vector2& position) { m_queue.push_back(Action{kind, position}); }

void Input::PressFinger(const Vector2& position) { Enqueue(ActionKind::Press, position); }
void Input::ReleaseFinger(const Vector2& position) { Enqueue(ActionKind::Release, position); }
void Input::MoveFinger(const Vector2& position) { Enqueue(ActionKind::Move, position); }

void Input::Tap(const Vector2& position) {
    PressFinger(position);
    ReleaseFinger(position);
}

Subscription Input::AddSource(IInputSource& source) {
    m_sources.push_back(&source);
    std::weak_ptr<char> alive = m_alive;
    return Subscription([this, alive, source = &source] {
        if (!alive.expired()) RemoveSource(source);
    });
}

void Input::RemoveSource(IInputSource* source) {
    auto it = std::find(m_sources.begin(), m_sources.end(), source);
    if (it == m_sources.end()) return;
    // While polling, the list is being walked: leave a gap and tidy up afterwards.
    if (m_polling)
        *it = nullptr;
    else
        m_sources.erase(it);
}

// --- the Input phase ---

void Input::OnInputPhase() {
    m_downThisFrame = false;
    m_upThisFrame = false;
    PollSources();
    std::swap(m_queue, m_applying);
    for (const Action& action : m_applying) Apply(action);
    m_applying.clear();
}

void Input::PollSources() {
    m_polling = true;
    // By index: a source may add another one while it is polled; that one is polled too.
    for (std::size_t i = 0; i < m_sources.size(); ++i) {
        IInputSource* source = m_sources[i];
        if (source) SafeInvoke("input source", [&] { source->PollInput(*this); });
    }
    m_polling = false;
    std::erase(m_sources, nullptr);
}

void Input::Apply(const Action& action) {
    m_position = action.position;
    switch (action.kind) {
        case ActionKind::Press:
            if (m_down) return;
            m_down = true;
            m_downThisFrame = true;
            FingerDown.Invoke(action.position);
            return;
        case ActionKind::Release:
            if (!m_down) return;
            m_down = false;
            m_upThisFrame = true;
            FingerUp.Invoke(action.position);
            return;
        case ActionKind::Move:
            return;
    }
}

}  // namespace varno::engine
