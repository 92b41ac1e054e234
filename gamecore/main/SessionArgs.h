#pragma once
// SessionArgs: the record of one level attempt. The level-end states set the outcome, the
// subscribers of the session signal add one widget record per result widget type, and the
// result screen reads it. The game core keeps one for the whole run and clears it at every
// level start.
#include "core/modules/framework/BaseModule.h"
#include "core/ui/UIPanelData.h"

#include <memory>
#include <span>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace varno {

class SessionArgs : public BaseModule::AbstractArgs {
public:
    bool IsWin = false;
    // Free restarts left when the level failed.
    int RestartsCount = 0;

    std::span<const std::shared_ptr<UIPanelData>> WidgetArgs() const { return m_widgetArgs; }

    // The first record whose run-time type is `targetType` or derives from it (by the
    // matcher's dynamic test); null when none.
    std::shared_ptr<UIPanelData> GetWidgetArgs(bool (*matches)(const UIPanelData*)) const;
    // The first record that is a T; null when none.
    template <typename T>
    std::shared_ptr<T> GetWidgetArgs() const {
        return std::dynamic_pointer_cast<T>(GetWidgetArgs(&IsA<T>));
    }
    // The record that is a T, made (default-constructed) and appended when there is none.
    template <typename T>
    std::shared_ptr<T> GetOrCreateWidgetArgs() {
        if (auto found = GetWidgetArgs<T>()) return found;
        auto created = std::make_shared<T>();
        m_widgetArgs.push_back(created);
        return created;
    }

    void Clear();

private:
    template <typename T>
    static bool IsA(const UIPanelData* data) {
        return dynamic_cast<const T*>(data) != nullptr;
    }

    std::vector<std::shared_ptr<UIPanelData>> m_widgetArgs;
};

// The session signal: the level-end state fires it with the game core's own record of the
// attempt, which its subscribers are there to fill (one widget record each).
struct SessionArgsSignal {
    SessionArgs& Session;
};

}  // namespace varno
