#pragma once
// An installer object template of a context: an object template, named in the template
// registry, whose instance carries installer components.
//
// Installing it instantiates the template (the instance survives scene unloads, as the
// application's services do), runs every installer component of the instance in hierarchy
// order, and queues the instance's other components for injection when the container has
// finished installing. The template is looked up when it installs, so a service may
// register its template after the list naming it was read from content.
//
// Its order comes from the constructor, else from the template's value "m_order"; without
// either it has none (which sorts as 0).
#include "engine/di/Installer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varno {

class InstallerObjectTemplate final : public engine::IInstallerTemplate {
public:
    explicit InstallerObjectTemplate(std::string templateName, std::optional<int> order = std::nullopt)
        : m_templateName(std::move(templateName)), m_order(order) {}

    std::string Name() const override { return m_templateName; }
    std::optional<int> Order() const override;
    // A template missing from the registry is logged as an error and installs nothing.
    void InstallInto(engine::DiContainer& container) override;

private:
    std::string m_templateName;
    std::optional<int> m_order;
};

// The ordering rule applied to installer templates: ascending Order, none (or a null entry)
// counting as 0. Elements of equal order keep no defined relative order.
void SortInstallerTemplates(std::vector<std::shared_ptr<engine::IInstallerTemplate>>& templates);

}  // namespace varno
