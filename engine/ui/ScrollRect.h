#pragma once
// ScrollRect: a viewport onto a larger content rectangle. normalizedPosition says where
// the view is (0,0 bottom left of the content, 1,1 top right); dragging moves the content.
// The content is expected to be a direct child of the viewport.
#include "engine/reactive/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"

#include <memory>

namespace varno::engine {

class RectTransform;

enum class MovementType {
    Unrestricted,  // the content can be dragged anywhere
    Clamped,       // the view never leaves the content
};

class ScrollRect : public Behaviour, public IPointerHandler {
public:
    ScrollRect() = default;
    // Copies the settings; listeners, content and viewport stay with the original.
    ScrollRect(const ScrollRect& other);

    RectTransform* content() const { return m_content.Get(); }
    void SetContent(RectTransform* content);
    // Defaults to the ScrollRect's own rectangle.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport);
    bool horizontal() const { return m_horizontal; }
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    bool vertical() const { return m_vertical; }
    void SetVertical(bool vertical) { m_vertical = vertical; }
    MovementType movementType() const { return m_movementType; }
    void SetMovementType(MovementType type) { m_movementType = type; }

    // On an axis where the content does not exceed the view: 0 when the content's start
    // edge is at or past the view's, else 1. Without a content: 0.
    Vector2 normalizedPosition() const;
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    // Moves the content; an axis where the content fits the view does not move. Raises
    // onValueChanged when the position changes.
    void SetNormalizedPosition(const Vector2& position);
    void SetHorizontalNormalizedPosition(float position);
    void SetVerticalNormalizedPosition(float position);

    Event<Vector2> onValueChanged{"ScrollRect onValueChanged"};

    bool AcceptsPointer() const override;
    void OnPointerDown(const PointerEventData& pointer) override;
    void OnPointerDrag(const PointerEventData& pointer) override;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<ScrollRect>(*this); }

private:
    struct Bounds {
        Rect view;
        Rect content;  // in the viewport's local space
    };
    bool GetBounds(Bounds& bounds) const;
    void SetAxis(int axis, float position);
    void ClampToView();
    void Notify(const Vector2& before);

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Clamped;
    Vector2 m_dragStartPointer{0.0f};  // in the viewport's local space
    Vector2 m_dragStartContent{0.0f};  // the content's anchored position at the press
};

}  // namespace varno::engine
