/*
 * Keeps a value within bounds and mirrors it in the anchors of the fill and handle. Value and
 * bound changes go through Set, which clamps, redraws and then raises the event. Pointer input
 * takes the same path: FollowPointer turns a screen point into a fraction of the track, and
 * SetNormalizedValue turns that into a value.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace varno::engine {
namespace {

int AxisOf(SliderDirection d) {
    return (d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft) ? 0 : 1;
}

bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

}  // namespace

Slider::Slider(const Slider& other)
    : Selectable(other),
      m_minValue(other.m_minValue),
      m_maxValue(other.m_maxValue),
      m_wholeNumbers(other.m_wholeNumbers),
      m_value(other.m_value),
      m_direction(other.m_direction) {}

// NaN becomes the minimum. Rounding comes before the bounds, so fractional bounds win over whole
// numbers: with a maximum of 2.5, 2.6 rounds to 3 and ends at 2.5.
float Slider::Clamped(float value) const {
    if (std::isnan(value)) value = m_minValue;
    if (m_wholeNumbers) value = std::round(value);
    // Checked in this order so that a min above the max wins, as documented.
    if (value > m_maxValue) value = m_maxValue;
    if (value < m_minValue) value = m_minValue;
    return value;
}

void Slider::Set(float value, bool notify) {
    float clamped = Clamped(value);
    bool changed = clamped != m_value;
    m_value = clamped;
    // Runs even when the value is unchanged, because a new bound shifts its fraction: 1 is full in
    // 0..1 but half in 0..2. It also precedes the event, so listeners find the fill and handle
    // already placed.
    UpdateVisuals();
    if (changed && notify)
        onValueChanged.Invoke(m_value);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float min) {
    m_minValue = min;
    Set(m_value, true);
}

void Slider::SetMaxValue(float max) {
    m_maxValue = max;
    Set(m_value, true);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    m_wholeNumbers = wholeNumbers;
    Set(m_value, true);
}

float Slider::normalizedValue() const {
    float span = m_maxValue - m_minValue;
    // Avoids dividing by zero when the bounds coincide.
    if (std::abs(span) < 1e-12f) return 0.0f;
    return Clamp01((m_value - m_minValue) / span);
}

void Slider::SetNormalizedValue(float normalized) {
    // Dropped here because SetValue would turn NaN into a jump to the minimum.
    if (std::isnan(normalized)) return;
    SetValue(m_minValue + (m_maxValue - m_minValue) * Clamp01(normalized));
}

void Slider::SetDirection(SliderDirection direction) {
    m_direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
    m_fillRect = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    m_handleRect = handle;
    UpdateVisuals();
}

// The fill spans from the start edge to the value; a Filled image shows the value by its
// fill amount over the whole track instead.
void Slider::UpdateVisuals() {
    int axis = AxisOf(m_direction);
    bool reversed = Reversed(m_direction);
    float n = normalizedValue();
    if (RectTransform* fill = m_fillRect.Get()) {
        Vector2 min = fill->anchorMin(), max = fill->anchorMax();
        auto* image = fill->gameObject().GetComponent<Image>();
        if (image && image->type() == ImageType::Filled) {
            image->SetFillAmount(n);
            // The image spans the whole track here; shrinking the anchors too would apply the
            // value twice.
            min[axis] = 0.0f;
            max[axis] = 1.0f;
        } else if (reversed) {
            // Grows from the far end: n = 0.25 gives anchors 0.75 to 1, and the handle below sits
            // at 0.75. The other axis keeps its anchors.
            min[axis] = 1.0f - n;
            max[axis] = 1.0f;
        } else {
            min[axis] = 0.0f;
            max[axis] = n;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = m_handleRect.Get()) {
        Vector2 min = handle->anchorMin(), max = handle->anchorMax();
        min[axis] = max[axis] = reversed ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::FollowPointer(const Vector2& screenPoint) {
    // The area the value runs along: the handle's or the fill's parent, else the slider.
    RectTransform* track = nullptr;
    // The parent is measured because anchors are fractions of it, and because the handle itself
    // moves with the value.
    if (RectTransform* handle = m_handleRect.Get()) track = dynamic_cast<RectTransform*>(handle->parent());
    if (!track)
        if (RectTransform* fill = m_fillRect.Get()) track = dynamic_cast<RectTransform*>(fill->parent());
    if (!track) track = RectTransform::Of(gameObject());
    if (!track) return;
    int axis = AxisOf(m_direction);
    Rect area = track->rect();
    Vector2 local = track->ScreenToLocalPoint(screenPoint);
    float length = area.size()[axis];
    if (std::isnan(local[axis]) || length <= 0.0f) return;
    // Local coordinates have the pivot at the origin, so the start edge is subtracted: on a 200
    // long track with a centred pivot, -50 gives (-50 + 100) / 200 = 0.25. Points beyond the ends
    // are clamped by SetNormalizedValue.
    float n = (local[axis] - area.min()[axis]) / length;
    SetNormalizedValue(Reversed(m_direction) ? 1.0f - n : n);
}

void Slider::OnPointerDown(const PointerEventData& pointer) {
    if (IsInteractable()) FollowPointer(pointer.position);
}

void Slider::OnPointerDrag(const PointerEventData& pointer) {
    // Checked again on each drag event, so a slider disabled while held stops following.
    if (IsInteractable()) FollowPointer(pointer.position);
}

}  // namespace varno::engine
