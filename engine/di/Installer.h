#pragma once
// Installers put bindings into a container. Three kinds, installed by a context in
// this order: plain installers, configuration-asset installers, installer templates.
#include <optional>
#include <string>

namespace varno::engine {

class DiContainer;

class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings() = 0;

    // The container being installed; set before InstallBindings runs.
    DiContainer& Container() const;
    bool HasContainer() const { return m_container != nullptr; }
    void SetContainer(DiContainer& container) { m_container = &container; }

private:
    DiContainer* m_container = nullptr;
};

// An installer that is also a configuration asset: authored data, owned through a
// shared_ptr by whoever loaded it. Same contract as a plain installer.
class ScriptableObjectInstaller : public Installer {};

// An installer object template: the scene and asset layer implements it by
// instantiating the template and running the installer components it carries.
class IInstallerTemplate {
public:
    virtual ~IInstallerTemplate() = default;
    // The template's name, for logs; the run-time class name unless overridden.
    virtual std::string Name() const;
    // Position among templates when a hook sorts them; none counts as 0.
    virtual std::optional<int> Order() const { return std::nullopt; }
    virtual void InstallInto(DiContainer& container) = 0;
};

}  // namespace varno::engine
