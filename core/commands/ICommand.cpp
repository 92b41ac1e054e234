/*
 * Names a command by its dynamic class, even through ICommand.
 */
#include "core/commands/ICommand.h"

#include "engine/debug/TypeName.h"

namespace varno {

std::string ICommand::ToString() const { return engine::ShortTypeName(typeid(*this)); }

}  // namespace varno
