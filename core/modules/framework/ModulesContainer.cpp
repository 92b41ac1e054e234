/*
 * Keeps one list of module records and three maps beside it, keyed by name, by module object and
 * by sub-container. Adding checks all the keys before it writes anything, and removal clears the
 * maps before it destroys the list node they lead to. Look-ups by name and for the shown module
 * walk the list in registration order; those by module or container go through the maps. A record
 * pointer or reference handed out holds until that module is removed.
 */
#include "core/modules/framework/ModulesContainer.h"

#include <fmt/format.h>

namespace varno {

namespace {
[[noreturn]] void ThrowNotFound(std::string_view className, std::string_view key) {
    throw KeyNotFoundError(fmt::format("{0} '{1}' not found", className, key));
}
}  // namespace

// Compares against what TypeName() returns now; the name map is consulted only when a module is
// added, to refuse a duplicate.
const varno::Container* ModulesContainer::FindByName(const std::string& moduleName) const {
    for (const auto& record : m_moduleContainers)
        if (record.Module && record.Module->TypeName() == moduleName) return &record;
    return nullptr;
}

Module* ModulesContainer::TryGetModule(const std::string& moduleName) const {
    const auto* record = FindByName(moduleName);
    return record ? record->Module : nullptr;
}

Module& ModulesContainer::GetModule(const std::string& moduleName) const {
    if (auto* module = TryGetModule(moduleName)) return *module;
    ThrowNotFound(Module::FullName, moduleName);
}

Module& ModulesContainer::GetModule(const engine::DiContainer& container) const {
    auto it = m_sceneContextModules.find(&container);
    // The key is an address, so the message prints the container's pointer value where the other
    // look-ups print a name.
    if (it == m_sceneContextModules.end()) ThrowNotFound("Varno.Engine.DiContainer", fmt::format("{}", fmt::ptr(&container)));
    return *it->second;
}

const varno::Container& ModulesContainer::GetContainer(const std::string& moduleName) const {
    if (const auto* record = FindByName(moduleName)) return *record;
    ThrowNotFound(varno::Container::FullName, moduleName);
}

const varno::Container& ModulesContainer::GetContainer(const Module& module) const {
    auto it = m_moduleContainerMap.find(&module);
    if (it == m_moduleContainerMap.end()) ThrowNotFound(varno::Container::FullName, module.TypeName());
    return *it->second;
}

// When several modules are shown, the one registered first wins; null when none is shown.
Module* ModulesContainer::GetActiveModule() const {
    for (const auto& record : m_moduleContainers)
        if (record.Module && record.Module->IsShowed().Value()) return record.Module;
    return nullptr;
}

void ModulesContainer::AddModuleFromContainer(const engine::DiContainer& container, const varno::Container& record) {
    if (!record.Module) throw std::invalid_argument("A registry record needs a module");
    const std::string name = record.Module->TypeName();
    if (m_moduleNameContainerMap.count(name))
        throw std::invalid_argument(fmt::format("A module named '{}' is registered already", name));
    if (m_moduleContainerMap.count(record.Module))
        throw std::invalid_argument(fmt::format("The module '{}' is registered already", name));
    // One module per sub-container is what lets GetModule(container) give a single answer.
    if (m_sceneContextModules.count(&container))
        throw std::invalid_argument(fmt::format("The container of module '{}' holds a registered module already", name));
    // The maps must point at the stored copy, not at the caller's record, which may be a local
    // that is gone after the call.
    auto& stored = m_moduleContainers.emplace_back(record);
    m_moduleContainerMap.emplace(stored.Module, &stored);
    m_moduleNameContainerMap.emplace(name, &stored);
    m_sceneContextModules.emplace(&container, stored.Module);
}

bool ModulesContainer::RemoveModule(const Module& module) {
    auto it = m_moduleContainerMap.find(&module);
    if (it == m_moduleContainerMap.end()) return false;
    // Read before the erase, which invalidates the iterator; the pointer then identifies the same
    // record in the name map and the list.
    varno::Container* record = it->second;
    m_moduleContainerMap.erase(it);
    // Matched by value, so the entry is found without asking the module for its name again.
    std::erase_if(m_moduleNameContainerMap, [&](const auto& entry) { return entry.second == record; });
    std::erase_if(m_sceneContextModules, [&](const auto& entry) { return entry.second == &module; });
    // Comes last because it destroys the record; comparing addresses removes exactly this node.
    m_moduleContainers.remove_if([&](const varno::Container& r) { return &r == record; });
    return true;
}

}  // namespace varno
