#include "gui/manager/UIView.h"

#include "core/node/SGNode.h"

namespace gui
{

UIView::~UIView()
{
    setWidgetNode(nullptr);
}

void UIView::setWidgetNode(engine2d::SGNode* node)
{
    if (node != nullptr)
    {
        node->retain();
    }
    if (m_node != nullptr)
    {
        m_node->release();
    }
    m_node = node;
}

} // namespace gui
