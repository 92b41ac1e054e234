/*
 * Scrolls by moving the content's anchored position while the viewport stays put. The scroll
 * position is not stored: GetBounds measures both rectangles in the viewport's local space, and
 * normalizedPosition derives the fraction from them each time. The setters and the drag handler
 * follow one pattern: read the position, move the content, then let Notify compare and raise the
 * event. A drag depends on the start points recorded by OnPointerDown, so the press has to come
 * first.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/ui/RectTransform.h"

#include <cmath>

namespace varno::engine {
namespace {

// Below this the content counts as fitting the view (float noise from layout).
constexpr float kFits = 0.001f;

}  // namespace

ScrollRect::ScrollRect(const ScrollRect& other)
    : Behaviour(other),
      m_horizontal(other.m_horizontal),
      m_vertical(other.m_vertical),
      m_movementType(other.m_movementType) {}

void ScrollRect::SetContent(RectTransform* content) { m_content = content; }

// Can still be null when no viewport is set and the object has a plain Transform, so callers check
// it.
RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = m_viewport.Get()) return v;
    return RectTransform::Of(gameObject());
}

void ScrollRect::SetViewport(RectTransform* viewport) { m_viewport = viewport; }

bool ScrollRect::GetBounds(Bounds& bounds) const {
    RectTransform* content = m_content.Get();
    RectTransform* view = viewport();
    if (!content || !view) return false;
    bounds.view = view->rect();
    // Content local space to screen, then screen back to the viewport's local space.
    Matrix4 toView = glm::inverse(view->LocalToScreenMatrix()) * content->LocalToScreenMatrix();
    Rect r = content->rect();
    Vector2 lo(INFINITY), hi(-INFINITY);
    // Takes all four corners because a rotated content can have its extremes at any of them.
    for (Vector2 corner : {r.min(), r.max(), Vector2(r.xMin(), r.yMax()), Vector2(r.xMax(), r.yMin())}) {
        Vector2 p(toView * Vector4(corner, 0.0f, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds.content = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
    // A degenerate transform, such as a viewport scaled to zero, has no usable inverse; the
    // non-finite result is reported as no bounds.
    return std::isfinite(lo.x) && std::isfinite(hi.x) && std::isfinite(lo.y) && std::isfinite(hi.y);
}

Vector2 ScrollRect::normalizedPosition() const {
    Bounds b;
    if (!GetBounds(b)) return Vector2(0.0f);
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = b.content.size()[axis] - b.view.size()[axis];
        // How far the view's start edge lies inside the content. With content 300 long, a view of
        // 100 and an offset of 50, hidden is 200 and the result 0.25. Content pulled past an edge
        // gives values below 0 or above 1, which ClampToView relies on.
        float offset = b.view.min()[axis] - b.content.min()[axis];
        if (hidden <= kFits)
            result[axis] = offset > kFits ? 1.0f : 0.0f;
        else
            result[axis] = offset / hidden;
    }
    return result;
}

void ScrollRect::SetAxis(int axis, float position) {
    Bounds b;
    if (!GetBounds(b)) return;
    float hidden = b.content.size()[axis] - b.view.size()[axis];
    if (hidden <= kFits) return;
    // The inverse of normalizedPosition: with the view starting at 0, hidden 200 and position
    // 0.25, the content must start at -50. The difference from its present start is added to the
    // anchored position, which works because a direct child moves in the viewport's space.
    float wantedMin = b.view.min()[axis] - position * hidden;
    RectTransform* content = m_content.Get();
    Vector2 anchored = content->anchoredPosition();
    anchored[axis] += wantedMin - b.content.min()[axis];
    content->SetAnchoredPosition(anchored);
}

void ScrollRect::Notify(const Vector2& before) {
    Vector2 after = normalizedPosition();
    if (after != before) onValueChanged.Invoke(after);
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    Vector2 before = normalizedPosition();
    SetAxis(0, position.x);
    SetAxis(1, position.y);
    Notify(before);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    Vector2 before = normalizedPosition();
    SetAxis(0, position);
    Notify(before);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    Vector2 before = normalizedPosition();
    SetAxis(1, position);
    Notify(before);
}

void ScrollRect::ClampToView() {
    if (m_movementType != MovementType::Clamped) return;
    Vector2 n = normalizedPosition();
    for (int axis = 0; axis < 2; ++axis)
        if (n[axis] < 0.0f || n[axis] > 1.0f) SetAxis(axis, Clamp01(n[axis]));
}

bool ScrollRect::AcceptsPointer() const { return isActiveAndEnabled() && m_content.Get() != nullptr; }

void ScrollRect::OnPointerDown(const PointerEventData& pointer) {
    RectTransform* view = viewport();
    RectTransform* content = m_content.Get();
    if (!view || !content) return;
    m_dragStartPointer = view->ScreenToLocalPoint(pointer.position);
    m_dragStartContent = content->anchoredPosition();
}

void ScrollRect::OnPointerDrag(const PointerEventData& pointer) {
    RectTransform* view = viewport();
    RectTransform* content = m_content.Get();
    if (!view || !content) return;
    Vector2 now = view->ScreenToLocalPoint(pointer.position);
    if (std::isnan(now.x) || std::isnan(now.y)) return;
    Vector2 before = normalizedPosition();
    // Starts from the content's position at the press and adds the whole pointer travel, so errors
    // do not build up over many drag events. After overshooting a clamped edge, the content stays
    // there until the pointer has come back by the same distance.
    Vector2 moved = m_dragStartContent;
    Bounds b;
    GetBounds(b);
    // Only axes that are enabled and where the content exceeds the view scroll.
    if (m_horizontal && b.content.width - b.view.width > kFits) moved.x += now.x - m_dragStartPointer.x;
    if (m_vertical && b.content.height - b.view.height > kFits) moved.y += now.y - m_dragStartPointer.y;
    content->SetAnchoredPosition(moved);
    // Clamped before Notify, so listeners receive the corrected position.
    ClampToView();
    Notify(before);
}

}  // namespace varno::engine
