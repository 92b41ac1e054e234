/*
 * Builds the object tree of one playable sublevel and connects its parts. BuildSublevel copies the
 * content values into the level component, then adds the track, the finish, the scenery, the light
 * and the cameras, but it places no platforms itself. The scenery and the follow camera wait for
 * EventPlatformPrefabsInited, and the camera turns to the finish on EventTrackFinished. The
 * callbacks hold Refs and check them, so an event that comes after a part is gone does nothing to
 * that part.
 */
#include "game/track/SublevelTemplate.h"

#include "engine/assets/Resources.h"
#include "engine/debug/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/spline/LinearCursor.h"
#include "engine/spline/Spline.h"
#include "game/finish/CameraStates.h"
#include "game/finish/FinishArea.h"
#include "game/finish/FinishPersonController.h"
#include "game/finish/FinishTemplates.h"
#include "game/render/AddUICameraToStack.h"
#include "game/render/DitchCamera.h"
#include "game/render/DitchCameraObject.h"
#include "game/scenery/Scenery.h"
#include "game/stick/GameplayPhysics.h"
#include "game/stick/TemplateValues.h"
#include "game/track/LevelPlatforms.h"
#include "game/track/ZaffleLevelInfo.h"

#include <string>

namespace zaffle {

namespace {

using engine::Json;

engine::GameObject* BuildSublevel(const engine::ObjectTemplate& t, engine::Transform* parent) {
    const Json& v = t.values;
    auto* root = engine::GameObject::Create(t.name, parent);
    auto& level = root->AddComponent<ZaffleLevelInfo>();

    for (const auto& slot : v.value("m_numberPlatforms", Json::array())) {
        // An unreadable kind is kept as an out-of-range value: the road reports it at its slot.
        level.m_numberPlatforms.push_back(ReadTypePlatform(slot).value_or(static_cast<TypePlatform>(-1)));
    }
    engine::CornerStyle corner = engine::CornerStyle::Sharp;
    // An unknown style is logged and the build goes on.
    if (!engine::TryParseCornerStyle(t.ValueOr<std::string>("m_controlTypeEnum", "Sharp"), corner))
        engine::Log::Error("Sublevel '{}': m_controlTypeEnum is neither Sharp nor Smooth", t.name);
    level.m_controlTypeEnum = corner;
    // The value is a resource name; sublevels that leave it out share the default lists.
    level.m_levelPlatforms = engine::Resources::Load<LevelPlatforms>(
        t.ValueOr<std::string>("m_levelPlatforms", std::string(LevelPlatforms::ResourceName)));

    auto* track = engine::GameObject::Create("Track", &root->transform());
    auto& spline = track->AddComponent<engine::Spline>();
    auto* anchor = engine::GameObject::Create("StickAnchor", &root->transform());
    auto& cursor = track->AddComponent<engine::LinearCursor>(ReadFloat(v, "m_speed", 6.0f));
    // One anchor serves three parts: the cursor moves it, the level spawns the stick at it and the
    // camera rig follows it.
    cursor.SetTarget(&anchor->transform());
    level.m_trackSpline = &spline;
    level.m_trackCursor = &cursor;
    level.m_spawnStickTransform = &anchor->transform();

    auto* start = engine::GameObject::Create("PlatformsStart", &root->transform());
    start->transform().SetLocalPosition(ReadVector3(v, "m_startPositionCreatingPlatform", {0.0f, 0.0f, 8.0f}));
    level.m_startPositionCreatingPlatform = &start->transform();

    auto* finishObject = engine::GameObject::Create("Finish", &root->transform());
    auto* personAnchor = engine::GameObject::Create("PersonAnchor", &finishObject->transform());
    auto& finish = finishObject->AddComponent<FinishPersonController>();
    finish.m_personAnchor = &personAnchor->transform();
    // Set before the finish area is built, since BuildFinishArea and the scenery's depth both use
    // it.
    finish.m_personPositionOffset = ReadFloat(v, "m_personPositionOffset", 2.0f);
    finish.m_celebration = &BuildFinishArea(finishObject->transform(), finish.m_personPositionOffset);
    for (const auto& person : v.value("m_personAssetReferences", Json::array()))
        finish.m_personAssetReferences.push_back(engine::AssetReference::FromJson(person));
    level.m_finishPersonController = &finish;

    // The world around the track, placed once the road is built and its length known.
    auto* sceneryObject = engine::GameObject::Create("Scenery", &root->transform());
    engine::Ref<Scenery> scenery(&sceneryObject->AddComponent<Scenery>());
    // With the default offset of 2 the scenery goes 12 beyond the last platform.
    const float finishDepth = finish.m_personPositionOffset + 10.0f;
    // finishDepth is captured by value, as the callback runs after BuildSublevel's locals are
    // gone.
    level.EventPlatformPrefabsInited.Subscribe([scenery, finishDepth](ZaffleLevelInfo& built) {
        Scenery* s = scenery.Get();
        if (!s) return;
        const auto& slots = built.Slots();
        // With platforms from z 2 to 32 and the default offset, the scenery runs from -4 to 44.
        // Without slots both ends are measured from the level's own z.
        const float start = slots.empty() ? built.transform().position().z : slots.front().zStart;
        const float end = slots.empty() ? start : slots.back().zEnd;
        s->Build(start - 6.0f, end + finishDepth, built.name() + "/" + std::to_string(slots.size()));
    });

    auto* sun = engine::GameObject::Create("Sun", &root->transform());
    sun->transform().SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<engine::Light>();

    // The camera rig's event bindings: follow the stick once the road is there, frame the
    // finish when the track ends.
    CameraRig rig = CreateCameraRig(&root->transform());
    rig.follower->m_target = &anchor->transform();
    engine::Ref<CameraStatesManager> states(rig.states);
    engine::Ref<StickFollowCamera> follower(rig.follower);
    level.EventPlatformPrefabsInited.Subscribe([states, follower](ZaffleLevelInfo& built) {
        if (auto* s = states.Get()) {
            s->Init(&built);
            s->SetAnimatorTrigger(kCameraFollowTrigger);
        }
        if (auto* f = follower.Get()) f->Snap();
    });
    // The bool is ignored, so the camera goes to the finish view whatever its value.
    level.EventTrackFinished.Subscribe([states](bool) {
        if (auto* s = states.Get()) s->SetAnimatorTrigger(kCameraFinishTrigger);
    });

    // Under the track, the ditch camera records where the candy has dipped into the
    // fillings; the UI camera is drawn over the level's main camera while the level lives.
    level.m_ditchCamera = &CreateDitchCamera(&root->transform(), 1u << kCottonLayer);
    engine::GameObject& mainCameraObject = rig.follower->gameObject();
    // The main camera is looked up on the follower's own object; without one, no UI camera is
    // added.
    if (auto* mainCamera = mainCameraObject.GetComponent<engine::Camera>())
        mainCameraObject.AddComponent<AddUICameraToStack>().m_cameraWithStack = mainCamera;
    return root;
}

}  // namespace

void RegisterSublevelTemplate(engine::TemplateRegistry& templates) {
    // A second call finds the template and leaves the first registration in place.
    if (templates.Find(kSublevelTemplate)) return;
    engine::ObjectTemplate t;
    t.name = std::string(kSublevelTemplate);
    t.build = BuildSublevel;
    templates.Register(std::move(t));
}

}  // namespace zaffle
