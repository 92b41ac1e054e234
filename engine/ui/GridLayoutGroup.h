#pragma once
// GridLayoutGroup: children as equal cells (cellSize, spacing apart), filled row by row
// (startAxis Horizontal) or column by column from startCorner. The number of columns
// follows the width unless fixed by the constraint (columns or rows).
#include "engine/scene/ChangeStamp.h"
#include "engine/ui/LayoutGroup.h"

#include <memory>

namespace varno::engine {

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup final : public LayoutGroup {
public:
    bool TracksLayoutInputs() const override { return true; }
    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;

    Vector2 cellSize() const { return m_cellSize; }
    void SetCellSize(const Vector2& size) { ChangeStamp::Assign(m_cellSize, size); }
    Vector2 spacing() const { return m_spacing; }
    void SetSpacing(const Vector2& spacing) { ChangeStamp::Assign(m_spacing, spacing); }
    GridCorner startCorner() const { return m_startCorner; }
    void SetStartCorner(GridCorner corner) { ChangeStamp::Assign(m_startCorner, corner); }
    GridAxis startAxis() const { return m_startAxis; }
    void SetStartAxis(GridAxis axis) { ChangeStamp::Assign(m_startAxis, axis); }
    GridConstraint constraint() const { return m_constraint; }
    void SetConstraint(GridConstraint constraint) { ChangeStamp::Assign(m_constraint, constraint); }
    // At least 1.
    int constraintCount() const { return m_constraintCount; }
    void SetConstraintCount(int count) { ChangeStamp::Assign(m_constraintCount, count < 1 ? 1 : count); }

    float GetMinSize(RectAxis axis) const override;
    float GetPreferredSize(RectAxis axis) const override;
    float GetFlexibleSize(RectAxis) const override { return 0.0f; }

    void SetLayout() override;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<GridLayoutGroup>(*this); }

private:
    // Columns and rows as many as fit the inner area on each axis.
    int FittingCount(RectAxis axis) const;
    float Extent(RectAxis axis, int cells) const;

    Vector2 m_cellSize{100.0f, 100.0f};
    Vector2 m_spacing{0.0f};
    GridCorner m_startCorner = GridCorner::UpperLeft;
    GridAxis m_startAxis = GridAxis::Horizontal;
    GridConstraint m_constraint = GridConstraint::Flexible;
    int m_constraintCount = 2;
};

}  // namespace varno::engine
