/*
 * Keeps a global component's entry in the LocalizationManager in step with its enabled state.
 * Enabling or SetGlobal leads to Register; disabling, destroying or clearing the flag leads to
 * Unregister. m_registered records whether the manager holds this object's pointer, which makes
 * repeated calls harmless.
 */
#include "engine/l10n/LocalizationParamsManager.h"

#include "engine/l10n/LocalizationManager.h"
#include "engine/l10n/Localize.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"

namespace varno::engine {
namespace {

LocalizationManager& ManagerOf(const Component& c) {
    return c.gameObject().manager().engine().Get<LocalizationManager>();
}

}  // namespace

// m_registered is not copied: the manager knows only the original's address, so a copy registers
// itself when enabled.
LocalizationParamsManager::LocalizationParamsManager(const LocalizationParamsManager& other)
    : Behaviour(other), ILocalizationParamsSource(other), m_params(other.m_params), m_isGlobal(other.m_isGlobal) {}

void LocalizationParamsManager::SetGlobal(bool global) {
    m_isGlobal = global;
    if (global && isActiveAndEnabled())
        Register();
    else
        Unregister();
}

void LocalizationParamsManager::SetParameterValue(std::string name, std::string value, bool localize) {
    m_params.SetParameterValue(std::move(name), std::move(value));
    if (!localize) return;
    // Any text may read a registered source, so all are refreshed; otherwise only those on this
    // object can be affected.
    if (m_registered) {
        ManagerOf(*this).LocalizeAll();
        return;
    }
    for (Localize* text : GetComponents<Localize>()) text->OnLocalize();
}

std::optional<std::string> LocalizationParamsManager::GetParameterValue(std::string_view name) const {
    return m_params.GetParameterValue(name);
}

void LocalizationParamsManager::Register() {
    if (m_registered) return;
    ManagerOf(*this).AddParamsSource(*this);
    m_registered = true;
}

void LocalizationParamsManager::Unregister() {
    if (!m_registered) return;
    // TryGet allows for an engine that no longer has the manager, in which case there is nothing
    // to remove.
    if (auto* manager = gameObject().manager().engine().TryGet<LocalizationManager>())
        manager->RemoveParamsSource(*this);
    m_registered = false;
}

void LocalizationParamsManager::OnEnable() {
    if (m_isGlobal) Register();
}

void LocalizationParamsManager::OnDisable() { Unregister(); }

void LocalizationParamsManager::OnDestroy() { Unregister(); }

}  // namespace varno::engine
