#pragma once
// ViewElement: a view with two looks - the objects of the active look are shown when it is
// active, those of the inactive look otherwise (a lit and an unlit icon, a "selected" frame).
#include "engine/scene/Behaviour.h"

#include <vector>

namespace varno {

class ViewElement : public engine::Behaviour {
public:
    std::vector<engine::GameObject*> m_activeGameobjects;
    std::vector<engine::GameObject*> m_inactiveGameobjects;

    // Whether the first object of the active look is active (false when that look is empty).
    bool IsActive() const;
    // Activates the objects of the chosen look and deactivates those of the other.
    void SetIsActive(bool active);
};

}  // namespace varno
