#pragma once
// Every live RemoteConfig instance, in construction order. Instances add themselves on
// construction and leave on destruction, so the remote mapping reaches each loaded
// asset exactly once whether or not anything else references it. Main thread only.
#include <cstddef>
#include <vector>

namespace varno {

class RemoteConfig;

class RemoteConfigRegistry final {
public:
    RemoteConfigRegistry() = delete;

    static std::vector<RemoteConfig*> All();
    static std::size_t Count();

private:
    friend class RemoteConfig;
    static void Register(RemoteConfig* config);
    static void Unregister(RemoteConfig* config);
};

}  // namespace varno
