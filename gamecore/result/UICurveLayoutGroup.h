#pragma once
// UICurveLayoutGroup: lays its active children out along an arc that bulges upwards, the
// middle child highest, each child turned to follow the curve - a row of stars or medals.
// Children sit m_spacingAngle degrees apart on a circle of m_radius reference units whose
// top touches this rectangle's centre. Cells are managed with TransformExtension: the
// first child is the template, kept inactive, and is not laid out.
#include "engine/ui/LayoutController.h"

namespace varno {

class UICurveLayoutGroup : public engine::LayoutController {
public:
    float m_radius = 600.0f;
    float m_spacingAngle = 12.0f;  // degrees between neighbours
    bool m_rotateChildren = true;

    // Makes exactly `count` active cells (copies of the template) and lays them out.
    void SetCellsCount(int count);

    void SetLayout() override;
    int LayoutPass() const override { return 1; }
};

}  // namespace varno
