/*
 * Switches a person's eyes between two movements, wandering and glancing, by the distance to the
 * watched object. Start binds both to the same eyes; Update then stops one before starting the
 * other, so that they do not both steer.
 */
#include "game/finish/PersonGaze.h"

namespace zaffle {

void PersonGaze::Start() {
    techart::EyesHandler* eyes = m_eyes.Get();
    if (!eyes) return;
    if (auto* wander = m_lookAround.Get()) {
        wander->Init(eyes);
        wander->StartMovement();
    }
    if (auto* glance = m_glance.Get()) glance->Init(eyes);
}

void PersonGaze::Update() {
    techart::EyesHandler* eyes = m_eyes.Get();
    techart::EyesStraightMovement* glance = m_glance.Get();
    techart::EyesRandomMovement* wander = m_lookAround.Get();
    if (!eyes || !glance || !wander) return;
    const engine::Transform* watched = m_watched.Get();
    // No watched object counts as far away, which sends the eyes back to wandering.
    const bool near = watched && glm::distance(watched->position(), eyes->EyesPos()) < m_noticeDistance;
    if (near) {
        const engine::Vector3 at = watched->position();
        if (!m_watching) {
            m_watching = true;
            wander->StopMovement();
            glance->SetTarget(at);
            glance->StartMovement();
        } else if (glm::distance(at, glance->TargetFocusPos()) > m_refocusDistance && !glance->Glancing()) {
            // A running glance is left to finish; a target that has moved on is picked up in a
            // later frame.
            glance->SetTarget(at);
            glance->StartMovement();
        }
    } else if (m_watching) {
        m_watching = false;
        glance->StopMovement();
        wander->StartMovement();
    }
}

}  // namespace zaffle
