#pragma once
// Builds the sequence of service waiters that start-up runs before the sub-loaders.
//
// The waiters are every IWaiter bound in the container (none is fine). They run one after
// another in ascending Order; a waiter that completes with false stops the sequence, and
// start-up goes on regardless (the core loader only polls IsCompleted).
//
// With AutoStart (the default, overridden by a bool bound under AUTO_START_WAITERS_ID) the
// sequence is built as soon as the container initialises the controller; it is never
// executed here. The core installers bind AutoStart to false, so the core loader builds it.
#include "core/commands/IWaiter.h"
#include "core/commands/MacroCommandsFactory.h"
#include "core/loading/IWaitersController.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Lifecycle.h"

#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

namespace varno {

class WaitersController final : public IWaitersController, public engine::IInitializable {
public:
    using Interfaces = std::tuple<IWaitersController, engine::IInitializable>;
    static constexpr std::string_view AUTO_START_WAITERS_ID = "AutoStartWaiters";

    // Filled by the container through Inject.
    WaitersController() = default;
    // Without a container: the factory must outlive the controller, and so must the waiters.
    WaitersController(MacroCommandsFactory& factory, std::vector<IWaiter*> waiters, bool autoStart = true);

    void Inject(engine::DiContainer& container);
    // Run by the container after injection.
    void Initialize() override { Init(); }
    // Builds the sequence at once when AutoStart is on.
    void Init();

    // Logs "Return existing waiter" on every call after the first.
    std::shared_ptr<AbstractCommand> GetWaitersLoader() override;

    bool AutoStart() const { return m_autoStart; }
    const std::vector<IWaiter*>& Waiters() const { return m_waiters; }

private:
    std::shared_ptr<AbstractCommand> CreateWaitersLoader();

    bool m_autoStart = true;
    std::vector<IWaiter*> m_waiters;
    MacroCommandsFactory* m_macroCommandsFactory = nullptr;
    std::shared_ptr<AbstractCommand> m_waitersLoader;
};

}  // namespace varno
