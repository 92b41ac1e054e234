#pragma once
// ZaffleLevelInfo: the root behaviour of every sublevel. On Initialize it builds the track
// - one platform template per slot of m_numberPlatforms, picked at random per kind so that
// every template of a kind is used once before any repeats, laid end to end along z from
// m_startPositionCreatingPlatform -, spawns the equipped stick under m_spawnStickTransform,
// places the finish after the last platform and opens the curtain. When the game enters
// the sublevel-start state (or at the first touch when the track is not ready by then) the
// road positions become the spline that the stick's anchor travels along.
//
// At the last point of the track the candy decides the outcome: "level_track_finished"
// fires at once, the finish person takes the stick, and after the hand-over the level
// reports complete or fail through ILevelResult. The session's records get the outcome and
// the base of 100 coins.
#include "game/signals/GameSignals.h"
#include "engine/assets/AssetReference.h"
#include "engine/runtime/Disposable.h"
#include "engine/reactive/Event.h"
#include "engine/scene/Ref.h"
#include "engine/spline/LinearCursor.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplinePoint.h"
#include "game/track/TrackProbe.h"
#include "game/track/TypePlatform.h"
#include "gamecore/loading/LevelInfo.h"

#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace varno {
class BaseGameState;
class GameDataModel;
class IItem;
class RewardsResourcesManager;
class SessionArgs;
class StateManagerProxy;
class UIManager;
class User;
namespace engine {
class SignalBus;
}
}  // namespace varno

namespace zaffle {

namespace engine = varno::engine;
class DitchCamera;
class CustomDebugGame;
class FinishPersonController;
class GameConfig;
class LevelInPlay;
class LevelPlatforms;
class StickController;
struct LevelDebugSlot;

inline constexpr double kLevelBaseCoins = 100.0;

class ZaffleLevelInfo : public varno::LevelInfo {
public:
    static constexpr std::string_view FullName = "Content.ZaffleContent.Mono.Level.ZaffleLevelInfo";

    // ---- set in the level template ----
    engine::Ref<engine::Transform> m_spawnStickTransform;
    std::vector<TypePlatform> m_numberPlatforms;
    engine::CornerStyle m_controlTypeEnum = engine::CornerStyle::Sharp;
    std::shared_ptr<LevelPlatforms> m_levelPlatforms;
    engine::Ref<engine::Transform> m_startPositionCreatingPlatform;
    engine::Ref<engine::Spline> m_trackSpline;
    engine::Ref<engine::LinearCursor> m_trackCursor;
    engine::Ref<FinishPersonController> m_finishPersonController;
    // Covers the placed platforms once the road is built (the candy's trail mask).
    engine::Ref<DitchCamera> m_ditchCamera;

    void Inject(engine::DiContainer& container) override;
    void Initialize(std::shared_ptr<varno::LevelConfig> config) override;
    void DeInitialize() override;
    virtual void OnSessionArgsFill(varno::SessionArgs& session);

    bool IsWin() const { return m_isWin; }
    engine::Event<ZaffleLevelInfo&> EventPlatformPrefabsInited;
    // Raised with the outcome when the stick reaches the track's end (the camera rig and
    // other template bindings listen).
    engine::Event<bool> EventTrackFinished;

    // ---- state, for the probe, tools and tests ----
    StickController* Stick() const { return m_stickController.Get(); }
    const std::vector<engine::Vector3>& RoadPositions() const { return m_roadPositions; }
    const std::vector<engine::Ref<engine::GameObject>>& Platforms() const { return m_platforms; }
    const std::vector<SlotSpan>& Slots() const { return m_slots; }
    bool IsRoadBuilt() const { return m_roadBuilt; }
    bool IsRunActive() const { return m_runActive; }
    bool IsWaitingForTap() const { return m_tapSubscription.IsActive(); }
    int CountPoint() const { return m_countPoint; }
    const ITrackProbe& Probe() const { return m_probe; }

    // The platform placement rule, exposed for the road's edge cases: the first platform
    // at the start anchor, every later one abutting the previous along z.
    engine::Vector3 GetPlatformPosition(engine::Transform& platform, float length);
    void OnPointReached(engine::LinearCursor& sender, int index);
    void ApplyLevelResult(bool isWin);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void DoInitialize();
    void CreateRoad();
    void LoadPlatformPrefabs();
    void PlacePlatforms();
    void SpawnPlayerStick();
    void OnItemEquiped(const std::shared_ptr<varno::IItem>& item);
    void OnStateEntered(varno::BaseGameState& state);
    void OnSubLevelStart();
    void TapToStart();
    void GenerateTrackSpline();
    void Unsubscribe();

    // services
    engine::DiContainer* m_container = nullptr;
    varno::RewardsResourcesManager* m_rewards = nullptr;
    varno::User* m_user = nullptr;
    varno::StateManagerProxy* m_stateManager = nullptr;
    engine::SignalBus* m_signalBus = nullptr;
    varno::GameDataModel* m_gameData = nullptr;
    GameConfig* m_gameConfig = nullptr;
    varno::UIManager* m_uiManager = nullptr;
    LevelInPlay* m_levelInPlay = nullptr;  // only bots and tools read it
    LevelDebugSlot* m_debugSlot = nullptr;

    // run-time state
    engine::Ref<engine::Transform> m_lastPlatform;
    float m_lastLengthPlatform = 0.0f;
    std::vector<engine::Vector3> m_roadPositions;
    int m_countPoint = 0;
    // The profile's level index and sublevel when this object was last initialised: the
    // sublevel it plays.
    std::pair<int, int> m_shownFor{-1, -1};
    bool m_isWin = false;
    engine::Ref<StickController> m_stickController;
    std::vector<std::shared_ptr<engine::ObjectTemplate>> m_loadedTemplates;
    std::size_t m_loadedCount = 0;
    std::vector<engine::Ref<engine::GameObject>> m_platforms;
    std::vector<SlotSpan> m_slots;
    bool m_roadBuilt = false;
    bool m_startOnRoadBuilt = false;  // tapped to start before the platforms were placed
    bool m_runActive = false;
    bool m_pendingInitialize = false;
    int m_generation = 0;  // counts initialisations, so loads of an earlier one are dropped
    LevelTrackProbe m_probe{*this};

    // subscriptions; the scoped ones are safe to release after their source is gone
    std::uint64_t m_stateEnterToken = 0;
    engine::Subscription m_sessionSubscription;
    engine::Subscription m_equipSubscription;
    engine::Subscription m_tapSubscription;
    engine::EventToken m_pointToken = engine::kNoEventToken;
};

}  // namespace zaffle
