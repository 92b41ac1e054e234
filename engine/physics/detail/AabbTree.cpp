#include "engine/physics/detail/AabbTree.h"

#include <algorithm>

namespace varno::engine::detail {
namespace {

// Half the surface area: the chance that a random query meets a box grows with it.
float Area(const Aabb& box) {
    Vector3 s = box.max - box.min;
    return s.x * s.y + s.y * s.z + s.z * s.x;
}

Aabb Union(const Aabb& a, const Aabb& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

bool Holds(const Aabb& outer, const Aabb& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.min.z <= inner.min.z &&
           inner.max.x <= outer.max.x && inner.max.y <= outer.max.y && inner.max.z <= outer.max.z;
}

}  // namespace

int AabbTree::Allocate() {
    if (m_free == kNone) {
        m_nodes.emplace_back();
        return static_cast<int>(m_nodes.size()) - 1;
    }
    int node = m_free;
    m_free = At(node).parent;
    At(node) = Node{};
    return node;
}

void AabbTree::Free(int node) {
    At(node) = Node{};
    At(node).height = -1;
    At(node).parent = m_free;
    m_free = node;
}

int AabbTree::Insert(const Aabb& bounds, int value) {
    int leaf = Allocate();
    At(leaf).box = bounds.Expanded(kMargin);
    At(leaf).value = value;
    InsertLeaf(leaf);
    ++m_leafCount;
    return leaf;
}

void AabbTree::Remove(int leaf) {
    RemoveLeaf(leaf);
    Free(leaf);
    --m_leafCount;
}

bool AabbTree::Update(int leaf, const Aabb& bounds, const Vector3& displacement) {
    if (Holds(At(leaf).box, bounds)) return false;
    RemoveLeaf(leaf);
    Aabb fat = bounds.Expanded(kMargin);
    // What a script moves each step keeps moving the same way: its box reaches a few steps
    // ahead, so that it leaves the box (and is moved in the tree) only every few steps. A jump
    // reaches no further than kMaxReach, so that a teleported box does not stay huge.
    for (int i = 0; i < 3; ++i) {
        const float ahead = std::clamp(kPredictedMoves * displacement[i], -kMaxReach, kMaxReach);
        if (ahead < 0.0f)
            fat.min[i] += ahead;
        else
            fat.max[i] += ahead;
    }
    At(leaf).box = fat;
    InsertLeaf(leaf);
    return true;
}

void AabbTree::InsertLeaf(int leaf) {
    if (m_root == kNone) {
        m_root = leaf;
        At(leaf).parent = kNone;
        return;
    }
    // Walk down to the sibling whose union with the leaf adds the least area.
    const Aabb box = At(leaf).box;
    int index = m_root;
    while (!At(index).IsLeaf()) {
        const Node& node = At(index);
        float area = Area(node.box);
        float combined = Area(Union(node.box, box));
        float here = 2.0f * combined;               // a new parent of this node and the leaf
        float inherited = 2.0f * (combined - area);  // what going deeper adds to this node
        auto descendCost = [&](int child) {
            const Node& c = At(child);
            float grown = Area(Union(c.box, box));
            return c.IsLeaf() ? grown + inherited : grown - Area(c.box) + inherited;
        };
        float left = descendCost(node.left);
        float right = descendCost(node.right);
        if (here < left && here < right) break;
        index = left < right ? node.left : node.right;
    }

    int sibling = index;
    int oldParent = At(sibling).parent;
    int parent = Allocate();
    At(parent).parent = oldParent;
    At(parent).box = Union(box, At(sibling).box);
    At(parent).height = At(sibling).height + 1;
    At(parent).left = sibling;
    At(parent).right = leaf;
    At(sibling).parent = parent;
    At(leaf).parent = parent;
    if (oldParent == kNone) {
        m_root = parent;
    } else if (At(oldParent).left == sibling) {
        At(oldParent).left = parent;
    } else {
        At(oldParent).right = parent;
    }
    Refit(At(leaf).parent);
}

void AabbTree::RemoveLeaf(int leaf) {
    if (leaf == m_root) {
        m_root = kNone;
        return;
    }
    int parent = At(leaf).parent;
    int grandParent = At(parent).parent;
    int sibling = At(parent).left == leaf ? At(parent).right : At(parent).left;
    if (grandParent == kNone) {
        m_root = sibling;
        At(sibling).parent = kNone;
    } else {
        if (At(grandParent).left == parent)
            At(grandParent).left = sibling;
        else
            At(grandParent).right = sibling;
        At(sibling).parent = grandParent;
        Refit(grandParent);
    }
    Free(parent);
    At(leaf).parent = kNone;
}

void AabbTree::Refit(int node) {
    while (node != kNone) {
        node = Balance(node);
        Node& n = At(node);
        n.height = 1 + std::max(At(n.left).height, At(n.right).height);
        n.box = Union(At(n.left).box, At(n.right).box);
        node = n.parent;
    }
}

// One rotation at `a` when its children's heights differ by more than one: the taller
// child is lifted into a's place. Returns the node now where `a` was.
int AabbTree::Balance(int a) {
    if (At(a).IsLeaf() || At(a).height < 2) return a;
    int b = At(a).left;
    int c = At(a).right;
    int balance = At(c).height - At(b).height;
    if (balance >= -1 && balance <= 1) return a;

    bool rightTaller = balance > 1;
    int up = rightTaller ? c : b;
    int f = At(up).left;
    int g = At(up).right;

    // `up` takes a's place.
    At(up).left = a;
    At(up).parent = At(a).parent;
    At(a).parent = up;
    if (At(up).parent == kNone) {
        m_root = up;
    } else if (At(At(up).parent).left == a) {
        At(At(up).parent).left = up;
    } else {
        At(At(up).parent).right = up;
    }

    // The taller of up's children stays with `up`; the other goes under `a`.
    int stay = At(f).height > At(g).height ? f : g;
    int move = stay == f ? g : f;
    At(up).right = stay;
    if (rightTaller)
        At(a).right = move;
    else
        At(a).left = move;
    At(move).parent = a;
    Node& na = At(a);
    na.box = Union(At(na.left).box, At(na.right).box);
    na.height = 1 + std::max(At(na.left).height, At(na.right).height);
    Node& nu = At(up);
    nu.box = Union(At(nu.left).box, At(nu.right).box);
    nu.height = 1 + std::max(At(nu.left).height, At(nu.right).height);
    return up;
}

}  // namespace varno::engine::detail
