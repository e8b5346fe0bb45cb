#include "gui/richtile/RichTileCellFrame.h"

#include "gui/widget/skin_images.h"

namespace gui
{

RichTileCellFrame* RichTileCellFrame::create()
{
    auto* frame = new RichTileCellFrame();
    frame->autorelease();
    return frame;
}

void RichTileCellFrame::refreshContent()
{
    updateSkin();
    Frame::refreshContent();
}

void RichTileCellFrame::updateSkin()
{
    if (!m_skin)
    {
        return;
    }
    // Set directly: this runs inside the refresh, which must not queue the frame again.
    m_image.reset(
        m_skin->getStateImage(checkableBackgroundIndex(m_isEnabled, m_skinState, m_isChecked)));
}

} // namespace gui
