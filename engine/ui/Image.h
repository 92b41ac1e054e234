#pragma once
// Image: a sprite (by name; the renderer resolves it) tinted by the graphic's colour.
// A Filled image shows only the part given by fillAmount, the way progress bars and
// radial timers are drawn.
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace varno::engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Where filling starts. Horizontal uses Left/Right, Vertical Bottom/Top; the radial
// methods start at the corner or edge of the same number (0 bottom/left ... 3), clockwise
// or not as fillClockwise says.
enum class FillOrigin { Left = 0, Bottom = 0, Right = 1, Top = 1, Origin2 = 2, Origin3 = 3 };

class Image : public Graphic {
public:
    Image() = default;
    explicit Image(std::string sprite) : m_sprite(std::move(sprite)) {}

    // The sprite's name; empty draws a plain rectangle in the graphic's colour.
    const std::string& sprite() const { return m_sprite; }
    void SetSprite(std::string sprite) { m_sprite = std::move(sprite); }

    ImageType type() const { return m_type; }
    void SetType(ImageType type) { m_type = type; }

    // 0..1; values outside are clamped. Only a Filled image uses it.
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) { m_fillAmount = Clamp01(amount); }
    FillMethod fillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    int fillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin) { m_fillOrigin = origin < 0 ? 0 : (origin > 3 ? 3 : origin); }
    void SetFillOrigin(FillOrigin origin) { SetFillOrigin(static_cast<int>(origin)); }
    bool fillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise) { m_fillClockwise = clockwise; }

    // Draw the sprite at its own aspect ratio inside the rectangle.
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve) { m_preserveAspect = preserve; }

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }

private:
    std::string m_sprite;
    ImageType m_type = ImageType::Simple;
    float m_fillAmount = 1.0f;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    bool m_preserveAspect = false;
};

}  // namespace varno::engine
