/*
 * Reports use of an installer before SetContainer has run as a DiException, not a null
 * dereference, and names installers and templates by run-time class, so messages show the derived
 * type.
 */
#include "engine/di/Installer.h"

#include "engine/di/DiException.h"
#include "engine/debug/TypeName.h"

#include <typeindex>

namespace varno::engine {

DiContainer& Installer::Container() const {
    if (!m_container)
        throw DiException("Installer '" + TypeNameOf(std::type_index(typeid(*this))) +
                          "' has no container: it is used before being installed");
    return *m_container;
}

std::string IInstallerTemplate::Name() const { return TypeNameOf(std::type_index(typeid(*this))); }

}  // namespace varno::engine
