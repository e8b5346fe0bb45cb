/*
 * Defines the UIView members that need SGNode's full type.
 */
#include "gui/manager/UIView.h"

#include "core/node/SGNode.h"

namespace gui
{

UIView::~UIView() = default;

void UIView::setWidgetNode(engine2d::SGNode* node)
{
    m_node.reset(node);
}

} // namespace gui
