/*
 * Takes a piece from pick-up to rest. SetScaleCotton records the candy and its size, RemovePiece
 * checks against them as the candy shrinks, and OnTriggerEnter ends the fall. The removed flag is
 * set once and never cleared.
 */
#include "game/stick/PieceFilling.h"

#include "game/stick/CottonController.h"
#include "game/stick/Filling.h"
#include "game/stick/GameplayPhysics.h"

namespace zaffle {

bool PieceFilling::SetScaleCotton(const engine::Vector3& scaleCotton, CottonController& cottonController,
                                  engine::Transform* startPositionCreatingPlatform) {
    m_saveScaleCotton = scaleCotton;
    m_cottonController = &cottonController;
    m_startPositionCreatingPlatform = startPositionCreatingPlatform;
    gameObject().SetLayer(kCarriedPieceLayer);
    return m_isRemoved;
}

void PieceFilling::RemovePiece() {
    if (m_isRemoved) return;
    if (CottonController* cotton = m_cottonController.Get()) {
        const Cotton* current = cotton->CurrentCotton();
        // A piece picked up at 2.0 stays while the outer layer is at 2.1 and falls at 2.0. With
        // one layer left it falls whatever the size.
        if (current && current->Size() > m_saveScaleCotton.x && cotton->AllCotton().size() > 1) return;
    }
    transform().SetParent(m_startPositionCreatingPlatform.Get(), true);
    if (auto* body = m_rigidbody.Get()) body->SetIsKinematic(false);
    // Set before the event, so listeners already see the piece as removed.
    m_isRemoved = true;
    OnRemovePiece.Invoke(*this);
}

void PieceFilling::OnTriggerEnter(engine::Collider& other) {
    if (!m_isRemoved || !other.gameObject().GetComponent<Filling>()) return;
    if (auto* body = m_rigidbody.Get()) body->SetIsKinematic(true);
    if (auto* collider = m_sphereCollider.Get()) collider->SetIsTrigger(false);
}

}  // namespace zaffle
