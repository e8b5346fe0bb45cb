/*
 * Manages a grid of cell frames held in a vector of slots, where the index gives the row and
 * column. cellInfo records the geometry and makes empty slots, setupCell then fills those slots
 * and keeps the script handler, and setCount appends further cells or hides surplus ones. Position
 * and size are given to a cell when it is created, so the geometry has to be set before that.
 * Touches and setSelectIdx share one selected index, mirrored in the checked state of the cells.
 */
#include "gui/richtile/RichTile.h"

#include "core/log/SGLog.h"
#include "core/base/SGScriptEngineHolder.h"
#include "gui/manager/ui_settings.h"
#include "gui/richtile/RichTileCellFrame.h"
#include "gui/richtile/cell_setup.h"

#include <algorithm>

namespace gui
{

RichTile::~RichTile()
{
    engine2d::releaseScriptHandler(m_handler);
}

RichTile* RichTile::create()
{
    auto* tile = new RichTile();
    tile->autorelease();
    return tile;
}

int RichTile::getColumnsForLayout() const
{
    // At least 1, because the result divides the slot number in createCell and setCount.
    return std::max(m_cols, 1);
}

void RichTile::cellInfo(int rows, int cols, int gapX, int gapY, int cellWidth, int cellHeight,
                        bool scaled)
{
    m_rows = rows;
    m_cols = cols;
    const float factor = scaled ? getScaleFactor() : 1.0f;
    // Each value is truncated on its own: a gap of 5 at a factor of 1.5 becomes 7.
    m_gapX = static_cast<int>(static_cast<float>(gapX) * factor);
    m_gapY = static_cast<int>(static_cast<float>(gapY) * factor);
    m_cellWidth = static_cast<int>(static_cast<float>(cellWidth) * factor);
    m_cellHeight = static_cast<int>(static_cast<float>(cellHeight) * factor);
    removeCells();
    // Dividing the limit avoids overflow in rows * cols. With 100 columns the quotient is 100, so
    // 100 rows pass and 101 are refused. The old cells are gone by then either way.
    if (rows < 1 || cols < 1 || rows > kMaxCellSlots / cols)
    {
        engine2d::SGLogError("rich tile %s: no cells for a grid of %d rows and %d columns "
                              "(1 to %d cells)",
                              m_name.c_str(), rows, cols, kMaxCellSlots);
        return;
    }
    m_cells.resize(static_cast<size_t>(rows * cols));
}

void RichTile::removeCells()
{
    std::vector<engine2d::Retained<RichTileCellFrame>> cells;
    // The member is emptied first, so code reached while a frame is being removed finds no cells,
    // and the local references keep the frames alive until the loop is done.
    cells.swap(m_cells);
    for (const auto& frame : cells)
    {
        removeWidget(frame.get());
    }
}

// The slot must already exist in m_cells. With 3 columns, slot 5 is column 2 of row 1, so a gap of
// 2 and a width of 10 put it at x = 12 * 2 = 24.
void RichTile::createCell(int slot)
{
    RichTileCellFrame* frame = RichTileCellFrame::create();
    frame->setSkin(m_skin.get());
    const int columns = getColumnsForLayout();
    frame->setPosition(
        engine2d::SGPoint(static_cast<float>((m_gapX + m_cellWidth) * (slot % columns)),
                          static_cast<float>((m_gapY + m_cellHeight) * (slot / columns))),
        false);
    frame->setSize(
        engine2d::SGSize(static_cast<float>(m_cellWidth), static_cast<float>(m_cellHeight)), false);
    frame->setName("frameCell");
    addWidget(frame);
    m_cells[static_cast<size_t>(slot)].reset(frame);
}

void RichTile::setupCell(int handler)
{
    // Setting the same handler again must not release it, as it stays in use.
    if (handler != m_handler)
    {
        engine2d::releaseScriptHandler(m_handler);
        m_handler = handler;
    }
    // Cells made by an earlier set-up leave the tree, so they are neither drawn nor touched.
    const size_t slots = m_cells.size();
    removeCells();
    m_cells.resize(slots);
    m_count = static_cast<int>(slots);
    for (size_t slot = 0; slot < slots; ++slot)
    {
        createCell(static_cast<int>(slot));
    }
}

void RichTile::setCount(int count)
{
    // Setting the current count returns here and therefore keeps the selection.
    if (count < 0 || count == m_count)
    {
        return;
    }
    if (count > kMaxCellSlots)
    {
        engine2d::SGLogError("rich tile %s: count %d is above %d cells", m_name.c_str(), count,
                              kMaxCellSlots);
        return;
    }
    // The set-up handler may drop the script's last reference to the tile.
    engine2d::Retained<RichTile> keep(this);
    m_count = count;
    // Noted before the loop, which changes the size it is compared with.
    const bool isGrowing = static_cast<int>(m_cells.size()) < count;
    while (static_cast<int>(m_cells.size()) < count)
    {
        // The slot is appended before createCell writes to it, and the cell is already in the tree
        // when the handler receives it.
        m_cells.emplace_back();
        const int slot = static_cast<int>(m_cells.size()) - 1;
        createCell(slot);
        const CellSetupCaller& caller = getCellSetupCaller();
        if (m_handler != 0 && caller)
        {
            caller(m_handler, m_cells[static_cast<size_t>(slot)].get(), slot + 1);
        }
    }
    if (isGrowing)
    {
        m_cells.shrink_to_fit();
    }
    // Surplus cells are hidden, not destroyed. After going from 5 to 2, a count of 4 shows slots 2
    // and 3 again without calling the handler. Comparing with m_count lets a count set by the
    // handler during the loop hold.
    for (size_t slot = 0; slot < m_cells.size(); ++slot)
    {
        if (m_cells[slot])
        {
            m_cells[slot]->setVisible(static_cast<int>(slot) < m_count);
        }
    }
    setSelectIdx(-1);
    // Rounds up to whole rows: 7 cells in 3 columns give 6 / 3 + 1 = 3 rows. Each row includes its
    // gap, the last one too.
    const float height = m_count > 0
                             ? static_cast<float>((m_gapY + m_cellHeight) *
                                                  ((m_count - 1) / getColumnsForLayout() + 1))
                             : 0.0f;
    setSize(engine2d::SGSize(m_screenSize.width, height), false);
}

int RichTile::getCount() const
{
    return m_count;
}

int RichTile::getRows() const
{
    return m_rows;
}

int RichTile::getCols() const
{
    return m_cols;
}

RichTileCellFrame* RichTile::getFrame(int slot) const
{
    if (slot < 0 || slot >= static_cast<int>(m_cells.size()))
    {
        return nullptr;
    }
    return m_cells[static_cast<size_t>(slot)].get();
}

int RichTile::getSlotCount() const
{
    return static_cast<int>(m_cells.size());
}

int RichTile::getHandler() const
{
    return m_handler;
}

int RichTile::getSelectIdx() const
{
    return m_selected;
}

void RichTile::setSelectIdx(int slot)
{
    // Tested against the slots, not the count in use, so a hidden cell can be selected from code.
    m_selected = slot >= 0 && slot < static_cast<int>(m_cells.size()) ? slot : -1;
    for (size_t i = 0; i < m_cells.size(); ++i)
    {
        if (m_cells[i])
        {
            m_cells[i]->setChecked(static_cast<int>(i) == m_selected);
        }
    }
}

bool RichTile::onTouchBegan(const engine2d::SGPoint& point)
{
    m_selected = -1;
    for (size_t i = 0; i < m_cells.size(); ++i)
    {
        RichTileCellFrame* frame = m_cells[i].get();
        if (frame == nullptr)
        {
            continue;
        }
        // Hidden cells are not hit, and a touch that hits no cell leaves the selection cleared.
        const bool isHit = frame->getVisible() && frame->hitTest(point);
        frame->setChecked(isHit);
        if (isHit)
        {
            m_selected = static_cast<int>(i);
        }
    }
    return true;
}

void RichTile::onTouchCancelled(const engine2d::SGPoint&)
{
    setSelectIdx(-1);
}

} // namespace gui
