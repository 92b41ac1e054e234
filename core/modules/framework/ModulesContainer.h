#pragma once
// The registry of loaded modules, in order of registration, with look-ups by name, by module
// and by the module's sub-container.
#include "core/modules/framework/Module.h"
#include "core/modules/framework/ModuleContainerRecord.h"
#include "engine/di/DiContainer.h"

#include <list>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace varno {

// A look-up by a key that is not there: "{0} '{1}' not found".
class KeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

class ModulesContainer {
public:
    Module* TryGetModule(const std::string& moduleName) const;
    // Throws KeyNotFoundError.
    Module& GetModule(const std::string& moduleName) const;
    Module& GetModule(const engine::DiContainer& container) const;
    const varno::Container& GetContainer(const std::string& moduleName) const;
    const varno::Container& GetContainer(const Module& module) const;
    Module* GetActiveModule() const;
    template <typename T>
    std::vector<T*> GetModulesRealisation() const {
        std::vector<T*> found;
        for (const auto& record : m_moduleContainers)
            if (auto* t = dynamic_cast<T*>(record.Module)) found.push_back(t);
        return found;
    }
    std::size_t ModuleContainersCount() const { return m_moduleContainers.size(); }

    // Throws std::invalid_argument for a second module of the same name or object, and
    // leaves the registry unchanged.
    void AddModuleFromContainer(const engine::DiContainer& container, const varno::Container& record);
    // Removes the module's record; false when it was not registered.
    bool RemoveModule(const Module& module);

private:
    const varno::Container* FindByName(const std::string& moduleName) const;

    std::list<varno::Container> m_moduleContainers;  // stable addresses for the maps
    std::map<std::string, varno::Container*> m_moduleNameContainerMap;
    std::map<const Module*, varno::Container*> m_moduleContainerMap;
    std::map<const engine::DiContainer*, Module*> m_sceneContextModules;
};

}  // namespace varno
