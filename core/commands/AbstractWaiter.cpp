#include "core/commands/AbstractWaiter.h"

#include "engine/reactive/Observable.h"

namespace varno {

std::shared_ptr<AbstractCommand> AbstractWaiter::GetWaiter() {
    static ActionCommand::Factory plainFactory;
    auto& factory = m_commandFactory ? *m_commandFactory : plainFactory;
    return factory.Create([this](ActionCommand::CompletionCallback callback) { Execute(std::move(callback)); });
}

void AbstractWaiter::Execute(ActionCommand::CompletionCallback callback) {
    m_completedCallback = std::move(callback);
    m_waitResult = engine::Observable::EveryUpdate([this] { CheckCompleted(); });
    Execute();
}

void AbstractWaiter::Complete(bool result) {
    m_result.store(result, std::memory_order_relaxed);
    m_completed.store(true, std::memory_order_release);
}

void AbstractWaiter::CheckCompleted() {
    if (!m_completed.load(std::memory_order_acquire)) return;
    const bool result = m_result.load(std::memory_order_relaxed);
    // The check ends before the callback runs: the callback may start the next waiter,
    // even a new wait on this one.
    m_waitResult.Dispose();
    if (auto callback = std::exchange(m_completedCallback, nullptr)) callback(result);
}

}  // namespace varno
