#pragma once
// Puts the Firebase start-up in the container: the configuration, the SDK (ours over the
// settings' remote source unless one is given), the manager's persistent object with the
// outcome handler, the readiness flag shared with the Firebase event adapter (bound here
// when nothing else bound it), and the remote-configuration waiter.
#include "analytics/firebase/FirebaseSettings.h"

#include <memory>
#include <string_view>

namespace varno {

namespace engine {
class DiContainer;
class TemplateRegistry;
}  // namespace engine

class FirebaseConfig;
class IFirebaseSdk;

class FirebaseInstaller {
public:
    static constexpr std::string_view ManagerTemplate = "FirebaseManager";

    static void InstallBindings(engine::DiContainer& container, const FirebaseSettings& settings);
    static void InstallBindings(engine::DiContainer& container, std::shared_ptr<FirebaseConfig> config,
                                std::shared_ptr<IFirebaseSdk> sdk);
    // The manager's template: FirebaseManager and FirebaseEventsHandler on one object.
    static void RegisterTemplates(engine::TemplateRegistry& templates);
};

}  // namespace varno
