/*
 * Looks up widget records in the order they were added, skipping null entries, and empties the
 * record for the next attempt.
 */
#include "gamecore/main/SessionArgs.h"

namespace varno {

std::shared_ptr<UIPanelData> SessionArgs::GetWidgetArgs(bool (*matches)(const UIPanelData*)) const {
    for (const auto& record : m_widgetArgs)
        if (record && matches(record.get())) return record;
    return nullptr;
}

void SessionArgs::Clear() {
    IsWin = false;
    RestartsCount = 0;
    m_widgetArgs.clear();
}

}  // namespace varno
