#pragma once
// PersonGaze: where a finish person looks. The eyes wander about on their own until the
// watched object (the player's stick) comes within `m_noticeDistance`; from then on they
// follow it with quick glances, and go back to wandering when it is gone.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "techart/eyes/EyesHandler.h"
#include "techart/eyes/EyesRandomMovement.h"
#include "techart/eyes/EyesStraightMovement.h"

namespace zaffle {

namespace engine = varno::engine;
namespace techart = varno::techart;

class PersonGaze final : public engine::Behaviour {
public:
    engine::Ref<techart::EyesHandler> m_eyes;
    engine::Ref<techart::EyesRandomMovement> m_lookAround;
    engine::Ref<techart::EyesStraightMovement> m_glance;
    float m_noticeDistance = 14.0f;
    // The watched point moves this far before the eyes glance after it again.
    float m_refocusDistance = 0.35f;

    void SetWatched(engine::Transform* watched) { m_watched = watched; }
    engine::Transform* Watched() const { return m_watched.Get(); }
    bool Watching() const { return m_watching; }

    std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Transform> m_watched;
    bool m_watching = false;
};

}  // namespace zaffle
