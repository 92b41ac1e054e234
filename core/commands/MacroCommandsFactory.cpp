/*
 * Forwards creation to a creator that is either borrowed, and must then outlive this factory, or
 * privately owned.
 */
#include "core/commands/MacroCommandsFactory.h"

namespace varno {

struct MacroCommandsFactory::OwnedFactories {
    SequenceCommand::Factory sequence;
    ParallelCommand::Factory parallel;
    // Holds references to the two factories above, so they are declared first and destroyed last.
    CustomMacroCommandsFactory creator{sequence, parallel};
};

MacroCommandsFactory::MacroCommandsFactory()
    : m_owned(std::make_unique<OwnedFactories>()), m_creator(&m_owned->creator) {}

MacroCommandsFactory::MacroCommandsFactory(CustomMacroCommandsFactory& creator) : m_creator(&creator) {}

MacroCommandsFactory::~MacroCommandsFactory() = default;

std::shared_ptr<MacroCommand> MacroCommandsFactory::Create(MacroCommandType type) { return m_creator->Create(type); }

}  // namespace varno
