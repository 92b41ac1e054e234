#pragma once
// How the Firebase start-up treats remote configuration.
#include <string>
#include <string_view>

namespace varno {

class FirebaseConfig {
public:
    static constexpr std::string_view FullName = "Varno.Analytics.Firebase.FirebaseConfig";

    bool IsRemoteConfigEnable() const { return m_isRemoteConfigEnable; }
    // Seconds start-up waits for the fetch before it maps what it has.
    float WaitRemotesTimeout() const { return m_waitRemotesTimeout; }

    bool m_isRemoteConfigEnable = true;
    float m_waitRemotesTimeout = 10.0f;
    // The preference holding the last good remote values.
    std::string DefaultConfigsKey = "firebase_default_config";
    // The remote key of the player's A/B segment.
    std::string GroupIdKey = "group_id";
};

}  // namespace varno
