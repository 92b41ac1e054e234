#pragma once
// CanvasScaler: how big the UI of a root canvas is on the screen. With ScaleWithScreenSize
// (the default) the UI is authored for referenceResolution (1080x1920) and scaled to the
// screen, matching its width, its height or a blend of both (matchWidthOrHeight 0..1, in
// log space so that halving and doubling weigh the same).
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

#include <memory>

namespace varno::engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode {
    MatchWidthOrHeight,  // blend of the width and height ratios by matchWidthOrHeight
    Expand,              // the whole reference area stays visible (the smaller ratio)
    Shrink,              // the reference area fills the screen (the larger ratio)
};

class CanvasScaler : public Behaviour {
public:
    static Vector2 DefaultReferenceResolution() { return {1080.0f, 1920.0f}; }

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler&) = default;

    ScaleMode uiScaleMode() const { return m_scaleMode; }
    void SetUiScaleMode(ScaleMode mode);
    Vector2 referenceResolution() const { return m_referenceResolution; }
    // Sides below one unit are raised to one.
    void SetReferenceResolution(const Vector2& resolution);
    ScreenMatchMode screenMatchMode() const { return m_matchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    // 0 matches the width, 1 the height; clamped to 0..1.
    float matchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float match);
    // The fixed factor of ConstantPixelSize (at least 0.01).
    float scaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float factor);
    float referencePixelsPerUnit() const { return m_referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float pixelsPerUnit) { m_referencePixelsPerUnit = pixelsPerUnit; }

    // The factor for a screen of this size in pixels.
    float ComputeScaleFactor(const Vector2& screenSize) const;

    std::unique_ptr<Component> Clone() const override {
        auto copy = std::make_unique<CanvasScaler>(*this);
        copy->m_live = false;
        return copy;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Only an enabled scaler on a live object changes its canvas; one being set up before
    // it is added (or while disabled) takes effect when enabled.
    void RefreshCanvas();

    bool m_live = false;  // between OnEnable and OnDisable

    ScaleMode m_scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 m_referenceResolution = DefaultReferenceResolution();
    ScreenMatchMode m_matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_match = 0.0f;
    float m_scaleFactor = 1.0f;
    float m_referencePixelsPerUnit = 100.0f;
};

}  // namespace varno::engine
