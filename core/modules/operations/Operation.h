#pragma once
// Operation: a command that does its work from the end of the frame after it was executed,
// so that whatever the caller set up in the current frame (panels, signals) has settled.
#include "core/commands/AbstractCommand.h"

namespace varno {

class Operation : public AbstractCommand {
public:
    // Defers Start to the end of the next frame; the operation stays alive until then.
    void Execute() final;

protected:
    virtual void Start() = 0;
    void Complete(bool result) { OnCompleted(result); }
};

}  // namespace varno
