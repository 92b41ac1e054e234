#pragma once
// An application-specific part of start-up that runs in parallel with the others after the
// service waiters (the modules sub-loader is this game's one).
#include "core/commands/AbstractCommand.h"
#include "engine/reactive/IReadOnlyReactiveProperty.h"

#include <memory>

namespace varno {

class IAppSubLoader {
public:
    virtual ~IAppSubLoader() = default;
    // 0..1; the loading bar follows it while the sub-loader runs.
    virtual engine::IReadOnlyReactiveProperty<float>& LoadingProgress() = 0;
    // The command that does the work, or nullptr when there is nothing to do.
    virtual std::shared_ptr<AbstractCommand> GetLoader() = 0;
};

}  // namespace varno
