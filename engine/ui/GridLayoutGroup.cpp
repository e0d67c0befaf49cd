/*
 * Arranges the active child rectangles of an object in equal cells and reports how much room such
 * a grid would like. SetLayout records the settings it used, gets columns and rows from
 * CellCounts, then writes anchors, size and position to the children. SettingsChangedSinceLayout
 * compares that record with the public fields, which is how a direct field write is noticed.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"

namespace engine {

namespace {

// Division rounded up for a non-negative a: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
// Zero children give 0, which is why the callers raise the result to at least 1.
int CeilDiv(int a, int b)
{
    return b > 0 ? (a + b - 1) / b : a;
}

} // namespace

void GridLayoutGroup::OnEnable()
{
    UiService& ui = Engine::Current().Service<UiService>();
    ui.Register(this);
    ui.OnLayoutInputChanged(*gameObject());
}

void GridLayoutGroup::OnDisable()
{
    if (UiService* ui = Engine::Current().FindService<UiService>()) {
        ui->Unregister(this);
        ui->OnLayoutInputChanged(*gameObject());
    }
}

GridLayoutGroup::Settings GridLayoutGroup::Current() const
{
    return Settings{padding,   cellSize,       spacing,    startCorner,
                    startAxis, childAlignment, constraint, constraintCount};
}

bool GridLayoutGroup::Same(const Settings& a, const Settings& b)
{
    // A setting added to Settings has to be compared here too, or a change to it would go
    // unnoticed by SettingsChangedSinceLayout.
    return a.padding.left == b.padding.left && a.padding.right == b.padding.right &&
           a.padding.top == b.padding.top && a.padding.bottom == b.padding.bottom &&
           a.cellSize == b.cellSize && a.spacing == b.spacing && a.startCorner == b.startCorner &&
           a.startAxis == b.startAxis && a.childAlignment == b.childAlignment &&
           a.constraint == b.constraint && a.constraintCount == b.constraintCount;
}

bool GridLayoutGroup::SettingsChangedSinceLayout() const
{
    return !laidOut || !Same(used, Current());
}

int GridLayoutGroup::ActiveChildCount() const
{
    int n = 0;
    for (const auto& child : gameObject()->children()) {
        // SetLayout collects its items with the same filter, so the counts and the placed children
        // agree.
        if (child->activeSelf() && child->GetComponent<RectTransform>()) {
            ++n;
        }
    }
    return n;
}

void GridLayoutGroup::CellCounts(int n, int& across, int& down) const
{
    const Vec2 size = gameObject()->GetOrAddComponent<RectTransform>()->size();
    const int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        across = count;
        down = std::max(1, CeilDiv(n, across));
    } else if (constraint == Constraint::FixedRowCount) {
        down = count;
        across = std::max(1, CeilDiv(n, down));
    } else {
        // A row of n cells takes n steps minus one spacing, so one spacing is added before
        // dividing. With 320 free, cells of 100 and spacing 10, (320 + 10) / 110 gives 3; the
        // 0.001 keeps rounding error from making that 2. A step of zero or less falls back to n
        // instead of dividing.
        const float step = cellSize.x + spacing.x;
        const float stepY = cellSize.y + spacing.y;
        across = step > 0 ? static_cast<int>(std::floor(
                                (size.x - padding.left - padding.right + spacing.x + 0.001f) / step))
                          : n;
        down = stepY > 0 ? static_cast<int>(std::floor(
                               (size.y - padding.top - padding.bottom + spacing.y + 0.001f) / stepY))
                         : n;
        across = std::max(1, across);
        down = std::max(1, down);
    }
}

int GridLayoutGroup::ColumnCount() const
{
    const int n = ActiveChildCount();
    int across = 1, down = 1;
    CellCounts(n, across, down);
    if (startAxis == StartAxis::Horizontal) {
        return std::clamp(across, 1, std::max(1, n));
    }
    // Filling downwards, the rows are settled first and the columns follow: 5 children in 3 rows
    // need CeilDiv(5, 3) = 2 columns, capped by the count across.
    const int rows = std::clamp(down, 1, std::max(1, n));
    return std::clamp(across, 1, std::max(1, CeilDiv(n, rows)));
}

int GridLayoutGroup::RowCount() const
{
    const int n = ActiveChildCount();
    int across = 1, down = 1;
    CellCounts(n, across, down);
    if (startAxis == StartAxis::Vertical) {
        return std::clamp(down, 1, std::max(1, n));
    }
    const int columns = std::clamp(across, 1, std::max(1, n));
    return std::clamp(down, 1, std::max(1, CeilDiv(n, columns)));
}

float GridLayoutGroup::preferredWidth() const
{
    const int n = ActiveChildCount();
    int columns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        columns = std::max(1, CeilDiv(n, std::max(1, constraintCount)));
    } else {
        // Without a constraint the wish is a near-square block, whatever the current width: 7
        // children give ceil(2.65) = 3 columns, so 3 * 110 - 10 = 320 with cells of 100, spacing
        // 10 and no padding.
        columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    }
    return padding.left + padding.right + (cellSize.x + spacing.x) * columns - spacing.x;
}

float GridLayoutGroup::preferredHeight() const
{
    const int n = ActiveChildCount();
    int rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        rows = std::max(1, CeilDiv(n, std::max(1, constraintCount)));
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
    } else {
        // Unlike the preferred width, this depends on the current rectangle through CellCounts, so
        // a new width can change the preferred height.
        int across = 1, down = 1;
        CellCounts(n, across, down);
        rows = std::max(1, CeilDiv(n, across));
    }
    return padding.top + padding.bottom + (cellSize.y + spacing.y) * rows - spacing.y;
}

void GridLayoutGroup::SetLayout()
{
    // Recorded before the early return below, so a grid without children also counts as laid out.
    used = Current();
    laidOut = true;
    RectTransform* own = gameObject()->GetOrAddComponent<RectTransform>();
    std::vector<RectTransform*> items;
    for (const auto& child : gameObject()->children()) {
        if (!child->activeSelf()) {
            continue;
        }
        if (RectTransform* r = child->GetComponent<RectTransform>()) {
            items.push_back(r);
        }
    }
    const int n = static_cast<int>(items.size());
    if (n == 0) {
        return;
    }
    const int columns = ColumnCount();
    const int rows = RowCount();
    const int perMainAxis = startAxis == StartAxis::Horizontal ? columns : rows;
    const Vec2 required{columns * cellSize.x + (columns - 1) * spacing.x,
                        rows * cellSize.y + (rows - 1) * spacing.y};
    const Vec2 size = own->size();
    const float availableX = size.x - padding.left - padding.right;
    const float availableY = size.y - padding.top - padding.bottom;
    // The alignment shares out the leftover space: 400 available, 320 required and a share of 0.5
    // shift the block by 40. If the cells need more than is available, the shift is negative.
    const float startX = padding.left + (availableX - required.x) * HorizontalShare(childAlignment);
    const float startY = padding.top + (availableY - required.y) * VerticalShare(childAlignment);
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // Child 5 with 3 cells per line lands at x 2, y 1 when filling rows and at x 1, y 2 when
        // filling columns.
        int x = startAxis == StartAxis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = startAxis == StartAxis::Horizontal ? i / perMainAxis : i % perMainAxis;
        if (fromRight) {
            x = columns - 1 - x;
        }
        if (fromBottom) {
            y = rows - 1 - y;
        }
        RectTransform* item = items[static_cast<std::size_t>(i)];
        const float left = startX + (cellSize.x + spacing.x) * x;
        const float top = startY + (cellSize.y + spacing.y) * y;
        // With both anchors at the parent's top left, the size delta is the whole size and
        // positions count from that corner, y pointing up. The position is the pivot's: left 110,
        // cell 100 and pivot 0.5 give x 160, and top 0 gives y -50.
        item->SetAnchors({0, 1}, {0, 1});
        item->SetSizeDelta(cellSize);
        const Vec2 pivot = item->pivot();
        item->SetAnchoredPosition({left + cellSize.x * pivot.x, -top - cellSize.y * (1.0f - pivot.y)});
    }
}

} // namespace engine
