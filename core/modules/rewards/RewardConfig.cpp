/*
 * Builds the text form, the analytics parameters and the name check that reward configurations
 * share, using the virtual WriteValues so that each subclass's own values show up.
 */
#include "core/modules/rewards/RewardConfig.h"

#include "engine/debug/Log.h"
#include "engine/debug/TypeName.h"

#include <fmt/format.h>

#include <typeinfo>

namespace varno {

std::string RewardConfig::ToString() const {
    engine::Json values = engine::Json::object();
    WriteValues(values);
    // typeid of *this gives the dynamic type, so a subclass prints its own name.
    return fmt::format("[{0}: {1}]", engine::ShortTypeName(typeid(*this)), engine::WithoutNullMembers(values).dump());
}

AnalyticsParameters RewardConfig::GetAnalyticsParams() const {
    AnalyticsParameters parameters;
    parameters.Add("gift_id", Id());
    return parameters;
}

void RewardConfig::OnValidate() const {
    if (Id().empty()) engine::Log::Info("SetIdFromName " + ToString());
}

}  // namespace varno
