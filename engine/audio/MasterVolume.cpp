#include "engine/audio/MasterVolume.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cmath>

namespace varno::engine {

MasterVolume& MasterVolume::Of(const Component& component) {
    return component.gameObject().manager().engine().Get<MasterVolume>();
}

void MasterVolume::SetVolume(float volume) {
    // NaN would poison every voice's volume; it reads as silence.
    const float clamped = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (clamped == m_volume) return;
    m_volume = clamped;
    Changed.Invoke(m_volume);
}

}  // namespace varno::engine
