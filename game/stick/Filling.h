#pragma once
// Filling: a platform's trigger volume that changes the candy dipped into it. The kinds
// (positive, negative, water, fan) live in game/fillings; the candy only knows this base.
// A filling also carries the materials of the candy layer it makes.
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace zaffle {

namespace engine = varno::engine;
class CottonController;
class PieceFilling;

class Filling : public engine::Behaviour {
public:
    engine::Ref<engine::BoxCollider> m_boxCollider;
    std::shared_ptr<engine::Material> m_cottonMaterial;
    std::vector<std::shared_ptr<engine::Material>> m_cottonWebMaterials;
    // What the candy sounds like dipping into it: a name of the audio database (none: silent).
    std::string m_contactSound;

    const std::shared_ptr<engine::Material>& CottonMaterial() const { return m_cottonMaterial; }
    const std::vector<std::shared_ptr<engine::Material>>& CottonWebMaterials() const { return m_cottonWebMaterials; }

    void ColliderController(bool active) {
        if (auto* collider = m_boxCollider.Get()) collider->SetEnabled(active);
    }

    // The candy touched the filling / left it.
    virtual void OnCottonOnPlatform(CottonController& cottonController) = 0;
    virtual void OnCottonPlatformExit(CottonController& cottonController) = 0;
    // The pieces the candy holds as it enters; only the fan listens (to blow away the ones
    // that fall off later).
    virtual void SetCurrentPieceFilling(const std::vector<engine::Ref<PieceFilling>>& pieces) { (void)pieces; }
};

}  // namespace zaffle
