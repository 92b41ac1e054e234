/*
 * Creates the requested cells and places the active ones symmetrically around the middle of an
 * arc.
 */
#include "gamecore/result/UICurveLayoutGroup.h"

#include "core/ui/TransformExtension.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace varno {

void UICurveLayoutGroup::SetCellsCount(int count) {
    TransformExtension::SetChildrenCount(transform(), count);
    SetLayout();
}

void UICurveLayoutGroup::SetLayout() {
    const auto children = TransformExtension::GetActiveChildren(transform());
    // Five children give a middle of 2, so the default spacing puts them at -24, -12, 0, 12 and 24
    // degrees.
    const float middle = (static_cast<float>(children.size()) - 1.0f) * 0.5f;
    for (std::size_t i = 0; i < children.size(); ++i) {
        auto* rect = engine::RectTransform::Of(children[i]->gameObject());
        if (!rect) continue;
        const float degrees = (static_cast<float>(i) - middle) * m_spacingAngle;
        const float radians = glm::radians(degrees);
        // Subtracting 1 from the cosine puts the middle child at height 0 and the others below it:
        // at 12 degrees and radius 600, about 125 across and 13 down.
        rect->SetAnchoredPosition({m_radius * std::sin(radians), m_radius * (std::cos(radians) - 1.0f)});
        // Left of the middle leans left (counter-clockwise), right of it leans right.
        rect->SetLocalEulerAngles({0.0f, 0.0f, m_rotateChildren ? -degrees : 0.0f});
    }
}

}  // namespace varno
