#include "core/commands/ICommand.h"

#include "core/commands/TypeName.h"

namespace varno {

std::string ICommand::ToString() const { return ShortTypeName(typeid(*this)); }

}  // namespace varno
