#include "core/remote-configs/RemoteConfigRegistry.h"

#include <algorithm>

namespace varno {
namespace {

std::vector<RemoteConfig*>& Instances() {
    static std::vector<RemoteConfig*> instances;
    return instances;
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
