#pragma once
// Transform: an object's place in the hierarchy (parent, ordered children) and its pose
// (local position, rotation, scale; world pose derived from the parents).
//
// The world pose is read every frame by much code, so it is cached per transform and
// recomputed only after a change to the transform or one of its parents. Forward is +Z,
// right +X, up +Y.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace varno::engine {

enum class Space { World, Self };

class Transform;

// Told the first time a watched transform's world pose may have changed after it was last
// read (a change of the transform, of a parent or of the hierarchy), so that a facility
// keeping values derived from the pose (the physics world keeps collider shapes) hears of
// the few that move instead of polling them all. Called from inside the change: record it,
// read the pose later.
class PoseWatcher {
public:
    virtual void OnPoseChanged(Transform& transform) = 0;

protected:
    ~PoseWatcher() = default;
};

class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    // --- hierarchy ---
    Transform* parent() const { return m_parent; }
    // Moves the object under `parent` (nullptr: a root object of its scene), as the last
    // child. With worldPositionStays the world pose is kept, otherwise the local pose. The
    // object joins the parent's scene. Making an object a child of itself or of one of its
    // descendants is refused with an error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(m_children.size()); }
    // Throws std::out_of_range for a bad index.
    Transform& GetChild(int index) const;
    // A direct child by name, or a descendant by path "a/b/c"; inactive ones included.
    Transform* Find(std::string_view nameOrPath) const;
    // True for this transform itself and for its descendants' relation to it.
    bool IsChildOf(const Transform& ancestor) const;
    // Makes every child a root object, keeping its world pose.
    void DetachChildren();
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the sibling range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // --- local pose ---
    const Vector3& localPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& localRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    const Vector3& localScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& scale);
    Vector3 localEulerAngles() const { return ToEulerDegrees(m_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    // --- world pose ---
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return ToEulerDegrees(rotation()); }
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // World scale as the product of the local scales up the hierarchy (exact without skew).
    Vector3 lossyScale() const;
    const Matrix4& localToWorldMatrix() const;
    const Matrix4& worldToLocalMatrix() const;
    // Moves on whenever the world pose may have changed since it was last read (a change of
    // this transform, one of its parents or the hierarchy), so callers can keep values
    // derived from the world pose and recompute them only when it moved.
    std::uint64_t worldVersion() const { return m_world.version; }
    // One watcher per transform, counted, so that several parts of one object (colliders)
    // can share it; adding a second, different watcher is refused with an error.
    void AddPoseWatcher(PoseWatcher& watcher);
    void RemovePoseWatcher(PoseWatcher& watcher);
    // A number the watcher keeps with the transform (-1 until set), so that hearing of a
    // move needs no search for what it watches there (the physics world keeps the first of
    // the object's colliders). Reset when the last watch ends.
    std::int32_t poseWatchKey() const { return m_poseWatchKey; }
    void SetPoseWatchKey(std::int32_t key) { m_poseWatchKey = key; }
    // Whether the pose feeds derived UI state (only the UI's RectTransform does).
    bool touchesLayout() const { return m_touchesLayout; }

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

    // Points and vectors between local and world space. Directions ignore scale; vectors
    // (offsets) do not.
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    // Turns forward toward the point; a target at the transform's own position changes nothing.
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3(0, 1, 0));
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3(0, 1, 0));
    void Translate(const Vector3& offset, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);

    // Copies the local pose; the hierarchy is copied by Instantiate itself.
    std::unique_ptr<Component> Clone() const override;

protected:
    // For subclasses' Clone: copies the local pose only.
    Transform(const Transform& other);

    // Set by transforms whose pose feeds derived UI state: their pose changes count as
    // changes on the ChangeStamp (engine/scene/ChangeStamp.h). Plain 3D objects move every
    // frame and must not.
    bool m_touchesLayout = false;

private:
    friend class GameObject;
    friend class detail::Hierarchy;
    friend class detail::Lifecycle;
    friend class detail::ObjectCloner;

    struct WorldCache {
        Matrix4 localToWorld{1.0f};
        Matrix4 worldToLocal{1.0f};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 lossyScale{1.0f};
        std::uint64_t version = 0;
        bool dirty = true;
        bool inverseDirty = true;
    };

    // A dirty transform has only dirty descendants, so marking stops at the first dirty one.
    void MarkWorldDirty();
    const WorldCache& World() const;
    std::vector<std::unique_ptr<GameObject>>& Siblings() const;

    Transform* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    Vector3 m_localPosition{0.0f};
    Quaternion m_localRotation{1, 0, 0, 0};
    Vector3 m_localScale{1.0f};
    mutable WorldCache m_world;
    PoseWatcher* m_poseWatcher = nullptr;
    std::uint32_t m_poseWatchCount = 0;
    std::int32_t m_poseWatchKey = -1;
};

}  // namespace varno::engine
