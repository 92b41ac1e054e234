#pragma once
// Contexts: a container together with the installers that fill it.
//
// Installing runs the plain installers, then the configuration-asset installers, then
// the installer templates, each list in order, and finishes the container (eager
// objects, inject queue, initialisables). The lists are read and stored back whole, so
// a pre-install hook can take one, reorder it and put it back.
#include "engine/di/DiContainer.h"
#include "engine/reactive/Event.h"

#include <memory>
#include <vector>

namespace varno::engine {

// A scene's or module's context: its container is a sub-container of the parent's.
class Context {
public:
    explicit Context(DiContainer* parent = nullptr);
    virtual ~Context() = default;
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    DiContainer& Container() { return *m_container; }

    std::vector<std::shared_ptr<Installer>> NormalInstallers() const { return m_normalInstallers; }
    void SetNormalInstallers(std::vector<std::shared_ptr<Installer>> installers) {
        m_normalInstallers = std::move(installers);
    }
    std::vector<std::shared_ptr<ScriptableObjectInstaller>> ScriptableObjectInstallers() const {
        return m_scriptableObjectInstallers;
    }
    void SetScriptableObjectInstallers(std::vector<std::shared_ptr<ScriptableObjectInstaller>> installers) {
        m_scriptableObjectInstallers = std::move(installers);
    }
    std::vector<std::shared_ptr<IInstallerTemplate>> InstallerTemplates() const { return m_installerTemplates; }
    void SetInstallerTemplates(std::vector<std::shared_ptr<IInstallerTemplate>> templates) {
        m_installerTemplates = std::move(templates);
    }

    // Installs once; a second call throws DiException.
    void Install();
    bool IsInstalled() const { return m_installed; }

protected:
    // Runs right before the installers.
    virtual void OnPreInstall() {}

private:
    std::vector<std::shared_ptr<Installer>> m_normalInstallers;
    std::vector<std::shared_ptr<ScriptableObjectInstaller>> m_scriptableObjectInstallers;
    std::vector<std::shared_ptr<IInstallerTemplate>> m_installerTemplates;
    bool m_installed = false;
    // Declared last: the container releases its objects before the installers go.
    std::unique_ptr<DiContainer> m_container;
};

// The application-wide context: its container is the root of every other.
class ProjectContext final : public Context {
public:
    ProjectContext();

    // Created on first use, not installed: start-up code installs it before the first
    // scene loads.
    static ProjectContext& Instance();
    static bool HasInstance();
    // Disposes the instance and withdraws every pre-install hook, as for a fresh start
    // of the application (tests).
    static void Reset();

    // Raised right before a project context installs; hooks rearrange its installer lists.
    static Event<ProjectContext&>& PreInstall();

protected:
    void OnPreInstall() override;
};

}  // namespace varno::engine
