#include "core/modules/operations/Operation.h"

#include "engine/routine/Awaitables.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"
#include "engine/runtime/Engine.h"

namespace varno {

namespace {

// The shared pointer keeps the operation alive while it waits for its frame.
engine::Routine StartAtNextFrameEnd(std::shared_ptr<ICommand> keepAlive, Operation* operation,
                                    void (*start)(Operation&)) {
    co_await engine::NextFrame{};
    co_await engine::EndOfFrame{};
    start(*operation);
    (void)keepAlive;
}

}  // namespace

void Operation::Execute() {
    auto& routines = engine::Engine::Current().Get<engine::Routines>();
    routines.Start(StartAtNextFrameEnd(KeepAlive(), this, [](Operation& op) { op.Start(); }));
}

}  // namespace varno
