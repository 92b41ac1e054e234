/*
 * Reads the settings common to flight strategies; an unknown ease name throws before m_animType is
 * assigned, so the previous ease stays, though m_flyTime may already have changed.
 */
#include "core/modules/coins/FlyItemLogic.h"

#include "engine/json/JsonMembers.h"

#include <fmt/format.h>

namespace varno {

void FlyItemLogic::ReadValues(const engine::Json& values) {
    engine::ReadMember(values, "m_flyTime", m_flyTime);
    std::string ease;
    if (engine::ReadMember(values, "m_animType", ease)) {
        auto parsed = engine::TryParseEase(ease);
        if (!parsed) throw engine::JsonError(fmt::format("Member 'm_animType': unknown ease '{}'", ease));
        m_animType = *parsed;
    }
}

}  // namespace varno
