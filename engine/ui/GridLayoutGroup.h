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

    // The layout it makes changes when it is enabled or disabled: its canvas is laid out again.
    void OnEnable() override;
    void OnDisable() override;

    // Positions the children now.
    void SetLayout();
    // True when a setting above differs from what the last SetLayout used (the fields are written
    // directly, so the layout pass asks instead of being told).
    bool SettingsChangedSinceLayout() const;
    // Columns and rows the current children take in the current rectangle.
    int ColumnCount() const;
    int RowCount() const;
    // Size the children need: padding plus cells and spacing.
    float preferredWidth() const;
    float preferredHeight() const;

private:
    struct Settings {
        RectPadding padding;
        Vec2 cellSize;
        Vec2 spacing;
        Corner startCorner = Corner::UpperLeft;
        StartAxis startAxis = StartAxis::Horizontal;
        TextAnchor childAlignment = TextAnchor::UpperLeft;
        Constraint constraint = Constraint::Flexible;
        int constraintCount = 0;
    };
    Settings Current() const;
    static bool Same(const Settings& a, const Settings& b);

    int ActiveChildCount() const;
    // Cells across and down before clamping to the child count.
    void CellCounts(int children, int& across, int& down) const;

    Settings used;
    bool laidOut = false;
};

} // namespace engine
