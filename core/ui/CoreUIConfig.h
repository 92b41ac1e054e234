#pragma once
// CoreUIConfig: the UI framework's authored settings, bound by the UI installer.
#include "engine/assets/ConfigAsset.h"

namespace varno {

class CoreUIConfig : public engine::ConfigAsset {
public:
    static constexpr float kDefaultNotificationLifeTimeSeconds = 2.0f;
    static constexpr const char* kTypeName = "CoreUIConfig";

    float NotificationLifeTimeSeconds = kDefaultNotificationLifeTimeSeconds;

    void ReadValues(const engine::Json& values) override;

    // The one bound in the application container, or none.
    static CoreUIConfig* TryFromApplication();
};

}  // namespace varno
