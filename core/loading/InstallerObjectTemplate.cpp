/*
 * Resolves installer templates by name, orders them and installs them into a container. Order and
 * InstallInto both look the name up in the registry, but Order answers with none when the engine
 * or template is absent, while InstallInto needs a current engine.
 */
#include "core/loading/InstallerObjectTemplate.h"

#include "core/loading/InstallerComponent.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/runtime/Engine.h"

#include <algorithm>

namespace varno {

std::optional<int> InstallerObjectTemplate::Order() const {
    if (m_order) return m_order;
    // The local does not hide the namespace of the same name: before "::" only namespaces and
    // types are looked up.
    auto* engine = engine::Engine::TryCurrent();
    if (!engine) return std::nullopt;
    const engine::ObjectTemplate* objectTemplate = engine->Get<engine::TemplateRegistry>().Find(m_templateName);
    if (!objectTemplate || !objectTemplate->values.is_object()) return std::nullopt;
    auto it = objectTemplate->values.find("m_order");
    // A value that is not an integer, such as 1.5 or a string, counts as no order.
    if (it == objectTemplate->values.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int>();
}

void InstallerObjectTemplate::InstallInto(engine::DiContainer& container) {
    const engine::ObjectTemplate* objectTemplate =
        engine::Engine::Current().Get<engine::TemplateRegistry>().Find(m_templateName);
    if (!objectTemplate) {
        engine::Log::Error("Installer template '{}' is not registered; nothing installed from it", m_templateName);
        return;
    }
    engine::GameObject* root = engine::Instantiate(*objectTemplate, nullptr, [&container](engine::Component& c) {
        // Installers run below, before anything else of the container exists; the other
        // parts wait until every installer has bound what they may need.
        if (!dynamic_cast<InstallerComponent*>(&c)) container.QueueForInject(c);
    });
    if (!root) return;
    engine::DontDestroyOnLoad(root);
    for (InstallerComponent* installer : root->GetComponentsInChildren<InstallerComponent>(true)) {
        // Each installer is injected just before it runs. The casts pick one of its two bases, the
        // component for injection and the installer for installing.
        container.Inject(static_cast<engine::Component&>(*installer));
        container.Install(static_cast<engine::Installer&>(*installer));
    }
}

void SortInstallerTemplates(std::vector<std::shared_ptr<engine::IInstallerTemplate>>& templates) {
    // Each order is read once: it may look the template up in the registry.
    std::vector<std::pair<int, std::shared_ptr<engine::IInstallerTemplate>>> keyed;
    keyed.reserve(templates.size());
    // std::move is only a cast here: the order is read before emplace_back takes the pointer over.
    for (auto& t : templates) keyed.emplace_back(t ? t->Order().value_or(0) : 0, std::move(t));
    // Equal keys keep their incoming sequence: orders none, -100, 0 become -100, none, 0.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    templates.clear();
    for (auto& [order, t] : keyed) templates.push_back(std::move(t));
}

}  // namespace varno
