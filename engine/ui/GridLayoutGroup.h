#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// Space kept free inside a layout group's rectangle, in canvas units.
struct RectPadding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

// Places the active child rectangles of its object in a grid of equal cells, filling rows (or columns)
// from a start corner, the block aligned inside the padded rectangle. Runs in the layout pass (or when
// forced); children get top-left anchors and the cell size.
class GridLayoutGroup : public Cloneable<GridLayoutGroup> {
public:
    enum class Corner {
        UpperLeft,
        UpperRight,
        LowerLeft,
        LowerRight
    };
    enum class StartAxis {
        Horizontal,
        Vertical
    };
    enum class Constraint {
        Flexible,
        FixedColumnCount,
        FixedRowCount
    };

    RectPadding padding;
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Positions the children now.
    void SetLayout();
    // Columns and rows the current children take in the current rectangle.
    int ColumnCount() const;
    int RowCount() const;
    // Size the children need: padding plus cells and spacing.
    float preferredWidth() const;
    float preferredHeight() const;

private:
    int ActiveChildCount() const;
    // Cells across and down before clamping to the child count.
    void CellCounts(int children, int& across, int& down) const;
};

} // namespace engine
