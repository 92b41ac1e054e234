#pragma once
// A dynamic bounding-volume tree over the colliders that do not move on their own: each leaf
// holds a box a little larger than its collider's bounds, so a collider nudged by a tween or
// a script stays in its leaf until it leaves that margin. Inserting, moving and removing a
// leaf touch one path of the tree (kept balanced by rotations); a query visits only the
// branches its box meets. A collider that stands still costs nothing. Internal to
// engine/physics.
#include "engine/physics/Aabb.h"

#include <vector>

namespace varno::engine::detail {

class AabbTree {
public:
    static constexpr int kNone = -1;
    // Room around a leaf's bounds: small next to a platform, large next to a step's drift.
    static constexpr float kMargin = 0.1f;

    // Returns the leaf that holds `value` (any caller's index) under `bounds`.
    int Insert(const Aabb& bounds, int value);
    void Remove(int leaf);
    // How far ahead a moved leaf's box reaches, in moves like its last one, and at most.
    static constexpr float kPredictedMoves = 4.0f;
    static constexpr float kMaxReach = 2.0f;

    // Keeps the leaf while its fat box still holds `bounds`; otherwise moves it, its box
    // reaching ahead along `displacement` (the last move of the bounds). Returns whether it
    // moved.
    bool Update(int leaf, const Aabb& bounds, const Vector3& displacement = Vector3(0.0f));

    // Calls onHit(value) for every leaf whose fat box meets `box`.
    template <typename OnHit>
    void Query(const Aabb& box, OnHit&& onHit) const {
        if (m_root == kNone) return;
        m_stack.clear();
        m_stack.push_back(m_root);
        while (!m_stack.empty()) {
            const Node& node = m_nodes[static_cast<std::size_t>(m_stack.back())];
            m_stack.pop_back();
            if (!node.box.Intersects(box)) continue;
            if (node.IsLeaf()) {
                onHit(node.value);
            } else {
                m_stack.push_back(node.left);
                m_stack.push_back(node.right);
            }
        }
    }

    int height() const { return m_root == kNone ? 0 : m_nodes[static_cast<std::size_t>(m_root)].height; }
    int leafCount() const { return m_leafCount; }

private:
    struct Node {
        Aabb box;
        int parent = kNone;
        int left = kNone;
        int right = kNone;
        int height = 0;  // leaves 0; -1 for a free node
        int value = 0;
        bool IsLeaf() const { return left == kNone; }
    };

    int Allocate();
    void Free(int node);
    void InsertLeaf(int leaf);
    void RemoveLeaf(int leaf);
    // Refits boxes and heights from `node` up to the root, rotating where unbalanced.
    void Refit(int node);
    int Balance(int node);
    Node& At(int index) { return m_nodes[static_cast<std::size_t>(index)]; }

    std::vector<Node> m_nodes;
    int m_root = kNone;
    int m_free = kNone;
    int m_leafCount = 0;
    mutable std::vector<int> m_stack;  // kept between queries so that they allocate nothing
};

}  // namespace varno::engine::detail
