#pragma once

#include <functional>

namespace gui
{

class Frame;

// Calls the script function under a handler id with a new cell's frame and the cell's
// 1-based position. The script module installs it; without one, set-up handlers are not
// called. Main thread only.
using CellSetupCaller = std::function<void(int handler, Frame* frame, int position)>;
void setCellSetupCaller(CellSetupCaller caller);
const CellSetupCaller& getCellSetupCaller();

// Grids of cells larger than this are refused: each cell is a widget the script fills.
constexpr int kMaxCellSlots = 10000;

} // namespace gui
