/*
 * Moves the finish beyond the track's edge and swaps in the next person, whose template loads
 * asynchronously. Inject must run first, since choosing a person reads and edits the list held in
 * the game data. A placement draws an index, starts the load and then saves the list; the load's
 * callback replaces the previous person unless a newer placement has begun. The play, celebrate
 * and watch calls are passed on to the current person, if there is one.
 */
#include "game/finish/FinishPersonController.h"

#include "core/addressables/AssetReferenceExtension.h"
#include "core/modules/model/GameDataModel.h"
#include "core/utils/ListExtension.h"
#include "engine/assets/TemplateInjection.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectLifetime.h"

#include <numeric>

namespace zaffle {

void FinishPersonController::Inject(engine::DiContainer& container) {
    m_container = &container;
    m_gameData = &container.Resolve<varno::GameDataModel>();
}

// Takes indexes from the front of the game data's own list, so the next save stores what is left.
// At least one person reference is required, which the caller checks. With 3 persons and a stored
// {5, 1}, the 5 is dropped, 1 is returned and the list ends empty, so the next call shuffles 0, 1
// and 2 anew.
int FinishPersonController::NextPersonIndex() {
    const int count = static_cast<int>(m_personAssetReferences.size());
    std::vector<int>& indexes = m_gameData->Data().FinishPersonIndexes;
    auto refill = [&] {
        std::vector<int> all(static_cast<std::size_t>(count));
        std::iota(all.begin(), all.end(), 0);
        indexes = varno::ListExtension::Shuffle(all);
    };
    if (indexes.empty()) refill();
    int index = indexes.front();
    indexes.erase(indexes.begin());
    // A stored list from a larger set of persons: its extra indexes are dropped as they come.
    while (index < 0 || index >= count) {
        if (indexes.empty()) refill();
        index = indexes.front();
        indexes.erase(indexes.begin());
    }
    return index;
}

void FinishPersonController::CalculateAndSetPosition(const engine::Vector3& platformEdgePosition) {
    if (m_personAssetReferences.empty()) return;
    // The track runs along world +z: for an edge at z = 50 and the default offset of 2, the finish
    // stands at z = 52 and looks towards z = 51.
    transform().SetPosition(platformEdgePosition + engine::Vector3(0.0f, 0.0f, 1.0f) * m_personPositionOffset);
    transform().LookAt(transform().position() + engine::Vector3(0.0f, 0.0f, -1.0f));

    const int index = NextPersonIndex();
    m_lastPersonIndex = index;
    const int placement = ++m_placement;
    // The load can end after this object is gone, hence a Ref instead of a bare this. The number
    // guards against overlap: if placement 2 starts before person 1 has loaded, 1 no longer
    // matches m_placement and that person is dropped.
    engine::Ref<FinishPersonController> self(this);
    varno::AssetReferenceExtension::LoadAssetReferenceAsync(
        m_personAssetReferences[static_cast<std::size_t>(index)],
        [self, placement](std::shared_ptr<engine::ObjectTemplate> t) {
            FinishPersonController* finish = self.Get();
            if (!finish || finish->IsDestroying() || placement != finish->m_placement || !t) return;
            // The old person goes only once a new template has arrived, so a null template leaves
            // it standing.
            if (PersonController* old = finish->m_currentPersonController.Get()) engine::Destroy(&old->gameObject());
            engine::Transform* anchor = finish->m_personAnchor ? finish->m_personAnchor.Get() : &finish->transform();
            engine::GameObject* made = finish->m_container ? engine::InstantiateTemplate(*finish->m_container, *t, anchor)
                                                           : engine::Instantiate(*t, anchor);
            if (!made) return;
            made->transform().SetLocalPositionAndRotation(engine::Vector3(0.0f), engine::IdentityRotation());
            finish->m_currentPersonController = made->GetComponent<PersonController>();
            if (PersonController* person = finish->m_currentPersonController.Get()) {
                person->ResetAnimations();
                person->SetWatched(finish->m_watched.Get());
            } else {
                engine::Log::Error("Finish person template '{}' has no PersonController", t->name);
            }
        });
    // A failed save is logged and the placement goes on with the list in memory.
    try {
        m_gameData->Save();
    } catch (const std::exception& e) {
        engine::Log::Error("The finish persons' order could not be saved: {}", e.what());
    }
}

void FinishPersonController::PlayWaitingForStickAnimation() {
    if (auto* person = m_currentPersonController.Get()) person->PlayWaitingForStickAnimation();
}

void FinishPersonController::PlayWithStickAnimation() {
    if (auto* person = m_currentPersonController.Get()) person->PlayWithStickAnimation();
}

// The confetti depends on the win alone, so it flies even while no person is present.
void FinishPersonController::Celebrate(bool isWin) {
    if (auto* person = m_currentPersonController.Get()) person->Celebrate(isWin);
    if (auto* celebration = m_celebration.Get(); celebration && isWin) celebration->Fire();
}

void FinishPersonController::SetWatched(engine::Transform* watched) {
    m_watched = watched;
    if (auto* person = m_currentPersonController.Get()) person->SetWatched(watched);
}

}  // namespace zaffle
