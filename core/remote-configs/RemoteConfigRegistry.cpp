#include "core/remote-configs/RemoteConfigRegistry.h"

#include <algorithm>

namespace varno {
namespace {

// Never destroyed: assets cached in statics (built-in resources) leave the registry during
// static destruction, in an order no translation unit controls, so the list must outlive
// them all.
std::vector<RemoteConfig*>& Instances() {
    static auto* instances = new std::vector<RemoteConfig*>();
    return *instances;
}

}  // namespace

std::vector<RemoteConfig*> RemoteConfigRegistry::All() { return Instances(); }

std::size_t RemoteConfigRegistry::Count() { return Instances().size(); }

void RemoteConfigRegistry::Register(RemoteConfig* config) { Instances().push_back(config); }

void RemoteConfigRegistry::Unregister(RemoteConfig* config) {
    auto& instances = Instances();
    instances.erase(std::remove(instances.begin(), instances.end(), config), instances.end());
}

}  // namespace varno
