#pragma once
// FinishPersonController: places the finish beyond the last platform and spawns one person
// there. Persons come in a shuffled order that the game data keeps across runs, so every
// person template is used once per pass before any repeats.
#include "engine/assets/AssetReference.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/finish/FinishArea.h"
#include "game/finish/PersonController.h"

#include <vector>

namespace varno {
class GameDataModel;
}

namespace zaffle {

namespace engine = varno::engine;

class FinishPersonController final : public engine::Behaviour {
public:
    float m_personPositionOffset = 2.0f;
    engine::Ref<engine::Transform> m_personAnchor;
    std::vector<engine::AssetReference> m_personAssetReferences;
    engine::Ref<FinishCelebration> m_celebration;

    void Inject(engine::DiContainer& container) override;

    // Puts the finish m_personPositionOffset beyond the edge, facing the arriving stick,
    // and requests the next person (it arrives on a later frame).
    void CalculateAndSetPosition(const engine::Vector3& platformEdgePosition);
    // The template index used by the last placement; -1 before.
    int LastPersonIndex() const { return m_lastPersonIndex; }

    PersonController* CurrentPersonController() const { return m_currentPersonController.Get(); }
    void PlayWaitingForStickAnimation();
    void PlayWithStickAnimation();
    // The end of the run: the person cheers (and the confetti flies) or slumps.
    void Celebrate(bool isWin);
    // What the person watches as it comes (the player's stick); kept for a person that
    // arrives later.
    void SetWatched(engine::Transform* watched);

private:
    int NextPersonIndex();

    varno::GameDataModel* m_gameData = nullptr;
    engine::DiContainer* m_container = nullptr;
    engine::Ref<PersonController> m_currentPersonController;
    engine::Ref<engine::Transform> m_watched;
    int m_lastPersonIndex = -1;
    int m_placement = 0;  // counts placements, so a late person of an earlier one is dropped
};

}  // namespace zaffle
