#pragma once
// Commands whose completion the test controls.
#include "core/commands/AbstractCommand.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varno::testing {

// Completes when the test calls Finish, or inside Execute when given a result up front.
class ManualCommand : public AbstractCommand {
public:
    explicit ManualCommand(std::optional<bool> immediateResult = std::nullopt, std::vector<std::string>* journal = nullptr,
                           std::string name = {})
        : m_immediate(immediateResult), m_journal(journal), m_name(std::move(name)) {}

    void Execute() override {
        ++executions;
        if (m_journal) m_journal->push_back("start " + m_name);
        if (m_immediate) Finish(*m_immediate);
    }
    void Finish(bool result) {
        if (m_journal) m_journal->push_back("end " + m_name);
        OnCompleted(result);
    }

    int executions = 0;

private:
    std::optional<bool> m_immediate;
    std::vector<std::string>* m_journal;
    std::string m_name;
};

// Records every Completed raise of a command.
struct CompletionLog {
    std::vector<bool> results;
    engine::EventToken token = engine::kNoEventToken;
    void Watch(ICommand& command) {
        token = command.Completed.Subscribe([this](ICommand&, bool result) { results.push_back(result); });
    }
};

}  // namespace varno::testing
