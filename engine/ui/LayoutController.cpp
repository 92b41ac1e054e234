#include "engine/ui/LayoutController.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"

namespace varno::engine {

RectTransform* LayoutController::rectTransform() const { return RectTransform::Of(gameObject()); }

void LayoutController::OnEnable() { LayoutRebuilder::Of(*this).Add(*this); }

void LayoutController::OnDisable() {
    // At engine teardown the rebuilder may already be gone; nothing to remove from then.
    if (auto* rebuilder = gameObject().manager().engine().TryGet<LayoutRebuilder>()) rebuilder->Remove(*this);
}

}  // namespace varno::engine
