/*
 * Finds the widget under a point, draws a subtree and combines the matrices that transform it. Hit
 * testing walks the children from last to first and drawing from first to last, so of two
 * overlapping ordinary children the one drawn later is found first. Setting a local matrix only
 * records the pointer and queues the widget; updateWorldMatrix later derives the effective
 * transform from the parent's, so a parent has to be up to date before its children.
 */
#include "gui/widget/Widget.h"

#include "gui/graphic/render/IRenderBatch.h"
#include "gui/graphic/render/matrix.h"
#include "gui/scroll/IScroll.h"
#include "gui/widget/widget_settings.h"

namespace gui
{

bool Widget::hitTest(const engine2d::SGPoint& point)
{
    const engine2d::SGPoint origin = getAbsPos(false);
    const auto delta = static_cast<float>(getHitDelta());
    const float left = origin.x - delta;
    const float top = origin.y - delta;
    // The left edge has already moved out by one delta, so the far edge needs two: with delta 5, a
    // widget 100 wide at x 20 accepts 15 to 125, both ends included.
    const float right = left + m_screenSize.width + 2.0f * delta;
    const float bottom = top + m_screenSize.height + 2.0f * delta;
    return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
}

Widget* Widget::findWidgetAt(const engine2d::SGPoint& point)
{
    // A miss here ends the search for the whole subtree, so a child reaching outside this
    // rectangle is found only where the two overlap.
    if (!m_isVisible || !hitTest(point))
    {
        return nullptr;
    }
    if (m_isChildVisible)
    {
        for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        {
            if (!(*it)->getVisible())
            {
                continue;
            }
            if (Widget* found = (*it)->findWidgetAt(point))
            {
                return found;
            }
        }
    }
    // Tested after the children: a transparent widget gives up the touch itself but still lets its
    // children take it.
    if (m_isTransparent)
    {
        return nullptr;
    }
    return m_isSelfVisible ? this : nullptr;
}

Block Widget::getScreenBlock()
{
    const engine2d::SGPoint origin = getAbsPos(false);
    return {origin.x, origin.y, m_screenSize.width, m_screenSize.height};
}

bool Widget::getParentClip(Block& clip)
{
    if (m_parent == nullptr)
    {
        return false;
    }
    clip = m_parent->getScreenBlock();
    return true;
}

void Widget::render(IRenderBatch* batch)
{
    if (!m_isVisible)
    {
        return;
    }
    if (m_isSelfVisible)
    {
        drawSelf(batch);
    }
    if (!m_isChildVisible)
    {
        return;
    }
    // Drawing may call script handlers (a label's resize event) that change the tree: walk
    // a held copy of the child list.
    std::vector<engine2d::Retained<Widget>> children(m_children.begin(), m_children.end());
    // Held for the same reason as the children: a handler run while drawing could otherwise
    // release the bar before its own turn.
    engine2d::Retained<IScroll> scrollBar(m_scrollBar);
    Block clip;
    if (scrollBar)
    {
        clip = getScreenBlock();
        batch->setClip(&clip);
    }
    for (const auto& child : children)
    {
        // Scroll widgets are left out of this pass because the one in the slot is drawn last,
        // above the content.
        if (child->getVisible() && !child->isScrollWidget())
        {
            child->render(batch);
        }
    }
    if (scrollBar)
    {
        // Withdrawn so that the bar is drawn without the content's clip, and because the batch was
        // given the address of a local.
        batch->setClip(nullptr);
        scrollBar->render(batch);
    }
}

void Widget::setLocalMatrix(const float* matrix)
{
    m_localMatrix = matrix;
    m_isMatrixDirty = true;
    Invalid();
}

const float* Widget::getLocalMatrix() const
{
    return m_localMatrix;
}

void Widget::keepLocalMatrixCopy()
{
    // The second test stops a repeated call from copying the storage onto itself.
    if (m_localMatrix == nullptr || m_localMatrix == m_localMatrixCopy)
    {
        return;
    }
    matrixCopy(m_localMatrixCopy, m_localMatrix);
    setLocalMatrix(m_localMatrixCopy);
}

const float* Widget::getWorldMatrix() const
{
    return m_worldMatrix;
}

void Widget::updateWorldMatrix()
{
    // Reads the parent's pointer as it stands and does not recompute it, which is why the
    // recursion below runs only after this widget's own result is set.
    const float* parentWorld = m_parent != nullptr ? m_parent->m_worldMatrix : nullptr;
    if (parentWorld != nullptr && m_localMatrix != nullptr)
    {
        matrixMultiply(m_worldMatrixStorage, parentWorld, m_localMatrix);
        m_worldMatrix = m_worldMatrixStorage;
    }
    else if (parentWorld != nullptr)
    {
        // Without a local matrix the widget shares the parent's pointer instead of copying, so its
        // transform lives in an ancestor's storage.
        m_worldMatrix = parentWorld;
    }
    else if (m_localMatrix != nullptr)
    {
        matrixCopy(m_worldMatrixStorage, m_localMatrix);
        m_worldMatrix = m_worldMatrixStorage;
    }
    else
    {
        m_worldMatrix = nullptr;
    }
    for (const engine2d::Retained<Widget>& child : m_children)
    {
        // Passed on before the recursion so that the mark reaches grandchildren too; this walk
        // does not clear it.
        if (m_isMatrixDirty)
        {
            child->m_isMatrixDirty = true;
        }
        child->updateWorldMatrix();
    }
}

} // namespace gui
