#pragma once

#include "gui/richtile/RichTileCellFrame.h"

namespace gui
{

// A cell of a rich list: shows one item at a time and picks its background as a rich tile's
// cell does.
class RichListCellFrame : public RichTileCellFrame
{
public:
    // Autoreleased.
    static RichListCellFrame* create();
};

} // namespace gui
