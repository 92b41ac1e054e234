#pragma once
// MeshNormals: shows the normals of the object's mesh as thin green spikes, one from each
// vertex along its normal (as stored) times `size`, drawn by a child object "Normals" so
// that lighting faults can be seen in the running game. A mesh whose normals do not match
// its vertices shows none.
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Ref.h"
#include "techart/debug/ExtendedBehaviour.h"

#include <memory>
#include <utility>
#include <vector>

namespace varno::techart {

namespace engine = varno::engine;

class MeshNormals final : public ExtendedBehaviour {
public:
    bool show = true;
    float size = 1.0f;

    // Each spike's ends, in world space.
    std::vector<std::pair<engine::Vector3, engine::Vector3>> Lines() const;
    // Makes the spikes again (after the mesh or the values changed).
    void Refresh();

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<MeshNormals>(*this); }

protected:
    void Start() override { Refresh(); }
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Mesh> Spikes() const;

    engine::Ref<engine::GameObject> m_spikes;
};

}  // namespace varno::techart
