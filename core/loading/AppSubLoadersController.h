#pragma once
// Runs the application sub-loaders in parallel and combines their progress.
//
// GetLoader returns a new parallel command over the sub-loaders' commands (a sub-loader
// without one is skipped) and starts following their progress: the combined value is the
// mean of the progresses followed so far, recomputed on every notification, so it is
// already updated as each sub-loader is added. Dispose stops following them.
#include "core/commands/MacroCommandsFactory.h"
#include "core/loading/IAppSubLoader.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

#include <memory>
#include <vector>

namespace varno {

class AppSubLoadersController final {
public:
    // Filled by the container through Inject.
    AppSubLoadersController() = default;
    // Without a container: the factory and the sub-loaders must outlive the controller.
    AppSubLoadersController(MacroCommandsFactory& factory, std::vector<IAppSubLoader*> subLoaders);
    ~AppSubLoadersController();
    AppSubLoadersController(const AppSubLoadersController&) = delete;
    AppSubLoadersController& operator=(const AppSubLoadersController&) = delete;

    void Inject(engine::DiContainer& container);

    // Not executed; each call makes a new command and follows the sub-loaders it holds.
    std::shared_ptr<AbstractCommand> GetLoader();
    // Releases every progress subscription and forgets the followed progresses.
    void Dispose();

    // The combined progress, 0 until a sub-loader reports.
    engine::ReactiveProperty<float>& LoadingProgress() { return m_loadingProgress; }
    const std::vector<IAppSubLoader*>& AppSubLoaders() const { return m_appSubLoaders; }

private:
    void OnProgressChanged();

    MacroCommandsFactory* m_macroCommandsFactory = nullptr;
    std::vector<IAppSubLoader*> m_appSubLoaders;
    engine::ReactiveProperty<float> m_loadingProgress{0.0f};
    std::vector<engine::IReadOnlyReactiveProperty<float>*> m_progresses;
    std::vector<engine::Subscription> m_disposables;
};

}  // namespace varno
