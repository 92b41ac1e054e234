#pragma once
// DeviceChange: watches the screen size and the device orientation, checked every
// CheckDelay seconds, and reports changes to whoever lays out for them (the safe area).
#include "engine/math/Math.h"
#include "engine/reactive/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Screen.h"

namespace varno {

class DeviceChange : public engine::Behaviour {
public:
    static inline float CheckDelay = 0.5f;
    static engine::Event<engine::Vector2>& OnResolutionChange();
    static engine::Event<engine::DeviceOrientation>& OnOrientationChange();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Watch();
    void Check();

    engine::Vector2 m_resolution{};
    engine::DeviceOrientation m_orientation = engine::DeviceOrientation::Unknown;
    engine::RoutineHandle m_watch{};
};

}  // namespace varno
