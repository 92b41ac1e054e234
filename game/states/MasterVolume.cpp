/*
 * Reaches the one volume shared across the engine from a component, through its game object and
 * scene manager, and limits what is stored.
 */
#include "game/states/MasterVolume.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"

#include <algorithm>

namespace zaffle {

MasterVolume& MasterVolume::Of(const varno::engine::Component& component) {
    return component.gameObject().manager().engine().Get<MasterVolume>();
}

void MasterVolume::SetVolume(float volume) { m_volume = std::clamp(volume, 0.0f, 1.0f); }

}  // namespace zaffle
