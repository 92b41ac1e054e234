#pragma once
// CrashlyticsTester: throws "test exception please ignore" from its per-frame step on its
// first frame and then on every 61st, so the crash reporting (the engine logs every
// exception a component throws, and the game goes on) can be watched end to end.
#include "engine/scene/Behaviour.h"

#include <string_view>

namespace zaffle {

class CrashlyticsTester : public varno::engine::Behaviour {
public:
    static constexpr std::string_view FullName = "CrashlyticsTester";
    static constexpr std::string_view kMessage = "test exception please ignore";
    static constexpr int kFramesBetweenErrors = 60;

    int Counter() const { return m_counter; }

protected:
    void Update() override;

private:
    int m_counter = 0;
};

}  // namespace zaffle
