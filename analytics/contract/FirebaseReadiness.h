#pragma once
// Whether the Firebase SDK can take events. The Firebase start-up sets it once its dependency
// check has passed; the Firebase event adapter keeps its events queued until then. One
// instance is bound in the container and shared by both, so neither includes the other.
#include "engine/reactive/ReactiveProperty.h"

namespace varno {

struct FirebaseReadiness {
    engine::ReactiveProperty<bool> IsReady{false};
};

}  // namespace varno
