/*
 * Creates autoreleased cell frames, which a list retains to keep.
 */
#include "gui/richlist/RichListCellFrame.h"

namespace gui
{

RichListCellFrame* RichListCellFrame::create()
{
    auto* frame = new RichListCellFrame();
    frame->autorelease();
    return frame;
}

} // namespace gui
