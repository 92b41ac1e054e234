#pragma once
// Until the Firebase start-up is part of this program, this step stands in for its one effect
// on analytics: at container start it marks the Firebase SDK usable, so Firebase events are
// journaled instead of waiting for ever. The Firebase start-up replaces it (and sets the flag
// itself, after its dependency check).
#include "engine/di/Lifecycle.h"

#include <tuple>

namespace varno {

namespace engine {
class DiContainer;
}
struct FirebaseReadiness;

class FirebaseStandInStart final : public engine::IInitializable {
public:
    using Interfaces = std::tuple<engine::IInitializable>;
    void Inject(engine::DiContainer& container);
    void Initialize() override;

private:
    FirebaseReadiness* m_readiness = nullptr;
};

}  // namespace varno
