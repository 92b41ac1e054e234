/*
 * Runs a context's installers against its container and holds the single project-wide context.
 * Install calls the pre-install hook, then the three installer lists, then finishes the container;
 * for a ProjectContext the hook raises the static PreInstall event.
 */
#include "engine/di/Context.h"

#include "engine/debug/Log.h"

namespace varno::engine {

Context::Context(DiContainer* parent) : m_container(std::make_unique<DiContainer>(parent)) {
    // Parts of a module or scene ask for the context they live in.
    m_container->Bind<Context>().FromInstance(*this);
}

void Context::Install() {
    if (m_installed) throw DiException("The context is already installed");
    // Set before any hook or installer runs, so a nested call throws too, and an install that
    // failed midway cannot be repeated.
    m_installed = true;
    OnPreInstall();

    // Each list is read once its turn comes, so an installer may still add to a later list.
    for (const auto& installer : NormalInstallers()) {
        // The loop walks a copy of the list, so replacing that same list from an installer has no
        // effect on this run.
        if (installer) m_container->Install(*installer);
        else Log::Warning("Empty installer entry skipped");
    }
    for (const auto& installer : ScriptableObjectInstallers()) {
        if (installer) m_container->Install(*installer);
        else Log::Warning("Empty configuration installer entry skipped");
    }
    for (const auto& installerTemplate : InstallerTemplates()) {
        if (installerTemplate) m_container->Install(*installerTemplate);
        else Log::Warning("Empty installer template entry skipped");
    }
    m_container->FinishInstalling();
}

namespace {
// Kept apart from Instance so that HasInstance can look without creating the context.
std::unique_ptr<ProjectContext>& InstanceSlot() {
    static std::unique_ptr<ProjectContext> instance;
    return instance;
}
}  // namespace

ProjectContext::ProjectContext() { Container().Bind<ProjectContext>().FromInstance(*this); }

ProjectContext& ProjectContext::Instance() {
    auto& slot = InstanceSlot();
    if (!slot) slot = std::make_unique<ProjectContext>();
    return *slot;
}

bool ProjectContext::HasInstance() { return InstanceSlot() != nullptr; }

// References obtained from Instance before this call dangle afterwards; the next Instance call
// builds a new context that is not installed.
void ProjectContext::Reset() {
    InstanceSlot().reset();
    PreInstall().Clear();
}

Event<ProjectContext&>& ProjectContext::PreInstall() {
    static Event<ProjectContext&> event;
    return event;
}

void ProjectContext::OnPreInstall() { PreInstall().Invoke(*this); }

}  // namespace varno::engine
