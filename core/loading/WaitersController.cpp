/*
 * Gathers the bound waiters, sorts them and packs their commands into one sequence for the caller
 * to execute. The sequence is built once, on initialisation with auto start or else on the first
 * request, and the same one is handed out from then on, so injecting again afterwards does not
 * change it.
 */
#include "core/loading/WaitersController.h"

#include "core/commands/OrderRule.h"
#include "engine/debug/Log.h"

namespace varno {

WaitersController::WaitersController(MacroCommandsFactory& factory, std::vector<IWaiter*> waiters, bool autoStart)
    : m_autoStart(autoStart), m_waiters(std::move(waiters)), m_macroCommandsFactory(&factory) {}

void WaitersController::Inject(engine::DiContainer& container) {
    // A setting: without it the waiters start on their own.
    if (const bool* autoStart = container.TryResolveId<bool>(AUTO_START_WAITERS_ID)) m_autoStart = *autoStart;
    m_waiters = container.ResolveAll<IWaiter>();
    m_macroCommandsFactory = &container.Resolve<MacroCommandsFactory>();
}

void WaitersController::Init() {
    if (m_autoStart) GetWaitersLoader();
}

std::shared_ptr<AbstractCommand> WaitersController::GetWaitersLoader() {
    if (m_waitersLoader) {
        engine::Log::Info("Return existing waiter");
        return m_waitersLoader;
    }
    m_waitersLoader = CreateWaitersLoader();
    return m_waitersLoader;
}

std::shared_ptr<AbstractCommand> WaitersController::CreateWaitersLoader() {
    // A controller made without a container still builds a sequence.
    static MacroCommandsFactory plainFactory;
    auto& factory = m_macroCommandsFactory ? *m_macroCommandsFactory : plainFactory;
    std::shared_ptr<MacroCommand> sequence = factory.Create(MacroCommandType::Sequence);

    // Sorted on a copy, so Waiters() keeps the order in which they were supplied.
    std::vector<IWaiter*> ordered = m_waiters;
    SortByOrder(ordered);
    for (IWaiter* waiter : ordered) {
        if (!waiter) continue;
        // A waiter may return no command and is then left out; if none returns one, the sequence
        // stays empty.
        if (auto command = waiter->GetWaiter()) sequence->Add(std::move(command));
    }
    return sequence;
}

}  // namespace varno
