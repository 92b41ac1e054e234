#include "core/commands/SequenceCommand.h"

#include "engine/debug/Log.h"

namespace varno {

std::shared_ptr<SequenceCommand> SequenceCommand::Factory::Create() { return std::make_shared<SequenceCommand>(); }

SequenceCommand::~SequenceCommand() {
    // Only reachable while a child runs when this sequence is not shared-owned.
    if (m_current) m_current->Completed.Unsubscribe(m_currentToken);
}

void SequenceCommand::Add(std::shared_ptr<ICommand> command) {
    if (!command) {
        engine::Log::Warning("A null command was added to {} and is skipped.", ToString());
        return;
    }
    m_commands.push_back(std::move(command));
}

void SequenceCommand::Execute() { RunNext(); }

void SequenceCommand::RunNext() {
    if (m_advancing) {
        // A child completed synchronously: the loop below takes the next one, so long
        // sequences of immediate children do not grow the stack.
        m_advanceRequested = true;
        return;
    }
    auto keep = KeepAlive();
    // Reset on every way out, an exception from a child's Execute included.
    struct AdvancingScope {
        bool& flag;
        explicit AdvancingScope(bool& f) : flag(f) { flag = true; }
        ~AdvancingScope() { flag = false; }
    };
    {
        AdvancingScope scope(m_advancing);
        do {
            m_advanceRequested = false;
            if (m_commands.empty()) break;
            auto child = std::move(m_commands.front());
            m_commands.pop_front();
            m_current = child;
            // The handler holds this sequence, so a running sequence stays alive while its
            // child is pending even when its creator has let go of it.
            m_currentToken = child->Completed.Subscribe(
                [this, keep](ICommand& completed, bool result) { OnChildCompleted(completed, result); });
            child->Execute();
            if (!m_advanceRequested) return;  // the child goes on, or the sequence has failed
        } while (true);
    }
    OnCompleted(true);
}

void SequenceCommand::OnChildCompleted(ICommand& child, bool result) {
    child.Completed.Unsubscribe(m_currentToken);
    m_currentToken = engine::kNoEventToken;
    auto finished = std::move(m_current);  // released when this handler returns
    if (!result) {
        engine::Log::Error("Error on execute command {}. Sequence command failed.", child.ToString());
        OnCompleted(false);
        return;
    }
    RunNext();
}

}  // namespace varno
