#pragma once
// Slider: a value between minValue and maxValue (0..1 by default), shown by a fill
// rectangle and an optional handle. Progress bars are non-interactable sliders; an
// interactable one follows the pointer along its direction.
#include "engine/reactive/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

#include <memory>

namespace varno::engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    Slider() = default;
    // Copies the settings and the value; listeners, fill and handle stay with the original.
    Slider(const Slider& other);

    float minValue() const { return m_minValue; }
    float maxValue() const { return m_maxValue; }
    // Setting a bound re-clamps the value (raising onValueChanged if it moves). A min above
    // the max is taken as given; the value then sits at the min.
    void SetMinValue(float min);
    void SetMaxValue(float max);
    // Round the value to whole numbers.
    bool wholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool wholeNumbers);

    float value() const { return m_value; }
    // Clamped to [minValue, maxValue] (rounded with wholeNumbers); raises onValueChanged
    // with the new value when it changes.
    void SetValue(float value);
    // The same without raising onValueChanged (for restoring state).
    void SetValueWithoutNotify(float value);
    // The value as 0..1 between the bounds (0 when the bounds are equal).
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    SliderDirection direction() const { return m_direction; }
    void SetDirection(SliderDirection direction);

    // The rectangle that grows with the value (its anchors are set along the direction) and
    // the handle placed at the value. Both optional.
    RectTransform* fillRect() const { return m_fillRect.Get(); }
    void SetFillRect(RectTransform* fill);
    RectTransform* handleRect() const { return m_handleRect.Get(); }
    void SetHandleRect(RectTransform* handle);

    Event<float> onValueChanged{"Slider onValueChanged"};

    void OnPointerDown(const PointerEventData& pointer) override;
    void OnPointerDrag(const PointerEventData& pointer) override;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Slider>(*this); }

protected:
    void OnEnable() override { UpdateVisuals(); }

private:
    void Set(float value, bool notify);
    float Clamped(float value) const;
    void UpdateVisuals();
    void FollowPointer(const Vector2& screenPoint);

    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
};

}  // namespace varno::engine
