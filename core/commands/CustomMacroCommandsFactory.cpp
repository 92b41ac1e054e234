#include "core/commands/CustomMacroCommandsFactory.h"

namespace varno {

std::shared_ptr<MacroCommand> CustomMacroCommandsFactory::Create(MacroCommandType type) {
    switch (type) {
        case MacroCommandType::Sequence: return m_sequenceCommandFactory.Create();
        case MacroCommandType::Parallel: return m_parallelCommandFactory.Create();
    }
    return nullptr;  // a stored or remote value outside the enumeration
}

}  // namespace varno
