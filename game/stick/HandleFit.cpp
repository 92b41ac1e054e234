#include "game/stick/HandleFit.h"

#include <algorithm>

namespace zaffle {

float HandleFit::HalfLength(float size) const { return std::max(m_minHalfLength, 0.5f * size + m_reach); }

void HandleFit::Apply() {
    engine::Transform* handle = m_handle.Get();
    CottonController* cotton = m_cottonController.Get();
    if (!handle || !cotton) return;
    const auto& layers = cotton->AllCotton();
    const Cotton* outer = layers.empty() ? nullptr : layers.back().Get();
    if (!outer) return;
    // The outer layer (a ball of diameter 1) is as wide as its world scale; templates may
    // scale the layer or the points above it, so the width is read in the handle's
    // parent's units.
    const engine::Transform* parent = handle->parent();
    const float width = outer->transform().lossyScale().x / (parent ? parent->lossyScale().x : 1.0f);
    const engine::Vector3 scale(m_thickness, HalfLength(width), m_thickness);
    if (handle->localScale() != scale) handle->SetLocalScale(scale);
}

}  // namespace zaffle
