#pragma once
// A command made of child commands. Fill it with Add before Execute; it keeps its children
// alive until they have completed.
#include "core/commands/AbstractCommand.h"

#include <cstdint>
#include <memory>

namespace varno {

enum class MacroCommandType : std::int32_t {
    Sequence = 0,  // children one after another; the first failure stops it
    Parallel = 1,  // all children at once; the first failure is reported at once
};

class MacroCommand : public AbstractCommand {
public:
    virtual void Add(std::shared_ptr<ICommand> command) = 0;
};

}  // namespace varno
