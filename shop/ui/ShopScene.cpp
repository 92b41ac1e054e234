/*
 * Registers a loader for the shop scene that creates two objects, one carrying ShopModule and the
 * other its interface part, ShopModuleUi, in that order.
 */
#include "shop/ui/ShopScene.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <string>

namespace varno {

void RegisterShopScene(engine::SceneManager& scenes) {
    scenes.RegisterScene(std::string(kShopSceneName), [](engine::Scene&) {
        engine::GameObject::Create(std::string(ShopModule::ModuleName))->AddComponent<ShopModule>();
        engine::GameObject::Create("ShopModuleUi")->AddComponent<ShopModuleUi>();
    });
}

}  // namespace varno
