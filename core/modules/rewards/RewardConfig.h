#pragma once
// RewardConfig: base of everything the player can own (coins, shop skins). The asset's name
// is the item identifier; the configuration makes the profile item its reward grants.
//
// Subclasses implement GetRewardItem, read their values in ReadValues (base first) and
// write the same values in WriteValues, which the text form and tools show.
#include "analytics/contract/AnalyticsParameters.h"
#include "core/modules/model/IItem.h"
#include "engine/assets/ConfigAsset.h"
#include "engine/json/Json.h"

#include <memory>
#include <string>

namespace varno {

class RewardConfig : public engine::ConfigAsset {
public:
    // The item identifier: the asset's name.
    const std::string& Id() const { return Name(); }

    // "[{type}: {values as JSON}]" for log lines.
    virtual std::string ToString() const;
    // A new item for the profile; each call makes a fresh one, so adding it never aliases
    // the configuration's state.
    virtual std::shared_ptr<IItem> GetRewardItem() const = 0;
    // A new dictionary with "gift_id" = Id.
    virtual AnalyticsParameters GetAnalyticsParams() const;

    // The authored values as JSON members of `out` (the inverse of ReadValues).
    virtual void WriteValues(engine::Json& out) const { (void)out; }

    // Checks an asset that was just authored or read: an asset without a name can never be
    // found by item identifier, which is reported rather than patched with a made-up one.
    void OnValidate() const;

protected:
    RewardConfig() = default;
};

}  // namespace varno
