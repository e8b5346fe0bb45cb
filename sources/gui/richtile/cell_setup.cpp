/*
 * Keeps the one process-wide function through which new cells reach the script; it is empty until
 * set.
 */
#include "gui/richtile/cell_setup.h"

namespace gui
{

namespace
{

CellSetupCaller& cellSetupCaller()
{
    static CellSetupCaller caller;
    return caller;
}

} // namespace

void setCellSetupCaller(CellSetupCaller caller)
{
    cellSetupCaller() = std::move(caller);
}

const CellSetupCaller& getCellSetupCaller()
{
    return cellSetupCaller();
}

} // namespace gui
