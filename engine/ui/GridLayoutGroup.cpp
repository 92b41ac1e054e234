/*
 * Places children in equal cells and reports the size such a grid asks for. The size queries work
 * out columns and rows from the child count, the constraint and, for the rows of a flexible grid,
 * the current width. The layout pass settles how many children make a line, aligns the block of
 * cells, then turns each child's index into a column and a row.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace varno::engine {
namespace {

// Rounds up, so that a partly filled line counts: 7 by 3 gives 9 / 3 = 3.
int CeilDiv(int n, int by) { return by <= 0 ? n : (n + by - 1) / by; }

}  // namespace

int GridLayoutGroup::FittingCount(RectAxis axis) const {
    int a = static_cast<int>(axis);
    float step = m_cellSize[a] + m_spacing[a];
    if (step <= 0.0f) return INT_MAX;
    RectTransform* rt = rectTransform();
    float size = rt ? rt->rect().size()[a] : 0.0f;
    // The last cell has no spacing after it, so one spacing is added back before dividing: 320
    // units inside the padding with cells of 100 and spacing 10 give 330 / 110 = 3.
    float inner = size - (axis == RectAxis::Horizontal ? padding().horizontal() : padding().vertical());
    // A little slack so that an exact fit is not lost to rounding.
    return std::max(1, static_cast<int>(std::floor((inner + m_spacing[a] + 0.001f) / step)));
}

// The reverse of FittingCount: 3 cells of 100 with spacing 10 take 330 - 10 = 320, plus the
// padding.
float GridLayoutGroup::Extent(RectAxis axis, int cells) const {
    int a = static_cast<int>(axis);
    float padding = axis == RectAxis::Horizontal ? this->padding().horizontal() : this->padding().vertical();
    return padding + (m_cellSize[a] + m_spacing[a]) * static_cast<float>(cells) - m_spacing[a];
}

float GridLayoutGroup::GetMinSize(RectAxis axis) const {
    int n = static_cast<int>(rectChildren().size());
    // A flexible grid can narrow to a single column. Its height has no such slack, so the vertical
    // minimum is the preferred height.
    if (axis == RectAxis::Horizontal) {
        int columns = m_constraint == GridConstraint::FixedColumnCount ? m_constraintCount
                      : m_constraint == GridConstraint::FixedRowCount  ? CeilDiv(n, m_constraintCount)
                                                                       : 1;
        return Extent(axis, columns);
    }
    return GetPreferredSize(axis);
}

float GridLayoutGroup::GetPreferredSize(RectAxis axis) const {
    int n = static_cast<int>(rectChildren().size());
    if (axis == RectAxis::Horizontal) {
        // Without a constraint the preferred width aims at a roughly square grid: 10 children ask
        // for 4 columns.
        int columns = m_constraint == GridConstraint::FixedColumnCount ? m_constraintCount
                      : m_constraint == GridConstraint::FixedRowCount
                          ? CeilDiv(n, m_constraintCount)
                          : static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        return Extent(axis, columns);
    }
    // A flexible grid counts rows from the columns its current width holds, not from the square
    // estimate above, so the width must be settled before the height is asked for.
    int rows = m_constraint == GridConstraint::FixedColumnCount ? CeilDiv(n, m_constraintCount)
               : m_constraint == GridConstraint::FixedRowCount  ? m_constraintCount
                                                                : CeilDiv(n, FittingCount(RectAxis::Horizontal));
    return Extent(axis, rows);
}

void GridLayoutGroup::SetLayout() {
    if (!rectTransform()) return;
    const std::vector<RectTransform*>& children = rectChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;

    int columns = 1, rows = 1;
    if (m_constraint == GridConstraint::FixedColumnCount) {
        columns = m_constraintCount;
        rows = CeilDiv(n, columns);
    } else if (m_constraint == GridConstraint::FixedRowCount) {
        rows = m_constraintCount;
        columns = CeilDiv(n, rows);
    } else {
        columns = FittingCount(RectAxis::Horizontal);
        rows = FittingCount(RectAxis::Vertical);
    }

    // The used counts are capped by what n children can fill, so that empty columns do not shift
    // the aligned block: 2 children in a row with room for 5 are aligned as 2 columns.
    int perMainAxis = 0, usedColumns = 0, usedRows = 0;
    if (m_startAxis == GridAxis::Horizontal) {
        perMainAxis = columns;
        usedColumns = std::clamp(columns, 1, n);
        usedRows = std::clamp(rows, 1, CeilDiv(n, perMainAxis));
    } else {
        perMainAxis = rows;
        usedRows = std::clamp(rows, 1, n);
        usedColumns = std::clamp(columns, 1, CeilDiv(n, perMainAxis));
    }

    Vector2 required{usedColumns * m_cellSize.x + (usedColumns - 1) * m_spacing.x,
                     usedRows * m_cellSize.y + (usedRows - 1) * m_spacing.y};
    Vector2 start{StartOffset(RectAxis::Horizontal, required.x), StartOffset(RectAxis::Vertical, required.y)};
    // Relies on the values of GridCorner: odd ones are right corners, and 2 and 3 are lower ones.
    // Renumbering the enum would break this.
    bool fromRight = static_cast<int>(m_startCorner) % 2 == 1;
    bool fromBottom = static_cast<int>(m_startCorner) / 2 == 1;

    for (int i = 0; i < n; ++i) {
        // With 3 children to a row, index 3 gives column 0, row 1; starting from the right, that
        // column becomes 3 - 1 - 0 = 2.
        int column = m_startAxis == GridAxis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int row = m_startAxis == GridAxis::Horizontal ? i / perMainAxis : i % perMainAxis;
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = usedRows - 1 - row;
        SetChildAlongAxis(*children[i], RectAxis::Horizontal, start.x + (m_cellSize.x + m_spacing.x) * column,
                          m_cellSize.x);
        SetChildAlongAxis(*children[i], RectAxis::Vertical, start.y + (m_cellSize.y + m_spacing.y) * row,
                          m_cellSize.y);
    }
}

}  // namespace varno::engine
