#pragma once
// Lists of children used as cells: the first child is the template of the others.
#include "engine/math/Math.h"

#include <vector>

namespace varno::engine {
class GameObject;
class Transform;
}  // namespace varno::engine

namespace varno::TransformExtension {

// The direct children, in order.
std::vector<engine::Transform*> GetAllChildrenList(engine::Transform& parent);
// The direct children whose own active flag is set.
std::vector<engine::Transform*> GetActiveChildren(engine::Transform& parent);
// Copies `templateObject` under `parent` with the template's local pose, active; none for no template.
engine::GameObject* AddChild(engine::Transform& parent, const engine::GameObject* templateObject);
// Makes children 1..cellsCount active copies of child 0 (the template), deactivates the
// children after them and the template itself. No children: nothing.
void SetChildrenCount(engine::Transform& parent, int cellsCount);

}  // namespace varno::TransformExtension

namespace varno::TransformTools {

// The largest uniform scale that fits a box of `objectSize` into one of `borderSize`: the
// smallest of the per-axis ratios (by magnitude).
float Calculate3DObjectScale(const engine::Vector3& objectSize, const engine::Vector3& borderSize);

// From the last child to the first: while the engine runs frames, deactivated and destroyed
// at the end of the frame; otherwise destroyed at once.
void RemoveAllChildren(engine::Transform& parent, bool running = true);

}  // namespace varno::TransformTools
