#pragma once
// A reference to an object template whose root carries a PrefabModuleInstaller: a module
// made of a template instead of scenes. The installer class belongs to the module framework;
// include its header where the reference is loaded or instantiated.
#include "core/addressables/ComponentReference.h"

namespace varno {

class PrefabModuleInstaller;

using ModuleAssetReference = ComponentReference<PrefabModuleInstaller>;

}  // namespace varno
