/*
 * Chooses the key at each call, returning a reference into the struct.
 */
#include "ads/core/CrossPlatformKey.h"

#include "engine/platform/Application.h"

namespace varno {

const std::string& CrossPlatformKey::GetKey() const {
    return engine::Application::IsAndroid() ? m_androidKey : m_iosKey;
}

}  // namespace varno
