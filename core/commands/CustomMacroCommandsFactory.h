#pragma once
// Makes the macro command of a type from the sequence and parallel factories it is given.
#include "core/commands/ParallelCommand.h"
#include "core/commands/SequenceCommand.h"

namespace varno {

class CustomMacroCommandsFactory {
public:
    CustomMacroCommandsFactory(SequenceCommand::Factory& sequenceCommandFactory,
                               ParallelCommand::Factory& parallelCommandFactory)
        : m_sequenceCommandFactory(sequenceCommandFactory), m_parallelCommandFactory(parallelCommandFactory) {}
    virtual ~CustomMacroCommandsFactory() = default;

    // A new command per call; nullptr for a value that is not a macro command type.
    virtual std::shared_ptr<MacroCommand> Create(MacroCommandType type);

private:
    SequenceCommand::Factory& m_sequenceCommandFactory;
    ParallelCommand::Factory& m_parallelCommandFactory;
};

}  // namespace varno
