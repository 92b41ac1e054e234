#pragma once
// PieceFilling: a loose topping. It lies on its platform (a trigger), rides on the candy
// once touched (a child of the candy on the carried-piece layer), and falls off under
// gravity when the candy shrinks below the size it had at pick-up, coming to rest on the
// first filling it meets. A removed piece never returns to the candy.
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reactive/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace zaffle {

namespace engine = varno::engine;
class CottonController;

class PieceFilling final : public engine::Behaviour {
public:
    engine::Event<PieceFilling&> OnRemovePiece;

    engine::Ref<engine::Rigidbody> m_rigidbody;
    engine::Ref<engine::SphereCollider> m_sphereCollider;
    engine::Vector3 m_saveScaleCotton{0.0f};

    // Pick-up: stores the candy's outer scale, the candy and the fall-back parent; moves
    // the piece to the carried-piece layer. Answers IsRemoved().
    bool SetScaleCotton(const engine::Vector3& scaleCotton, CottonController& cottonController,
                        engine::Transform* startPositionCreatingPlatform);
    // Falls off unless the candy is still bigger than at pick-up (and more than the bare stick).
    void RemovePiece();

    bool IsRemoved() const { return m_isRemoved; }

protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<CottonController> m_cottonController;
    engine::Ref<engine::Transform> m_startPositionCreatingPlatform;
    bool m_isRemoved = false;
};

}  // namespace zaffle
