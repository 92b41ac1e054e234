#pragma once
// Base of the service waiters (geo lookup, consent, ads, analytics, remote configuration).
// A subclass starts or watches its service in Execute() and calls Complete(result) when it
// is ready or has stopped waiting for it. Complete may be called from any thread (SDK
// callbacks) and only stores the result; the waiting command completes from the frame
// loop, at the first per-frame check after it, never from inside Complete.
//
// The waiter outlives the commands it hands out (the container keeps it for the
// service's lifetime). Its completion is set once and stays set: a command handed out
// after that completes on the next frame with the stored result.
#include "core/commands/ActionCommand.h"
#include "core/commands/IOrder.h"
#include "core/commands/IWaiter.h"
#include "engine/runtime/Disposable.h"

#include <atomic>

namespace varno {

class AbstractWaiter : public IWaiter, public IOrder {
public:
    ~AbstractWaiter() override = default;

    // The factory of the waiting commands; a plain one is used when none was set.
    void SetCommandFactory(ActionCommand::Factory& factory) { m_commandFactory = &factory; }

    // A new command per call; executing it starts the wait.
    std::shared_ptr<AbstractCommand> GetWaiter() override;

    // Lower runs first in the start-up sequence.
    int Order() const override = 0;

    // Thread-safe views of what Complete stored.
    bool IsWaitCompleted() const { return m_completed.load(std::memory_order_acquire); }

protected:
    virtual void Execute() = 0;

    // Stores the result; the waiting command reports it on the next per-frame check.
    void Complete(bool result);

private:
    void Execute(ActionCommand::CompletionCallback callback);
    void CheckCompleted();

    ActionCommand::Factory* m_commandFactory = nullptr;
    ActionCommand::CompletionCallback m_completedCallback;
    // Written by Complete on any thread, read on the main thread: the result is published
    // before the flag, so a reader that sees the flag sees its result.
    std::atomic<bool> m_completed{false};
    std::atomic<bool> m_result{false};
    engine::Subscription m_waitResult;
};

}  // namespace varno
