/*
 * Switches two object lists to opposite states, skipping null entries.
 */
#include "gamecore/result/ViewElement.h"

namespace varno {

bool ViewElement::IsActive() const {
    // Only the first object is consulted, so the answer does not reflect later entries that were
    // switched separately.
    if (m_activeGameobjects.empty() || !m_activeGameobjects.front()) return false;
    return m_activeGameobjects.front()->activeSelf();
}

void ViewElement::SetIsActive(bool active) {
    for (engine::GameObject* object : m_activeGameobjects)
        if (object) object->SetActive(active);
    for (engine::GameObject* object : m_inactiveGameobjects)
        if (object) object->SetActive(!active);
}

}  // namespace varno
