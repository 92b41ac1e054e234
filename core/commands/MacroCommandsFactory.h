#pragma once
// The factory that code asks for macro commands. Creation is delegated to a
// CustomMacroCommandsFactory: the one given (the container's), or, default-constructed, a
// private one over plain sequence and parallel factories, for code that runs without a
// container.
#include "core/commands/CustomMacroCommandsFactory.h"

#include <memory>

namespace varno {

class MacroCommandsFactory {
public:
    MacroCommandsFactory();
    explicit MacroCommandsFactory(CustomMacroCommandsFactory& creator);
    virtual ~MacroCommandsFactory();
    MacroCommandsFactory(const MacroCommandsFactory&) = delete;
    MacroCommandsFactory& operator=(const MacroCommandsFactory&) = delete;

    // A new command per call; nullptr for a value that is not a macro command type.
    virtual std::shared_ptr<MacroCommand> Create(MacroCommandType type);

private:
    struct OwnedFactories;
    std::unique_ptr<OwnedFactories> m_owned;
    CustomMacroCommandsFactory* m_creator = nullptr;
};

}  // namespace varno
