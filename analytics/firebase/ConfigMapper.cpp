/*
 * Applies remote values to a configuration's fields, keeping the manager's defaults in step as the
 * fallback.
 */
#include "analytics/firebase/ConfigMapper.h"

#include "analytics/firebase/FirebaseManager.h"
#include "core/remote-configs/RemoteConfig.h"

namespace varno {

void ConfigMapper::SetRemappedData(RemoteConfig& origin, FirebaseManager& manager) {
    if (!manager.IsReady().Value()) return;
    for (RemoteFieldBinding* field : origin.Fields()) {
        const std::string& key = field->Key();
        const std::string received = manager.GetConfig(key);
        if (field->TrySetFromText(received)) {
            // Accepted text becomes the key's default, so a later value that fails to parse falls
            // back to it.
            manager.SetDefaultValue(key, received);
            continue;
        }
        // If the default is refused too, nothing is stored or reported for this key.
        if (!field->TrySetFromText(manager.GetDefaultConfig(key))) continue;
        const std::string applied = field->ValueJson();
        manager.SetDefaultValue(key, applied);
        manager.HandleRemoteConfigIssue(key, received, applied);
    }
}

}  // namespace varno
