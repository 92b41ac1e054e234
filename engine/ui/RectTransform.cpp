/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a local position,
 * and maps that rectangle to world and screen space. Sizes are worked out on demand from the
 * parent's rectangle, while the local position is stored and must be brought up to date by Align.
 * Setters therefore align first, change their setting, then call ApplyPosition; screen and world
 * queries align the whole chain of parents before reading any matrix.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/ChangeStamp.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace varno::engine {
namespace {

Matrix4 LocalMatrix(const Transform& t) {
    Matrix4 m = glm::translate(Matrix4(1.0f), t.localPosition());
    m *= glm::mat4_cast(t.localRotation());
    // Points are scaled first, then rotated, then moved, because the rightmost factor acts first.
    return glm::scale(m, t.localScale());
}

Vector2 Apply(const Matrix4& m, const Vector2& p) {
    Vector4 r = m * Vector4(p.x, p.y, 0.0f, 1.0f);
    return {r.x, r.y};
}

// A scale of zero (a panel scaled in from nothing) leaves no area to hit.
bool Invertible2D(const Matrix4& m) {
    // Only the x and y part counts, so a panel turned edge-on about its y axis also has no area.
    float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    return std::abs(det) > 1e-12f;
}

}  // namespace

RectTransform::RectTransform() { m_touchesLayout = true; }
RectTransform::~RectTransform() = default;

RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      m_anchorMin(other.m_anchorMin),
      m_anchorMax(other.m_anchorMax),
      m_pivot(other.m_pivot),
      m_sizeDelta(other.m_sizeDelta),
      m_anchoredPosition(other.m_anchoredPosition),
      m_alignedLocal(other.m_alignedLocal) {
    // Of and RectParent static_cast on the strength of this flag, so both constructors set it.
    m_touchesLayout = true;
}

std::unique_ptr<Component> RectTransform::Clone() const {
    return std::unique_ptr<Component>(new RectTransform(*this));
}

GameObject* RectTransform::CreateObject(std::string name, Transform* parent) {
    return GameObject::CreateWith<RectTransform>(std::move(name), parent);
}

// Asked for all the time by the layout: the flag only RectTransform sets answers without a
// dynamic cast.
RectTransform* RectTransform::Of(const GameObject& object) {
    Transform& t = object.transform();
    return t.touchesLayout() ? static_cast<RectTransform*>(&t) : nullptr;
}

RectTransform* RectTransform::RectParent() const {
    Transform* p = parent();
    return p && p->touchesLayout() ? static_cast<RectTransform*>(p) : nullptr;
}

// --- placement ---

// Layout runs again only after a change on the ChangeStamp, and layout itself writes the
// same values back every pass, so only a setter that really changed something counts.
struct RectTransform::SettingsGuard {
    // Has to be built before Align in a setter, so that an outside move Align takes into
    // m_anchoredPosition also counts as a change.
    explicit SettingsGuard(const RectTransform& rect) : self(rect), before(rect.Settings()) {}
    ~SettingsGuard() {
        if (self.Settings() != before) ChangeStamp::Touch();
    }
    const RectTransform& self;
    std::array<Vector2, 5> before;
};

std::array<Vector2, 5> RectTransform::Settings() const {
    return {m_anchorMin, m_anchorMax, m_pivot, m_sizeDelta, m_anchoredPosition};
}

Rect RectTransform::parentRect() const {
    if (RectTransform* p = RectParent()) return p->rect();
    // Without a RectTransform parent the anchors span nothing: the size is just m_sizeDelta and
    // the anchor reference is the origin.
    return Rect();
}

Rect RectTransform::rect() const {
    Vector2 parentSize = parentRect().size();
    // With a parent 200 wide, anchors 0.25 to 0.75 and a size delta of 20, the width is 200 * 0.5
    // + 20 = 120. The pivot is the local origin, so a pivot of 0.5 puts the left edge at -60.
    Vector2 size = parentSize * (m_anchorMax - m_anchorMin) + m_sizeDelta;
    Vector2 min = -m_pivot * size;
    return Rect(min.x, min.y, size.x, size.y);
}

// The point in the parent's space that m_anchoredPosition is measured from: the pivot's fraction
// of the way between the two anchors.
Vector2 RectTransform::AnchorReference() const {
    Rect pr = parentRect();
    return pr.min() + pr.size() * (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot);
}

void RectTransform::ApplyPosition() {
    Vector2 desired = AnchorReference() + m_anchoredPosition;
    const Vector3& local = localPosition();
    if (local.x != desired.x || local.y != desired.y) SetLocalPosition(Vector3(desired, local.z));
    // Remembers the position the settings produced; a different local position later tells Align
    // that something else moved the transform.
    m_alignedLocal = desired;
}

// Reconciles two sources of movement. If the local position was written directly, that move
// becomes the new anchored position: with reference 50 and offset 10 the aligned position is 60,
// and a write of 75 makes the offset 25. Otherwise the offset stands and ApplyPosition follows any
// change in the parent's rectangle.
void RectTransform::Align() {
    const Vector3& local = localPosition();
    if (local.x != m_alignedLocal.x || local.y != m_alignedLocal.y)
        m_anchoredPosition = Vector2(local) - AnchorReference();
    ApplyPosition();
}

void RectTransform::AlignChain() {
    // Root first; recursion rather than a list, since every screen query of a frame runs it.
    if (RectTransform* parent = RectParent()) parent->AlignChain();
    Align();
}

void RectTransform::SetAnchorMin(const Vector2& anchor) {
    SettingsGuard guard(*this);
    // An outside move must be measured against the old anchors, before they change; the other
    // setters align first for the same reason.
    Align();
    m_anchorMin = anchor;
    ApplyPosition();
}

void RectTransform::SetAnchorMax(const Vector2& anchor) {
    SettingsGuard guard(*this);
    Align();
    m_anchorMax = anchor;
    ApplyPosition();
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    SettingsGuard guard(*this);
    Align();
    m_anchorMin = min;
    m_anchorMax = max;
    ApplyPosition();
}

void RectTransform::SetPivot(const Vector2& pivot) {
    SettingsGuard guard(*this);
    Align();
    // The anchored position is kept, so the rectangle itself shifts: with equal anchors and a
    // width of 100, going from pivot 0 to 1 moves it 100 to the left.
    m_pivot = pivot;
    ApplyPosition();
}

Vector2 RectTransform::anchoredPosition() {
    Align();
    return m_anchoredPosition;
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    SettingsGuard guard(*this);
    // No Align is needed, since the new value replaces any outside move.
    m_anchoredPosition = position;
    ApplyPosition();
}

void RectTransform::SetSizeDelta(const Vector2& size) {
    SettingsGuard guard(*this);
    Align();
    m_sizeDelta = size;
    ApplyPosition();
}

// The minimum corner's distance from the minimum anchor; offsetMax is the same for the maximum
// corner.
Vector2 RectTransform::offsetMin() { return anchoredPosition() - m_sizeDelta * m_pivot; }

Vector2 RectTransform::offsetMax() { return anchoredPosition() + m_sizeDelta * (Vector2(1.0f) - m_pivot); }

void RectTransform::SetOffsetMin(const Vector2& offset) {
    SettingsGuard guard(*this);
    // offsetMin() aligns first, so the shift starts from the current position. The opposite corner
    // stays put: at width 100, pivot 0.5 and position 0, moving the left offset from -50 to -30
    // gives width 80 and position 10, and the right offset is still 50.
    Vector2 shift = offset - offsetMin();
    m_sizeDelta -= shift;
    m_anchoredPosition += shift * (Vector2(1.0f) - m_pivot);
    ApplyPosition();
}

void RectTransform::SetOffsetMax(const Vector2& offset) {
    SettingsGuard guard(*this);
    Vector2 shift = offset - offsetMax();
    m_sizeDelta += shift;
    m_anchoredPosition += shift * m_pivot;
    ApplyPosition();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    SettingsGuard guard(*this);
    int a = static_cast<int>(axis);
    Align();
    Vector2 parentSize = parentRect().size();
    // Takes off what the anchors already contribute: a size of 150 under a parent of 200 with
    // anchors 0 and 1 stores -50.
    m_sizeDelta[a] = size - parentSize[a] * (m_anchorMax[a] - m_anchorMin[a]);
    ApplyPosition();
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    SettingsGuard guard(*this);
    int a = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    Align();
    // Both anchors collapse onto the chosen edge, so the size no longer follows the parent on this
    // axis; the other axis is untouched.
    m_anchorMin[a] = anchor;
    m_anchorMax[a] = anchor;
    m_sizeDelta[a] = size;
    // The y axis points up, so insets from the top or right count downward or leftward: inset 10,
    // size 40 and pivot 0.5 give -30 from the top, but 30 from the left.
    m_anchoredPosition[a] = fromEnd ? -inset - size * (1.0f - m_pivot[a]) : inset + size * m_pivot[a];
    ApplyPosition();
}

// --- corners and screen space ---

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    AlignChain();
    Rect r = rect();
    const Matrix4& m = localToWorldMatrix();
    auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0.0f, 1.0f)); };
    // Corners run from bottom left to top left, top right and bottom right, before any rotation.
    return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.yMin())};
}

Matrix4 RectTransform::LocalToScreenMatrix() {
    AlignChain();
    Matrix4 m(1.0f);
    // Each parent's matrix goes on the left, and the walk ends at the topmost RectTransform in the
    // unbroken chain, whose parent space is taken as the screen.
    for (const RectTransform* t = this; t; t = t->RectParent()) m = LocalMatrix(*t) * m;
    return m;
}

std::array<Vector2, 4> RectTransform::GetScreenCorners() {
    Matrix4 m = LocalToScreenMatrix();
    Rect r = rect();
    return {Apply(m, {r.xMin(), r.yMin()}), Apply(m, {r.xMin(), r.yMax()}), Apply(m, {r.xMax(), r.yMax()}),
            Apply(m, {r.xMax(), r.yMin()})};
}

Rect RectTransform::screenRect() {
    auto corners = GetScreenCorners();
    Vector2 lo = corners[0], hi = corners[0];
    // The result is the upright box around the corners, so a rotated rectangle reports a larger
    // area than its own.
    for (const Vector2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

Vector2 RectTransform::ScreenToLocalPoint(const Vector2& screenPoint) {
    Matrix4 m = LocalToScreenMatrix();
    // Callers must expect NaN in both coordinates here; comparisons with it are false, so
    // Rect::Contains rejects such a point.
    if (!Invertible2D(m)) return Vector2(std::nanf(""));
    return Apply(glm::inverse(m), screenPoint);
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) {
    Matrix4 m = LocalToScreenMatrix();
    if (!Invertible2D(m)) return false;
    // Testing in local space keeps the hit exact for rotated and scaled rectangles, unlike a test
    // against screenRect.
    return rect().Contains(Apply(glm::inverse(m), screenPoint));
}

}  // namespace varno::engine
