/*
 * Helpers for working on the direct children of a transform, used for cell lists and for model
 * frames. SetChildrenCount grows a list through AddChild and otherwise reuses cells by switching
 * them on and off. RemoveAllChildren takes away every child, including a cell template, after
 * which SetChildrenCount has nothing to copy and returns.
 */
#include "core/ui/TransformExtension.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectLifetime.h"

#include <algorithm>
#include <cmath>

namespace varno::TransformExtension {

std::vector<engine::Transform*> GetAllChildrenList(engine::Transform& parent) {
    std::vector<engine::Transform*> children;
    for (int i = 0; i < parent.childCount(); ++i) children.push_back(&parent.GetChild(i));
    return children;
}

std::vector<engine::Transform*> GetActiveChildren(engine::Transform& parent) {
    std::vector<engine::Transform*> children;
    for (int i = 0; i < parent.childCount(); ++i)
        if (parent.GetChild(i).gameObject().activeSelf()) children.push_back(&parent.GetChild(i));
    return children;
}

engine::GameObject* AddChild(engine::Transform& parent, const engine::GameObject* templateObject) {
    if (!templateObject) return nullptr;
    engine::GameObject* copy = engine::Instantiate(*templateObject, &parent);
    if (!copy) return nullptr;
    const engine::Transform& source = templateObject->transform();
    copy->transform().SetLocalPosition(source.localPosition());
    copy->transform().SetLocalScale(source.localScale());
    copy->transform().SetLocalRotation(source.localRotation());
    // Needed because the source may be inactive, as SetChildrenCount leaves its own template.
    copy->SetActive(true);
    return copy;
}

// Cells are only added or switched off, not destroyed. With 3 children and a count of 4, two
// copies are added to make 5 and children 1 to 4 are active; a later count of 1 leaves only child
// 1 active.
void SetChildrenCount(engine::Transform& parent, int cellsCount) {
    if (parent.childCount() == 0) return;
    engine::GameObject& cellTemplate = parent.GetChild(0).gameObject();
    while (parent.childCount() < cellsCount + 1) AddChild(parent, &cellTemplate);
    for (int i = 1; i < parent.childCount(); ++i) parent.GetChild(i).gameObject().SetActive(i <= cellsCount);
    if (cellTemplate.activeSelf()) cellTemplate.SetActive(false);
}

}  // namespace varno::TransformExtension

namespace varno::TransformTools {

// An object of (2, 4, 1) in a border of (1, 1, 1) gives ratios 0.5, 0.25 and 1, so the scale is
// 0.25. A flat object with size 0 on one axis gives infinity there when the border is not 0, and
// the other axes decide.
float Calculate3DObjectScale(const engine::Vector3& objectSize, const engine::Vector3& borderSize) {
    const float x = std::abs(borderSize.x / objectSize.x);
    const float y = std::abs(borderSize.y / objectSize.y);
    const float z = std::abs(borderSize.z / objectSize.z);
    return std::min({x, y, z});
}

void RemoveAllChildren(engine::Transform& parent, bool running) {
    // Counting down keeps the remaining indices valid when a child leaves the list at once.
    for (int i = parent.childCount() - 1; i >= 0; --i) {
        engine::GameObject& child = parent.GetChild(i).gameObject();
        if (running) {
            // Destroy takes effect at the end of the frame, so the child is hidden now.
            child.SetActive(false);
            engine::Destroy(&child);
        } else {
            engine::DestroyImmediate(&child);
        }
    }
}

}  // namespace varno::TransformTools
