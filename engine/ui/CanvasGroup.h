#pragma once
// CanvasGroup: opacity and interaction switches for a whole subtree. Nested groups
// combine: alphas multiply, and a switch that is off anywhere above is off below, unless
// a group ignores its parents.
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

#include <memory>

namespace varno::engine {

class CanvasGroup : public Behaviour {
public:
    // What the groups at and above an object do to it.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;   // controls below can be operated
        bool blocksRaycasts = true; // graphics below can be hit (and so hide what is under them)
    };

    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;

    float alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = Clamp01(alpha); }
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_ignoreParentGroups = ignore; }

    // Combined over the enabled groups from the object up to the root (or to the first
    // group that ignores its parents).
    static Effect EffectOn(const GameObject& object);
    // This group's own part of an effect, combined into `effect`; returns false when the
    // groups above no longer count.
    bool CombineInto(Effect& effect) const;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<CanvasGroup>(*this); }

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace varno::engine
