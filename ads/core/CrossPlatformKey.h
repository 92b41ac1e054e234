#pragma once
// An SDK identifier that differs per platform: the Android text on Android, the iOS text
// everywhere else. Every service key and ad-unit identifier is held this way.
#include <string>

namespace varno {

struct CrossPlatformKey {
    std::string m_androidKey;
    std::string m_iosKey;

    CrossPlatformKey() = default;
    CrossPlatformKey(std::string androidKey, std::string iosKey)
        : m_androidKey(std::move(androidKey)), m_iosKey(std::move(iosKey)) {}
    // The same identifier on both platforms.
    explicit CrossPlatformKey(const std::string& both) : m_androidKey(both), m_iosKey(both) {}

    const std::string& GetKey() const;
};

}  // namespace varno
