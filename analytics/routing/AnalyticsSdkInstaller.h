#pragma once
// Binds the analytics SDK layers (one instance each, all journaling to the program's
// analytics journal), the Amplitude settings, and the Firebase readiness flag that the
// Firebase start-up sets and the Firebase event adapter watches.
namespace varno {

namespace engine {
class DiContainer;
}

class AnalyticsSdkInstaller {
public:
    static void InstallBindings(engine::DiContainer& container);
};

}  // namespace varno
