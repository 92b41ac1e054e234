#pragma once
// An installer that lives on an object: the installer object templates of the application
// context carry these, and services use them to put their persistent objects into the
// container (see PrefabInstaller).
#include "engine/di/Installer.h"
#include "engine/scene/Behaviour.h"

namespace varno {

class InstallerComponent : public engine::Behaviour, public engine::Installer {
protected:
    InstallerComponent() = default;
    InstallerComponent(const InstallerComponent& other) = default;
};

}  // namespace varno
