/*
 * Keeps a tree of transforms whose local pose is stored and whose world pose is worked out on
 * demand. Setters change local values and call MarkWorldDirty, which spreads down to the children;
 * readers go through World, which refreshes the parents first and then itself. World-space setters
 * convert their input through the parent into local values, so they end in the same local setters.
 * SetParent ties both halves together: it moves ownership of the object between sibling lists and
 * then rebuilds the local pose if the world pose is to stay.
 */
#include "engine/scene/Transform.h"

#include "engine/debug/Log.h"
#include "engine/scene/ChangeStamp.h"
#include "engine/scene/detail/Hierarchy.h"
#include "engine/scene/detail/Lifecycle.h"
#include "engine/scene/detail/SceneData.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace varno::engine {
namespace {

constexpr float kTiny = 1e-12f;

float SafeDivide(float value, float by, float fallback) { return std::abs(by) > kTiny ? value / by : fallback; }

// Setting a pose part to exactly what it holds changes nothing derived from it, so it need
// not dirty the subtree (nor wake the physics for every collider under it): much code sets
// a pose each frame that is mostly unchanged. Bits, not ==, so that -0 and NaN still count
// as changes, as they did.
template <typename T>
bool SameBits(const T& a, const T& b) {
    static_assert(sizeof(T) % sizeof(float) == 0, "a pose part is floats without padding");
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

Transform::Transform() = default;

Transform::Transform(const Transform& other)
    : Component(other),
      m_localPosition(other.m_localPosition),
      m_localRotation(other.m_localRotation),
      m_localScale(other.m_localScale) {}

Transform::~Transform() = default;

std::unique_ptr<Component> Transform::Clone() const { return std::unique_ptr<Component>(new Transform(*this)); }

// --- hierarchy ---

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = gameObject();
    if (newParent == m_parent) return;
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("Cannot put '{}' under '{}': that is the object itself or one of its descendants", self.name(),
                   newParent->name());
        return;
    }
    if (newParent && &newParent->gameObject().manager() != &self.manager()) {
        Log::Error("Cannot put '{}' under '{}': they belong to different engines", self.name(), newParent->name());
        return;
    }
    Vector3 worldPosition{0.0f};
    Quaternion worldRotation = IdentityRotation();
    Vector3 worldScale{1.0f};
    if (worldPositionStays) {
        // Read through the old parent, so this has to come before Detach.
        worldPosition = position();
        worldRotation = rotation();
        worldScale = lossyScale();
    }
    detail::SceneData* scene = newParent ? newParent->gameObject().m_scene : self.m_scene;
    // From here until one of the attach calls, this local is the owner of the object and its whole
    // subtree.
    std::unique_ptr<GameObject> owned = detail::Hierarchy::Detach(self);
    if (newParent)
        detail::Hierarchy::AttachChild(*newParent, std::move(owned));
    else
        detail::Hierarchy::AttachRoot(*scene, std::move(owned));
    MarkWorldDirty();
    if (worldPositionStays) {
        Vector3 parentScale = m_parent ? m_parent->lossyScale() : Vector3(1.0f);
        // Local scale is world scale over parent scale: 6 under a parent of 2 becomes 3. An axis
        // where the parent's scale is about zero keeps its old local value.
        m_localScale = {SafeDivide(worldScale.x, parentScale.x, m_localScale.x),
                        SafeDivide(worldScale.y, parentScale.y, m_localScale.y),
                        SafeDivide(worldScale.z, parentScale.z, m_localScale.z)};
        // SetPositionAndRotation returns early when neither value changes, so the new scale needs
        // a mark of its own.
        MarkWorldDirty();
        SetPositionAndRotation(worldPosition, worldRotation);
    }
    detail::Lifecycle::RefreshActive(self);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return *t;
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range(fmt::format("'{}' has no child {} (it has {})", name(), index, childCount()));
    return m_children[static_cast<std::size_t>(index)]->transform();
}

// Each step takes the first child of that name in sibling order and never backs up: with two
// children "a", the path "a/b" fails if only the second holds a "b".
Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const auto& child : current->m_children)
            if (child->name() == part) {
                next = &child->transform();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &ancestor) return true;
    return false;
}

// The loop ends because each SetParent takes the child out of m_children. Working from the back,
// children a, b, c leave in the order c, b, a.
void Transform::DetachChildren() {
    while (!m_children.empty()) m_children.back()->transform().SetParent(nullptr, true);
}

std::vector<std::unique_ptr<GameObject>>& Transform::Siblings() const {
    return detail::Hierarchy::SiblingsOf(gameObject());
}

int Transform::GetSiblingIndex() const {
    auto& siblings = Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (&siblings[i]->transform() == this) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    int from = GetSiblingIndex();
    if (from < 0 || siblings.empty()) return;
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    ChangeStamp::Touch();
    // Shifts the ones between by one place: in a, b, c, d moving 0 to 2 gives b, c, a, d, and
    // moving 3 to 1 gives a, d, b, c.
    auto first = siblings.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size()) - 1); }

// --- local pose ---

void Transform::SetLocalPosition(const Vector3& position) {
    if (SameBits(position, m_localPosition)) return;
    // Uses != where the test above uses bits: going from 0 to -0 dirties the world pose but leaves
    // the ChangeStamp alone.
    if (m_touchesLayout && position != m_localPosition) ChangeStamp::Touch();
    m_localPosition = position;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // Normalized before comparing, since the stored value is normalized too; a w of 2 with zero x,
    // y, z therefore matches a stored identity.
    Quaternion normalized = glm::normalize(rotation);
    if (SameBits(normalized, m_localRotation)) return;
    if (m_touchesLayout && normalized != m_localRotation) ChangeStamp::Touch();
    m_localRotation = normalized;
    MarkWorldDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
    if (SameBits(scale, m_localScale)) return;
    if (m_touchesLayout && scale != m_localScale) ChangeStamp::Touch();
    m_localScale = scale;
    MarkWorldDirty();
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(EulerDegrees(degrees.x, degrees.y, degrees.z));
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    Quaternion normalized = glm::normalize(rotation);
    if (SameBits(position, m_localPosition) && SameBits(normalized, m_localRotation)) return;
    if (m_touchesLayout && (position != m_localPosition || normalized != m_localRotation)) ChangeStamp::Touch();
    m_localPosition = position;
    m_localRotation = normalized;
    MarkWorldDirty();
}

// --- world pose ---

void Transform::AddPoseWatcher(PoseWatcher& watcher) {
    if (m_poseWatcher && m_poseWatcher != &watcher) {
        Log::Error("The pose of '{}' already has a watcher", name());
        return;
    }
    // Adding the same watcher again only raises the count; each add needs its own remove.
    m_poseWatcher = &watcher;
    ++m_poseWatchCount;
}

void Transform::RemovePoseWatcher(PoseWatcher& watcher) {
    if (m_poseWatcher != &watcher || m_poseWatchCount == 0) return;
    if (--m_poseWatchCount == 0) {
        m_poseWatcher = nullptr;
        // The next watcher must not find a key left by this one.
        m_poseWatchKey = -1;
    }
}

void Transform::MarkWorldDirty() {
    // Stopping here relies on World refreshing the parent before the transform: a clean one has
    // clean ancestors, so a dirty one has no clean descendants left to mark.
    if (m_world.dirty) return;
    m_world.dirty = true;
    // Moves once per dirty spell: ten changes between two reads add 1, so a caller that compares
    // versions must also read the pose to see later moves.
    ++m_world.version;
    if (m_poseWatcher) m_poseWatcher->OnPoseChanged(*this);
    for (auto& child : m_children) child->transform().MarkWorldDirty();
}

const Transform::WorldCache& Transform::World() const {
    if (!m_world.dirty) return m_world;
    // translate × rotate × scale, composed directly: the rotation's columns scaled, then
    // the translation as the last column.
    Matrix4 local = glm::mat4_cast(m_localRotation);
    local[0] *= m_localScale.x;
    local[1] *= m_localScale.y;
    local[2] *= m_localScale.z;
    local[3] = Vector4(m_localPosition, 1.0f);
    if (m_parent) {
        // The recursion climbs until it meets a clean ancestor or the root, so after a change high
        // up the first read pays for the chain and later ones reuse it.
        const WorldCache& parent = m_parent->World();
        m_world.localToWorld = parent.localToWorld * local;
        m_world.rotation = glm::normalize(parent.rotation * m_localRotation);
        m_world.lossyScale = parent.lossyScale * m_localScale;
    } else {
        m_world.localToWorld = local;
        m_world.rotation = m_localRotation;
        m_world.lossyScale = m_localScale;
    }
    m_world.dirty = false;
    // The inverse is left until worldToLocalMatrix asks for it, as reads of position, rotation and
    // scale do not need it.
    m_world.inverseDirty = true;
    return m_world;
}

Vector3 Transform::position() const { return Vector3(World().localToWorld[3]); }

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const { return World().rotation; }

void Transform::SetRotation(const Quaternion& rotation) {
    // World rotation is parent times local, so local is the parent's inverse times world; the
    // order of the factors matters.
    SetLocalRotation(m_parent ? glm::inverse(m_parent->rotation()) * rotation : rotation);
}

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(EulerDegrees(degrees.x, degrees.y, degrees.z)); }

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    if (m_parent)
        SetLocalPositionAndRotation(m_parent->InverseTransformPoint(position), glm::inverse(m_parent->rotation()) * rotation);
    else
        SetLocalPositionAndRotation(position, rotation);
}

Vector3 Transform::lossyScale() const { return World().lossyScale; }

const Matrix4& Transform::localToWorldMatrix() const { return World().localToWorld; }

const Matrix4& Transform::worldToLocalMatrix() const {
    // Has to run before the test, because a refresh is what sets inverseDirty.
    World();
    if (m_world.inverseDirty) {
        m_world.worldToLocal = glm::inverse(m_world.localToWorld);
        m_world.inverseDirty = false;
    }
    return m_world.worldToLocal;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    // A w of 1 lets the translation column count; the vector versions use 0 to leave it out while
    // keeping rotation and scale.
    return Vector3(localToWorldMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return Vector3(worldToLocalMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& direction) const { return rotation() * direction; }

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return glm::inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return Vector3(localToWorldMatrix() * Vector4(vector, 0.0f));
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return Vector3(worldToLocalMatrix() * Vector4(vector, 0.0f));
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 direction = worldPosition - position();
    // kTiny is held against a squared length here, so it stands for a distance of 1e-6; closer
    // than that there is no usable direction.
    if (glm::dot(direction, direction) < kTiny) return;
    SetRotation(LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.position(), worldUp); }

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    // A Self offset is turned but not scaled: (0, 0, 1) moves one world unit along forward even at
    // a scale of 2.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion turn = EulerDegrees(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(m_localRotation * turn);
    else
        SetRotation(turn * rotation());
}

}  // namespace varno::engine
