#pragma once
// Scenery: the world around a level's track, so the track does not float in the sky - a
// meadow under it, soft hills on both sides, and candy decoration (lollipops, gumdrops,
// candy canes, candy-floss trees) along its length. The decoration is static, so once
// placed it is batched (techart AreaBatcher) into one mesh per material for each stretch of
// the track: a few draws instead of hundreds.
//
// The layout is a function of the level (its name seeds it): a level looks the same every
// time it is played, and the run's random sequence is left untouched.
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "techart/batching/AreaBatcher.h"

#include <memory>
#include <string>

namespace varno::engine {
class MeshFilter;
}

namespace zaffle {

namespace engine = varno::engine;
namespace techart = varno::techart;

class Scenery final : public engine::Behaviour {
public:
    // Track length per batching cell.
    float m_cellLength = 30.0f;
    // Decoration keeps this far from the track's middle, and goes no further than m_reach.
    float m_clearance = 4.0f;
    float m_reach = 15.0f;
    // One piece per this length of track on each side, on average.
    float m_spacing = 2.6f;

    // Places everything along the track from z = `start` to `end` (world z), then batches
    // the decoration. A second build replaces the first.
    void Build(float start, float end, const std::string& seedName);
    // Undoes the batch and removes everything.
    void Clear();

    techart::AreaBatcher* Batcher() const { return m_batcher.Get(); }
    techart::BatchReport Report() const;
    // The scenery of the level in play, or none.
    static Scenery* Current();

    std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

protected:
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> m_root;
    engine::Ref<techart::AreaBatcher> m_batcher;
    engine::Ref<engine::MeshFilter> m_meadow;
};

}  // namespace zaffle
