#pragma once
// RectTransform: the Transform of UI objects. Besides the pose it holds a rectangle placed
// relative to the parent's rectangle by anchors (fractions of the parent's size), a pivot
// (fraction of its own size), an anchored position and a size delta. Create UI objects with
// RectTransform::CreateObject (or GameObject::CreateWith<RectTransform>).
//
// The Transform's local position stays the truth for where the object is, so tweens and
// animations that move it keep working: the anchored position is derived from it, and when
// the parent's rectangle or this object's anchors change, the local position is moved so
// the anchored position stays. That alignment happens whenever the placement is read, so
// the reads that may move the object (the anchored position, offsets, corners, screen
// space) are not const; the rectangle itself (size and pivot) is read without moving.
//
// Screen space: an overlay canvas places its root so that its rectangle covers the screen
// in pixels (origin bottom left). Screen corners of an object are its rectangle taken
// through the local poses from that root down; Transforms above the root canvas do not
// move a screen-space UI.
#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Rect.h"

#include <array>
#include <memory>
#include <string>

namespace varno::engine {

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform : public Transform {
public:
    RectTransform();
    ~RectTransform() override;

    // An active UI object under `parent` (or a root object of the active scene).
    static GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // The object's RectTransform; nullptr when it was made with a plain Transform.
    static RectTransform* Of(const GameObject& object);

    Vector2 anchorMin() const { return m_anchorMin; }
    Vector2 anchorMax() const { return m_anchorMax; }
    void SetAnchorMin(const Vector2& anchor);
    void SetAnchorMax(const Vector2& anchor);
    void SetAnchors(const Vector2& min, const Vector2& max);
    Vector2 pivot() const { return m_pivot; }
    // Keeps the anchored position, so the rectangle moves around the new pivot point.
    void SetPivot(const Vector2& pivot);

    // The pivot's offset from the anchor reference point (the anchors' point blended by pivot).
    Vector2 anchoredPosition();
    void SetAnchoredPosition(const Vector2& position);
    // Size beyond the anchors' span: the whole size for point anchors, an inset for stretched ones.
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(const Vector2& size);
    // The rectangle's corners relative to the anchor corners (another way to say position and size).
    Vector2 offsetMin();
    Vector2 offsetMax();
    void SetOffsetMin(const Vector2& offset);
    void SetOffsetMax(const Vector2& offset);
    // Makes the rectangle `size` long on an axis, keeping the anchors and the pivot point.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Pins the rectangle to an edge of the parent: anchors on that edge, `inset` from it, `size` long.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // The rectangle in its own local space (the pivot at the origin).
    Rect rect() const;
    // The parent's rectangle in the parent's local space; a zero rectangle at the origin when
    // the parent is not a RectTransform (a root canvas sizes itself with sizeDelta).
    Rect parentRect() const;

    // Corners in world space through the full Transform chain: bottom left, top left, top
    // right, bottom right.
    std::array<Vector3, 4> GetWorldCorners();
    // The same in screen pixels (see above), and their bounding rectangle.
    std::array<Vector2, 4> GetScreenCorners();
    Rect screenRect();
    // Whether a screen point lies on the rectangle (rotation and scale honoured).
    bool ContainsScreenPoint(const Vector2& screenPoint);
    // A screen point in this rectangle's local space.
    Vector2 ScreenToLocalPoint(const Vector2& screenPoint);
    // The matrix from local space to screen pixels.
    Matrix4 LocalToScreenMatrix();

    std::unique_ptr<Component> Clone() const override;

protected:
    RectTransform(const RectTransform& other);

private:
    struct SettingsGuard;
    std::array<Vector2, 5> Settings() const;
    // Brings the local position in line with the anchored position, adopting moves made
    // through the plain Transform interface since the last alignment.
    void Align();
    // Aligns every RectTransform from the top of the chain down to this one.
    void AlignChain();
    Vector2 AnchorReference() const;
    RectTransform* RectParent() const;
    void ApplyPosition();

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100.0f, 100.0f};
    Vector2 m_anchoredPosition{0.0f};
    Vector2 m_alignedLocal{0.0f};  // the local x, y this object last wrote or adopted
};

}  // namespace varno::engine
