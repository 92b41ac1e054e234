/*
 * Builds one parallel command from the sub-loaders' own commands and publishes the mean of their
 * progress as a single value. GetLoader fills two lists, the followed progresses and their
 * subscriptions; a notification then leads to OnProgressChanged, which reads the progresses again.
 * Dispose empties both lists, and the destructor calls it because the callbacks hold a bare
 * pointer to the controller.
 */
#include "core/loading/AppSubLoadersController.h"

namespace varno {

AppSubLoadersController::AppSubLoadersController(MacroCommandsFactory& factory, std::vector<IAppSubLoader*> subLoaders)
    : m_macroCommandsFactory(&factory), m_appSubLoaders(std::move(subLoaders)) {}

AppSubLoadersController::~AppSubLoadersController() { Dispose(); }

void AppSubLoadersController::Inject(engine::DiContainer& container) {
    m_macroCommandsFactory = &container.Resolve<MacroCommandsFactory>();
    m_appSubLoaders = container.ResolveAll<IAppSubLoader>();
}

std::shared_ptr<AbstractCommand> AppSubLoadersController::GetLoader() {
    static MacroCommandsFactory plainFactory;
    auto& factory = m_macroCommandsFactory ? *m_macroCommandsFactory : plainFactory;
    std::shared_ptr<MacroCommand> parallel = factory.Create(MacroCommandType::Parallel);

    for (IAppSubLoader* subLoader : m_appSubLoaders) {
        if (!subLoader) continue;
        std::shared_ptr<AbstractCommand> loader = subLoader->GetLoader();
        if (!loader) continue;
        parallel->Add(std::move(loader));
        // Added before subscribing: the current value delivered at once is then averaged
        // over the list that already counts this sub-loader.
        engine::IReadOnlyReactiveProperty<float>& progress = subLoader->LoadingProgress();
        m_progresses.push_back(&progress);
        m_disposables.push_back(progress.Subscribe([this](const float&) { OnProgressChanged(); }));
    }
    return parallel;
}

// The combined value is not reset, so it keeps its last result after the lists are emptied.
void AppSubLoadersController::Dispose() {
    for (auto& subscription : m_disposables) subscription.Dispose();
    m_disposables.clear();
    m_progresses.clear();
}

// The sum is rebuilt from the current values, so no running total can drift. With two followed
// progresses at 0.5 and 0, it is 0.25 + 0 = 0.25.
void AppSubLoadersController::OnProgressChanged() {
    const float count = static_cast<float>(m_progresses.size());
    float combined = 0.0f;
    for (const auto* progress : m_progresses) combined += progress->Value() / count;
    m_loadingProgress.SetValue(combined);
}

}  // namespace varno
