#include "core/commands/ParallelCommand.h"

#include "engine/debug/Log.h"

#include <algorithm>

namespace varno {

std::shared_ptr<ParallelCommand> ParallelCommand::Factory::Create() { return std::make_shared<ParallelCommand>(); }

ParallelCommand::~ParallelCommand() {
    // Only reachable with children running when this command is not shared-owned.
    for (auto& pending : m_commands)
        if (pending->token != engine::kNoEventToken) pending->command->Completed.Unsubscribe(pending->token);
}

void ParallelCommand::Add(std::shared_ptr<ICommand> command) {
    if (!command) {
        engine::Log::Warning("A null command was added to {} and is skipped.", ToString());
        return;
    }
    m_commands.push_back(std::make_shared<Pending>(Pending{std::move(command)}));
}

void ParallelCommand::Execute() {
    if (m_commands.empty()) {
        OnCompleted(true);
        return;
    }
    auto keep = KeepAlive();
    // Walk a copy: children that complete inside their Execute leave the real list.
    auto snapshot = m_commands;
    for (auto& pending : snapshot) {
        // Each handler holds this command, which stays alive while any child is pending.
        pending->token = pending->command->Completed.Subscribe(
            [this, keep, pending](ICommand&, bool result) { OnChildCompleted(pending, result); });
        pending->command->Execute();
    }
}

void ParallelCommand::OnChildCompleted(const PendingPtr& pending, bool result) {
    auto child = pending->command;  // alive for the rest of this handler
    child->Completed.Unsubscribe(std::exchange(pending->token, engine::kNoEventToken));
    if (!result) {
        engine::Log::Error("Error on execute command {}. Parallel command failed.", child->ToString());
        OnCompleted(false);
        return;
    }
    auto it = std::find(m_commands.begin(), m_commands.end(), pending);
    if (it != m_commands.end()) m_commands.erase(it);
    if (m_commands.empty()) OnCompleted(true);
}

}  // namespace varno
