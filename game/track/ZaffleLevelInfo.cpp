/*
 * Runs one sublevel from set-up to result, mostly through callbacks. DoInitialize resets the
 * run-time state, subscribes, and starts loading the platforms and the stick. The platform loads
 * meet in PlacePlatforms, which fills m_roadPositions, and a state entry or a tap turns those
 * positions into the spline. The cursor's PointReached event then leads through OnPointReached and
 * a hand-over tween to ApplyLevelResult. Platforms and stick arrive in no fixed order, so the
 * paths check what is already there; m_generation ties a load to the initialisation that asked for
 * it. Inject has to come before Initialize.
 */
#include "game/track/ZaffleLevelInfo.h"

#include "core/addressables/AssetReferenceExtension.h"
#include "core/modules/model/GameDataModel.h"
#include "core/modules/model/User.h"
#include "core/modules/rewards/RewardsResourcesManager.h"
#include "core/ui/UIManager.h"
#include "core/utils/ListExtension.h"
#include "engine/assets/TemplateInjection.h"
#include "engine/debug/Log.h"
#include "engine/di/SignalBus.h"
#include "engine/input/Input.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/debug/LevelDebugRegistration.h"
#include "game/finish/FinishPersonController.h"
#include "game/render/DitchCamera.h"
#include "game/stick/ShopItems.h"
#include "game/stick/StickController.h"
#include "game/stick/StickShopItemConfig.h"
#include "game/track/GameConfig.h"
#include "game/track/LevelDebugSlot.h"
#include "game/track/LevelInPlay.h"
#include "game/track/LevelPlatforms.h"
#include "game/track/SizePlatform.h"
#include "game/transact/TransactCurtain.h"
#include "gamecore/main/SessionArgs.h"
#include "gamecore/result/ResultWidgetData.h"
#include "gamecore/states/StateManagerProxy.h"
#include "gamecore/states/SubLevelStartState.h"

#include <fmt/format.h>

#include <deque>
#include <map>
#include <stdexcept>
#include <utility>

namespace zaffle {

// ---- probe -------------------------------------------------------------------------------

const SlotSpan* ITrackProbe::SlotAt(float z) const {
    // The span is half-open: where one platform ends at 5 and the next begins at 5, z = 5 belongs
    // to the later one, and a slot of zero length matches nothing. The returned pointer looks into
    // the level's own vector, so it holds only until the slots are cleared or added to.
    for (const SlotSpan& slot : Slots())
        if (slot.zStart <= z && z < slot.zEnd) return &slot;
    return nullptr;
}
const std::vector<SlotSpan>& LevelTrackProbe::Slots() const { return m_level->Slots(); }
float LevelTrackProbe::StickZ() const {
    // Until the stick has loaded, its spawn anchor stands in for it, so readers get the place
    // where it will appear.
    if (const StickController* stick = m_level->Stick()) return stick->transform().position().z;
    const engine::Transform* anchor = m_level->m_spawnStickTransform.Get();
    return anchor ? anchor->position().z : 0.0f;
}
bool LevelTrackProbe::IsRunActive() const { return m_level->IsRunActive(); }
bool LevelTrackProbe::IsRoadBuilt() const { return m_level->IsRoadBuilt(); }

// ---- set-up ------------------------------------------------------------------------------

void ZaffleLevelInfo::Inject(engine::DiContainer& container) {
    m_container = &container;
    m_rewards = &container.Resolve<varno::RewardsResourcesManager>();
    m_user = &container.Resolve<varno::User>();
    m_stateManager = &container.Resolve<varno::StateManagerProxy>();
    m_signalBus = &container.Resolve<engine::SignalBus>();
    m_gameData = &container.Resolve<varno::GameDataModel>();
    m_gameConfig = &container.Resolve<GameConfig>();
    m_uiManager = &container.Resolve<varno::UIManager>();
    m_levelInPlay = &container.Resolve<LevelInPlay>();
    m_debugSlot = &container.Resolve<LevelDebugSlot>();
}

void ZaffleLevelInfo::Initialize(std::shared_ptr<varno::LevelConfig> config) {
    BaseLevelConfig = std::move(config);
    // The set-up needs the level in the scene: an inactive level waits until it is enabled.
    if (!gameObject().activeInHierarchy()) {
        // The config is already kept in BaseLevelConfig, which is where the postponed DoInitialize
        // takes it from.
        m_pendingInitialize = true;
        return;
    }
    DoInitialize();
}

void ZaffleLevelInfo::OnEnable() {
    if (!m_pendingInitialize) return;
    // Cleared before the set-up, so switching the object off and on later does not rebuild a level
    // in play.
    m_pendingInitialize = false;
    DoInitialize();
}

void ZaffleLevelInfo::DoInitialize() {
    LevelInfo::Initialize(BaseLevelConfig);
    // A second Initialize without DeInitialize would otherwise subscribe the handlers twice.
    // Raising the generation makes loads still under way from the earlier set-up drop their
    // results instead of writing into the vectors reset below.
    Unsubscribe();
    ++m_generation;
    if (m_gameConfig->DebugConsoleEnabled() || IsDebugConsoleRequested()) {
        // Every initialisation adds its own DebugGame (it leaves with this level object); the
        // game's level options are made once per console and shared by the levels.
        RegisterLevelDebugOptions(*m_container, LifetimeToken(), m_debugSlot->customDebugGame);
    }
    // Taken before the state subscription, because OnStateEntered compares the profile against
    // this pair.
    m_shownFor = {m_user->Data().CurrentLevelIndex.Value(), m_user->Data().CurrentSubLevel.Value()};
    m_roadPositions.clear();
    m_platforms.clear();
    m_slots.clear();
    m_lastPlatform.Reset();
    m_lastLengthPlatform = 0.0f;
    m_countPoint = 0;
    m_roadBuilt = false;
    m_startOnRoadBuilt = false;
    m_runActive = false;

    m_stateEnterToken =
        m_stateManager->StateEnterSubscribers.Subscribe([this](varno::BaseGameState& state) { OnStateEntered(state); });
    if (m_signalBus->IsDeclared<varno::SessionArgsSignal>())
        m_sessionSubscription = m_signalBus->SubscribeScoped<varno::SessionArgsSignal>(
            [this](const varno::SessionArgsSignal& signal) { OnSessionArgsFill(signal.Session); });
    m_equipSubscription =
        m_user->EventItemEquiped.SubscribeScoped([this](std::shared_ptr<varno::IItem> item) { OnItemEquiped(item); });

    // Needs the cleared vectors above: it adds the start point as the first road position and then
    // requests the platforms.
    CreateRoad();
    SpawnPlayerStick();
    m_gameData->SetZaffleLevelInfo(this);
    SetTransactPanelOpen(*m_uiManager, true);

    // A level shown after the sublevel-start state was entered (its resource was still
    // loading then) starts as if it had been entered now.
    if (dynamic_cast<varno::SubLevelStartState*>(m_stateManager->CurrentState())) OnSubLevelStart();
}

void ZaffleLevelInfo::DeInitialize() {
    Unsubscribe();
    ++m_generation;
    m_pendingInitialize = false;
    m_runActive = false;
    // The next level may have registered itself already; only an entry that still names this
    // object is cleared.
    if (m_gameData && m_gameData->ZaffleLevelInfo() == this) m_gameData->SetZaffleLevelInfo(nullptr);
    if (m_levelInPlay) m_levelInPlay->Leave(*this);
    LevelInfo::DeInitialize();
}

void ZaffleLevelInfo::OnDestroy() {
    Unsubscribe();
    if (m_gameData && m_gameData->ZaffleLevelInfo() == this) m_gameData->SetZaffleLevelInfo(nullptr);
}

// Can be called repeatedly and before Inject: each token is reset after use, and disposed
// subscriptions are simply empty. m_pointToken has to return to kNoEventToken even when the cursor
// is gone, since GenerateTrackSpline subscribes only in that state.
void ZaffleLevelInfo::Unsubscribe() {
    if (m_stateManager && m_stateEnterToken) m_stateManager->StateEnterSubscribers.Unsubscribe(m_stateEnterToken);
    m_stateEnterToken = 0;
    m_sessionSubscription.Dispose();
    m_equipSubscription.Dispose();
    m_tapSubscription.Dispose();
    if (m_pointToken != engine::kNoEventToken)
        if (auto* cursor = m_trackCursor.Get()) cursor->PointReached.Unsubscribe(m_pointToken);
    m_pointToken = engine::kNoEventToken;
}

// ---- road --------------------------------------------------------------------------------

void ZaffleLevelInfo::CreateRoad() {
    const engine::Transform& splineObject = m_trackSpline ? m_trackSpline->transform() : transform();
    // The start point comes first, so after placement m_roadPositions holds one entry more than
    // there are placed platforms. OnSubLevelStart and OnPointReached both count on this.
    m_roadPositions.push_back(splineObject.position());
    LoadPlatformPrefabs();
}

// Requests one template per slot, drawing from a shuffled queue per kind that is refilled when it
// runs out. With templates A, B and C and four Positive slots, the first three slots get A, B and
// C in some order; the fourth comes from a fresh shuffle and may equal the third.
void ZaffleLevelInfo::LoadPlatformPrefabs() {
    const std::size_t slots = m_numberPlatforms.size();
    // Sized up front so that each load can write to its own slot index, in whatever order the
    // loads finish.
    m_loadedTemplates.assign(slots, nullptr);
    m_loadedCount = 0;
    if (!m_levelPlatforms) {
        if (slots > 0) engine::Log::Error("Level '{}' has platform slots but no LevelPlatforms", name());
        return;
    }
    std::map<TypePlatform, std::deque<engine::AssetReference>> queues;
    engine::Ref<ZaffleLevelInfo> self(this);
    const int generation = m_generation;
    for (std::size_t i = 0; i < slots; ++i) {
        const TypePlatform kind = m_numberPlatforms[i];
        // Kinds read from content are kept unchecked, so a number such as 7 gets this far and is
        // stopped before it is used to look up templates.
        if (!IsDefined(kind))
            throw std::out_of_range(fmt::format("Level '{}': slot {} has the platform kind {}, none of Positive, "
                                                "Negative, Empty",
                                                name(), i, static_cast<std::int32_t>(kind)));
        auto& queue = queues[kind];
        if (queue.empty()) {
            const auto& all = m_levelPlatforms->ForKind(kind);
            if (all.empty())
                throw std::out_of_range(
                    fmt::format("Level '{}': slot {} is {} but LevelPlatforms has no {} platform", name(), i,
                                ToString(kind), ToString(kind)));
            for (auto& reference : varno::ListExtension::Shuffle(all)) queue.push_back(reference);
        }
        engine::AssetReference reference = queue.front();
        queue.pop_front();
        varno::AssetReferenceExtension::LoadAssetReferenceAsync(
            reference, [self, generation, i](std::shared_ptr<engine::ObjectTemplate> loaded) {
                ZaffleLevelInfo* level = self.Get();
                // The load may end after this object was destroyed or initialised again; the Ref
                // and the generation captured at the request tell both cases apart from a current
                // one.
                if (!level || level->IsDestroying() || level->m_generation != generation) return;
                if (!loaded) engine::Log::Error("Level '{}': the platform of slot {} could not be loaded", level->name(), i);
                level->m_loadedTemplates[i] = std::move(loaded);
                // A failed load counts too, otherwise one missing asset would hold up the whole
                // road. Comparing with the full slot count, not with the loads requested so far,
                // keeps placement from starting early.
                if (++level->m_loadedCount == level->m_numberPlatforms.size()) level->PlacePlatforms();
            });
    }
}

// Runs once all loads have reported, and walks the templates in slot order, since each platform's
// position depends on the one before it.
void ZaffleLevelInfo::PlacePlatforms() {
    std::vector<engine::GameObject*> placed;
    for (std::size_t i = 0; i < m_loadedTemplates.size(); ++i) {
        const auto& platformTemplate = m_loadedTemplates[i];
        // A slot without a template leaves no gap: the next platform abuts the last one placed.
        // m_slots can therefore be shorter than m_numberPlatforms, and its indices need not match.
        if (!platformTemplate) continue;
        engine::GameObject* platform = m_container ? engine::InstantiateTemplate(*m_container, *platformTemplate, &transform())
                                                   : engine::Instantiate(*platformTemplate, &transform());
        if (!platform) continue;
        const SizePlatform* size = platform->GetComponent<SizePlatform>();
        const float length = size ? size->LengthPlatform() : 0.0f;
        // The instance has to exist first, because its length is read from its own SizePlatform
        // component; without one the length is 0 and the platform takes up no room on the track.
        platform->transform().SetPosition(GetPlatformPosition(platform->transform(), length));
        const engine::Vector3 at = platform->transform().position();
        m_roadPositions.push_back(at);
        m_platforms.emplace_back(platform);
        // The position is the platform's centre, so the span reaches half a length each way:
        // length 10 at z = 20 gives 15 to 25.
        m_slots.push_back({m_numberPlatforms[i], at.z - length * 0.5f, at.z + length * 0.5f});
        placed.push_back(platform);
    }
    m_loadedTemplates.clear();
    if (m_ditchCamera) {
        m_ditchCamera->AddTargets(placed);
        m_ditchCamera->CalculateCameraParameters();
    }
    // The far edge of the last platform: centre 20 and length 10 put the finish at 25. With
    // nothing placed the length is still 0 and the edge is the start point.
    const engine::Vector3 edge = m_roadPositions.back() + engine::Vector3(0.0f, 0.0f, 1.0f) * (m_lastLengthPlatform * 0.5f);
    if (auto* finish = m_finishPersonController.Get()) finish->CalculateAndSetPosition(edge);
    // Set before the listeners and TapToStart run. TapToStart would otherwise take the road for
    // unbuilt and only note the tap again.
    m_roadBuilt = true;
    m_levelInPlay->Enter(*this);
    EventPlatformPrefabsInited.Invoke(*this);
    // Reading the flag also clears it, so a remembered tap starts one run.
    if (std::exchange(m_startOnRoadBuilt, false)) TapToStart();
}

// Keeps state between calls: each call records its platform as the last one, so call it once per
// platform, in track order, and move the platform before the next call. The start anchor marks the
// first platform's centre, not its near edge. With the start at z = 0 and lengths 10, 6 and 4, the
// centres fall at 0, 0 + 5 + 3 = 8 and 8 + 3 + 2 = 13. x and y stay those of the start.
engine::Vector3 ZaffleLevelInfo::GetPlatformPosition(engine::Transform& platform, float length) {
    const engine::Vector3 start =
        m_startPositionCreatingPlatform ? m_startPositionCreatingPlatform->position() : transform().position();
    engine::Vector3 position = start;
    if (const engine::Transform* last = m_lastPlatform.Get())
        position.z = last->localPosition().z + m_lastLengthPlatform * 0.5f + length * 0.5f;
    m_lastPlatform = &platform;
    m_lastLengthPlatform = length;
    return position;
}

// ---- stick -------------------------------------------------------------------------------

void ZaffleLevelInfo::SpawnPlayerStick() {
    // The equipped stick decides, and the configured default steps in when nothing is equipped or
    // the item has no id.
    std::string stickId;
    if (auto equipped = m_user->GetEquippedItem<StickItem>(); equipped && equipped->Id()) stickId = *equipped->Id();
    if (stickId.empty()) stickId = m_gameConfig->DefaultStickId();
    auto config = m_rewards->GetGiftConfig<StickShopItemConfig>(stickId);
    if (!config) {
        engine::Log::Error("Level '{}': no stick configuration named '{}'", name(), stickId);
        return;
    }
    // A configuration without a prefab is accepted quietly: the level goes on with no stick.
    if (config->PrefabReference.AssetGUID().empty()) return;
    engine::Log::Info("Level '{}' spawns stick '{}'", name(), stickId);
    engine::AssetReference reference = config->PrefabReference;
    engine::Ref<ZaffleLevelInfo> self(this);
    const int generation = m_generation;
    varno::AssetReferenceExtension::LoadAssetReferenceAsync(
        reference, [self, generation](std::shared_ptr<engine::ObjectTemplate> loaded) {
            ZaffleLevelInfo* level = self.Get();
            if (!level || level->IsDestroying() || level->m_generation != generation || !loaded) return;
            if (level->m_stickController) return;  // a re-spawn already made one
            engine::Transform* anchor = level->m_spawnStickTransform ? level->m_spawnStickTransform.Get() : &level->transform();
            engine::GameObject* made = level->m_container ? engine::InstantiateTemplate(*level->m_container, *loaded, anchor)
                                                          : engine::Instantiate(*loaded, anchor);
            if (!made) return;
            auto* stick = made->GetComponent<StickController>();
            if (!stick) {
                engine::Log::Error("Stick template '{}' has no StickController", loaded->name);
                // Without its controller the instance could not be found or removed through
                // m_stickController, so it is not left under the anchor.
                engine::Destroy(made);
                return;
            }
            level->m_stickController = stick;
            // Puts the stick exactly on its anchor, whatever offset the template carries.
            made->transform().SetLocalPosition(engine::Vector3(0.0f));
            if (auto* finish = level->m_finishPersonController.Get()) finish->SetWatched(&made->transform());
            if (CottonController* cotton = stick->GetCottonController())
                cotton->Init(level->m_startPositionCreatingPlatform.Get());
            // The run may have started while the stick was loading.
            if (level->m_runActive) stick->OnStartGame();
        });
}

// Swaps the stick for the one now equipped; the item passed in is not needed, as SpawnPlayerStick
// asks the user again. During a run the new stick is started by its own load callback, which sees
// m_runActive.
void ZaffleLevelInfo::OnItemEquiped(const std::shared_ptr<varno::IItem>&) {
    StickController* stick = m_stickController.Get();
    if (!stick) return;
    stick->OnEndGame();
    engine::Destroy(&stick->gameObject());
    // Emptied at once, so the new load's callback does not take the old stick for one already
    // made.
    m_stickController.Reset();
    SpawnPlayerStick();
}

// ---- run ---------------------------------------------------------------------------------

void ZaffleLevelInfo::OnStateEntered(varno::BaseGameState& state) {
    if (!dynamic_cast<varno::SubLevelStartState*>(&state)) return;
    // Only a start of the sublevel this object was shown for (again, on a retry) is its own:
    // the next sublevel's state is entered while this one is still shown, before the loader
    // swaps the objects, and starting a run here then would leave the new one waiting.
    const std::pair<int, int> starting{m_user->Data().CurrentLevelIndex.Value(), m_user->Data().CurrentSubLevel.Value()};
    // For example, an object shown for level 3, sublevel 0 ignores the state entered when the
    // profile already says sublevel 1.
    if (starting == m_shownFor) OnSubLevelStart();
}

void ZaffleLevelInfo::OnSubLevelStart() {
    auto& input = engine::Input::Current();
    // Two positions mean the start point and at least one platform, enough for a track to travel
    // along. With fewer, the start is left to a touch.
    if (m_roadPositions.size() >= 2) {
        GenerateTrackSpline();
        // A stick still loading is not missed: GenerateTrackSpline has set m_runActive, and the
        // load callback starts the stick from that.
        if (StickController* stick = m_stickController.Get()) stick->OnStartGame();
        m_tapSubscription.Dispose();
        return;
    }
    if (!m_tapSubscription.IsActive())
        m_tapSubscription = input.FingerDown.SubscribeScoped([this](engine::Vector2) { TapToStart(); });
}

void ZaffleLevelInfo::TapToStart() {
    // Released first so that further touches do not start the run again. This also serves the call
    // from PlacePlatforms, by which time a repeated sublevel start may have armed the tap once
    // more.
    m_tapSubscription.Dispose();
    // A tap in the frames before the platforms are placed starts the run once they are: a
    // track of the start point alone would leave the stick standing for ever.
    if (!m_roadBuilt) {
        m_startOnRoadBuilt = true;
        return;
    }
    GenerateTrackSpline();
    if (StickController* stick = m_stickController.Get()) stick->OnStartGame();
}

void ZaffleLevelInfo::GenerateTrackSpline() {
    engine::Spline* spline = m_trackSpline.Get();
    if (!spline) {
        engine::Log::Error("Level '{}' has no track spline", name());
        return;
    }
    // m_roadPositions outlives the run, so a retry rebuilds the same track from it after
    // OnPointReached has cleared the spline.
    spline->Clear();
    spline->Reserve(static_cast<int>(m_roadPositions.size()));
    for (const engine::Vector3& position : m_roadPositions) spline->AddPoint(position, m_controlTypeEnum);
    // A restart before the track's end still holds its subscription; a second one would handle
    // each point twice.
    if (auto* cursor = m_trackCursor.Get(); cursor && m_pointToken == engine::kNoEventToken)
        m_pointToken = cursor->PointReached.Subscribe([this](engine::LinearCursor& sender, int index) {
            OnPointReached(sender, index);
        });
    m_countPoint = 0;
    m_runActive = true;
}

void ZaffleLevelInfo::OnPointReached(engine::LinearCursor& sender, int index) {
    // The index counts from 0 and the start point is included. Four platforms make five positions,
    // so index 3 gives 4 and returns, while index 4 gives 5 and ends the run.
    m_countPoint = index + 1;
    if (m_countPoint < static_cast<int>(m_roadPositions.size())) return;
    // Dropped before anything else happens at the finish, so the ending is handled once and the
    // next GenerateTrackSpline can subscribe afresh.
    sender.PointReached.Unsubscribe(m_pointToken);
    m_pointToken = engine::kNoEventToken;
    if (auto* spline = m_trackSpline.Get()) spline->Clear();
    m_runActive = false;

    StickController* stick = m_stickController.Get();
    CottonController* cotton = stick ? stick->GetCottonController() : nullptr;
    // Without a stick or its cotton controller there is nothing to judge, and the run counts as
    // lost.
    const bool isWin = cotton ? cotton->CheckLevelComplete() : false;
    m_signalBus->TryFireId(kLevelTrackFinishedSignal, isWin);
    EventTrackFinished.Invoke(isWin);

    FinishPersonController* finish = m_finishPersonController.Get();
    if (finish) finish->PlayWaitingForStickAnimation();
    PersonController* person = finish ? finish->CurrentPersonController() : nullptr;
    engine::Transform* hand = person ? person->StickAnchor() : nullptr;
    auto& tweens = engine::Engine::Current().Get<engine::Tweens>();
    engine::Ref<ZaffleLevelInfo> self(this);
    // Holds a Ref rather than this, because the level may be gone when the second is over; the
    // result is then dropped.
    auto applyLater = [self, isWin] {
        engine::Engine::Current().Get<engine::Tweens>().DelayedCall(1.0f, [self, isWin] {
            if (ZaffleLevelInfo* level = self.Get()) level->ApplyLevelResult(isWin);
        });
    };
    if (!stick || !hand) {
        engine::Log::Error("Level '{}': no {} at the finish; the result follows without the hand-over", name(),
                           stick ? "person to take the stick" : "stick");
        // This second replaces the hand-over tween, and applyLater adds its own, so the result
        // comes about 2 seconds after the finish on either path.
        tweens.DelayedCall(1.0f, applyLater);
        return;
    }
    stick->transform().SetParent(hand, true);
    stick->PlayFinishAnimation();
    // Turning and moving take the same second, so the move's completion alone can mark the end of
    // the hand-over. Local zero and identity mean the hand's own place and orientation.
    engine::DOLocalRotateQuaternion(stick->transform(), engine::IdentityRotation(), 1.0f);
    engine::DOLocalMove(stick->transform(), engine::Vector3(0.0f), 1.0f).OnComplete([self, applyLater, isWin] {
        ZaffleLevelInfo* level = self.Get();
        if (!level) return;
        if (auto* f = level->m_finishPersonController.Get()) {
            f->PlayWithStickAnimation();
            f->Celebrate(isWin);
        }
        applyLater();
    });
}

void ZaffleLevelInfo::ApplyLevelResult(bool isWin) {
    // Stored before reporting, since OnSessionArgsFill copies it and the session may be filled
    // while the state manager handles the result.
    m_isWin = isWin;
    StickController* stick = m_stickController.Get();
    if (stick) stick->OnEndGame();
    if (isWin) m_stateManager->OnLevelComplete();
    else m_stateManager->OnLevelFail();
    // Looked up again instead of reusing the pointer: the state change may have removed or
    // replaced the stick, and the Ref then gives null or the new one.
    if ((stick = m_stickController.Get())) stick->OnEndGame();
}

void ZaffleLevelInfo::OnSessionArgsFill(varno::SessionArgs& session) {
    session.IsWin = m_isWin;
    session.GetOrCreateWidgetArgs<varno::ResultTitleWidgetData>()->IsWin = m_isWin;
    // The base amount is the same for a win and a loss.
    session.GetOrCreateWidgetArgs<varno::MoneyProfitData>()->SoftMoneyProfit = kLevelBaseCoins;
}

}  // namespace zaffle
