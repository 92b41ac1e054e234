/*
 * Turns a screen size into a scale factor, and refreshes the canvas on the same object when a
 * setting changes while the scaler is live.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace varno::engine {

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    m_scaleMode = mode;
    RefreshCanvas();
}

void CanvasScaler::SetReferenceResolution(const Vector2& resolution) {
    // The floor of one keeps the division in ComputeScaleFactor away from zero.
    m_referenceResolution = glm::max(resolution, Vector2(1.0f));
    RefreshCanvas();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    m_matchMode = mode;
    RefreshCanvas();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    m_match = Clamp01(match);
    RefreshCanvas();
}

void CanvasScaler::SetScaleFactor(float factor) {
    m_scaleFactor = std::max(factor, 0.01f);
    RefreshCanvas();
}

float CanvasScaler::ComputeScaleFactor(const Vector2& screenSize) const {
    if (m_scaleMode == ScaleMode::ConstantPixelSize) return m_scaleFactor;
    Vector2 ratio = glm::max(screenSize, Vector2(1.0f)) / m_referenceResolution;
    switch (m_matchMode) {
        case ScreenMatchMode::Expand: return std::min(ratio.x, ratio.y);
        case ScreenMatchMode::Shrink: return std::max(ratio.x, ratio.y);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Ratios of 2 and 0.5 have logs 1 and -1; a match of 0.5 lands on 0, so the factor is 1, where
    // a plain average would give 1.25.
    float logWidth = std::log2(ratio.x);
    float logHeight = std::log2(ratio.y);
    return std::exp2(logWidth + (logHeight - logWidth) * m_match);
}

void CanvasScaler::OnEnable() {
    // Must come before the call, which does nothing while m_live is false.
    m_live = true;
    RefreshCanvas();
}

void CanvasScaler::OnDisable() {
    m_live = false;
    // Refreshes directly, since RefreshCanvas would return early now that m_live is false.
    if (auto* canvas = GetComponent<Canvas>()) canvas->Refresh();
}

void CanvasScaler::RefreshCanvas() {
    if (!m_live) return;
    if (auto* canvas = GetComponent<Canvas>()) canvas->Refresh();
}

}  // namespace varno::engine
