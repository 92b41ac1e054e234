/*
 * Makes the gameplay's types known to the engine in one pass: skin items and asset types first,
 * then scene templates, then materials and physics. Asset types are filed under the name that
 * content gives in "$type", and templates go into the registry passed in. The material library and
 * the physics world come from the current engine, which must therefore exist before the call.
 */
#include "game/track/GameplayRegistration.h"

#include "core/modules/rewards/RewardsAssetTypes.h"
#include "engine/assets/ConfigAssetFactory.h"
#include "engine/assets/ContentPaths.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/runtime/Engine.h"
#include "game/finish/FinishTemplates.h"
#include "game/stick/GameplayPhysics.h"
#include "game/stick/ShopItems.h"
#include "game/stick/StickShopItemConfig.h"
#include "game/stick/StickTemplates.h"
#include "game/track/GameConfig.h"
#include "game/track/LevelPlatforms.h"
#include "game/track/PlatformTemplate.h"
#include "game/track/SublevelTemplate.h"

namespace zaffle {

void RegisterGameplay(engine::TemplateRegistry& templates) {
    RegisterSkinItemTypes();
    varno::RegisterRewardsAssetTypes();
    auto& factory = engine::ConfigAssetFactory::Global();
    factory.Register<StickShopItemConfig>(StickShopItemConfig::AssetTypeName);
    factory.Register<FillingShopItemConfig>(FillingShopItemConfig::AssetTypeName);
    factory.Register<PieceFillingShopItemConfig>(PieceFillingShopItemConfig::AssetTypeName);
    factory.Register<LevelPlatforms>(LevelPlatforms::AssetTypeName);
    factory.Register<GameConfig>(GameConfig::AssetTypeName);

    RegisterSublevelTemplate(templates);
    RegisterPlatformTemplates(templates);
    RegisterStickTemplates(templates);
    RegisterFinishTemplates(templates);

    auto& engine = engine::Engine::Current();
    auto& materials = engine.Get<engine::MaterialLibrary>();
    // CandyStrawberry stands for the whole directory: once it is in the library, nothing is loaded
    // again, even if other materials are absent.
    if (!materials.Contains("CandyStrawberry")) materials.LoadDirectory(engine::ContentPath("materials"));
    ConfigureGameplayPhysics(engine.Get<engine::PhysicsWorld>());
}

}  // namespace zaffle
