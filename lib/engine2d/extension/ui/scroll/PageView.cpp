/*
 * Lays pages side by side in a row, with page i at x = width * (i - current page) when at rest,
 * and moves the whole row by drags and timed turns. Touches on the view and those reported by
 * child widgets both end in handleScrollPress, handleScrollMove and handleScrollRelease. Drags and
 * turns shift the row through dragPagesBy, which stops it at the first and last page. A release
 * calls scrollToPage, which only sets up a turn; update then carries it out frame by frame and
 * sends the turning event.
 */
#include "extension/ui/scroll/PageView.h"

#include "core/base/SGArray.h"
#include "core/layers/create_initialised.h"
#include "core/touch/SGTouch.h"

#include <cmath>

namespace engine2d::ui
{

namespace
{

// getPage uses static_cast<Layout*>, so the array must hold nothing but Layouts.
constexpr SGElementClass kPageClass = elementClassOf<Layout>("Layout");
// Each page is a child too, and the current page index counts in the array.
constexpr SGContainerOwner kPagesOwner{"PageView", "addPage, insertPage or removePage"};

constexpr float kTurnSeconds = 0.2f;

} // namespace

PageView::PageView() = default;

PageView::~PageView()
{
    if (m_pages)
    {
        m_pages->removeAllObjects();
    }
    m_listener.clear();
}

PageView* PageView::create()
{
    return createInitialised<PageView>([](PageView* view) { return view->init(); });
}

bool PageView::init()
{
    if (!Layout::init())
    {
        return false;
    }
    m_pages.reset(SGArray::create());
    m_pages->setElementClass(&kPageClass);
    m_pages->setOwner(&kPagesOwner);
    // Neighbour pages sit one width to either side, so without clipping they would be drawn
    // outside the view.
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void PageView::onEnter()
{
    Layout::onEnter();
    // Turns advance only in update; without this call scrollToPage would set one up that never
    // moves.
    scheduleUpdate();
}

int PageView::pageCount() const
{
    // Gives 0 until init has created the array, so a size change during the base init finds no
    // pages instead of a null pointer.
    return m_pages ? static_cast<int>(m_pages->count()) : 0;
}

Layout* PageView::getPage(int index) const
{
    if (index < 0 || index >= pageCount())
    {
        return nullptr;
    }
    return static_cast<Layout*>(m_pages->objectAtIndex(static_cast<unsigned int>(index)));
}

SGArray* PageView::getPages() const
{
    return m_pages.get();
}

int PageView::getCurPageIndex() const
{
    return m_curPageIndex;
}

bool PageView::isAutoScrolling() const
{
    return m_isAutoScrolling;
}

void PageView::addEventListenerPageView(SGObject* target, SEL_WidgetEvent selector)
{
    m_listener.set(target, selector);
}

void PageView::addWidgetToPage(Widget* widget, int pageIndex, bool forceCreate)
{
    if (widget == nullptr || pageIndex < 0)
    {
        return;
    }
    if (pageIndex < pageCount())
    {
        getPage(pageIndex)->addChild(widget);
        return;
    }
    // Only one page is appended, however large the index: with 2 pages, index 7 puts the widget on
    // the new page 2.
    if (forceCreate)
    {
        Layout* page = Layout::create();
        page->setSize(getSize());
        page->addChild(widget);
        addPage(page);
    }
}

void PageView::addPage(Layout* page)
{
    if (page == nullptr || page->getWidgetType() != WidgetTypeContainer ||
        m_pages->containsObject(page))
    {
        return;
    }
    if (!page->getSize().equals(getSize()))
    {
        page->setSize(getSize());
    }
    // Read before the page enters the array, so pageCount() is still the new page's own index:
    // with width 400, 3 pages and current page 1, it goes to x = 800.
    page->setPosition(
        SGPoint(getSize().width * static_cast<float>(pageCount() - m_curPageIndex), 0));
    m_pages->addObject(page);
    addChild(page);
    updateBoundaryPages();
}

void PageView::insertPage(Layout* page, int index)
{
    if (index < 0 || page == nullptr || page->getWidgetType() != WidgetTypeContainer ||
        m_pages->containsObject(page))
    {
        return;
    }
    // An index at or past the end appends, so 9 in a view of 2 pages gives page 2.
    if (index >= pageCount())
    {
        addPage(page);
        return;
    }
    const float width = getSize().width;
    m_pages->insertObject(page, static_cast<unsigned int>(index));
    page->setPosition(SGPoint(width * static_cast<float>(index - m_curPageIndex), 0));
    addChild(page);
    if (!page->getSize().equals(getSize()))
    {
        page->setSize(getSize());
    }
    // Moves the pages behind the new one a width to the right: inserting at 1 with width 400 and
    // current page 0 puts the new page at 400 and sends the old page 1 to 800. The current index
    // is kept, so a page inserted at that index takes the visible place.
    for (int i = index + 1; i < pageCount(); ++i)
    {
        Layout* later = getPage(i);
        later->setPosition(SGPoint(later->getPosition().x + width, 0));
    }
    updateBoundaryPages();
}

void PageView::removePage(Layout* page)
{
    if (page == nullptr)
    {
        return;
    }
    removeChild(page, true);
    // Closes the gap the page left and brings the current index back into range. The boundary
    // pointers are not retained, so they are refreshed straight after.
    placePages();
    updateBoundaryPages();
}

void PageView::removePageAtIndex(int index)
{
    if (Layout* page = getPage(index))
    {
        removePage(page);
    }
}

void PageView::removeAllPages()
{
    removeAllChildren();
}

void PageView::removeChild(SGNode* child)
{
    removeChild(child, true);
}

void PageView::removeChild(SGNode* child, bool cleanup)
{
    // Keeps the child alive until it has left both the page array and the child list.
    Retained<SGNode> held(child);
    if (child != nullptr && m_pages->containsObject(child))
    {
        m_pages->removeObject(child);
    }
    Layout::removeChild(child, cleanup);
}

void PageView::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void PageView::removeAllChildrenWithCleanup(bool cleanup)
{
    // The array and the index are reset along with the children, so no page index outlives its
    // page.
    m_pages->removeAllObjects();
    m_curPageIndex = 0;
    Layout::removeAllChildrenWithCleanup(cleanup);
}

void PageView::setLayoutType(LayoutType)
{
}

LayoutType PageView::getLayoutType() const
{
    return LAYOUT_ABSOLUTE;
}

void PageView::doLayout()
{
    // Clears the flag without arranging anything; a real layout pass would override the positions
    // the view has computed.
    clearLayoutDirty();
}

const char* PageView::getDescription() const
{
    return "PageView";
}

void PageView::updateBoundaryPages()
{
    if (pageCount() == 0)
    {
        m_leftBoundaryPage = nullptr;
        m_rightBoundaryPage = nullptr;
        return;
    }
    m_leftBoundaryPage = getPage(0);
    m_rightBoundaryPage = getPage(pageCount() - 1);
}

void PageView::placePages()
{
    if (pageCount() == 0)
    {
        m_curPageIndex = 0;
        return;
    }
    // Removing the last of 3 pages while it is current lowers the index from 2 to 1.
    if (m_curPageIndex > pageCount() - 1)
    {
        m_curPageIndex = pageCount() - 1;
    }
    const float width = getSize().width;
    // Sets absolute positions, which also drops any unfinished drag: with width 400 and current
    // page 1, the pages go to -400, 0 and 400.
    for (int i = 0; i < pageCount(); ++i)
    {
        getPage(i)->setPosition(SGPoint(width * static_cast<float>(i - m_curPageIndex), 0));
    }
}

void PageView::resizePages()
{
    for (int i = 0; i < pageCount(); ++i)
    {
        getPage(i)->setSize(getSize());
    }
}

void PageView::handleSizeChanged()
{
    Layout::handleSizeChanged();
    // The right limit is the view's new width. It is set here along with the page sizes before
    // placePages spaces the row by that same width.
    m_rightBoundary = getSize().width;
    resizePages();
    placePages();
}

void PageView::shiftPages(float offset)
{
    for (int i = 0; i < pageCount(); ++i)
    {
        Layout* page = getPage(i);
        m_movePoint = SGPoint(page->getPosition().x + offset, page->getPosition().y);
        page->setPosition(m_movePoint);
    }
}

// Shifts the row by offset, or by less when an end page would pull away from its edge of the view.
// Which end is tested depends on m_touchDirection, not on the sign of offset.
bool PageView::dragPagesBy(float offset)
{
    if (pageCount() == 0 || m_leftBoundaryPage == nullptr || m_rightBoundaryPage == nullptr)
    {
        return false;
    }
    if (m_touchDirection == PAGEVIEW_TOUCHLEFT)
    {
        const float right = m_rightBoundaryPage->getRightInParent();
        // With width 400, the last page's right edge at 410 and offset -30, the edge would land at
        // 380, so the row moves only -10 and the result is false.
        if (right + offset <= m_rightBoundary)
        {
            shiftPages(m_rightBoundary - right);
            return false;
        }
    }
    else if (m_touchDirection == PAGEVIEW_TOUCHRIGHT)
    {
        const float left = m_leftBoundaryPage->getLeftInParent();
        // The mirror case: the first page's left edge at -10 and offset 30 move the row by just
        // 10.
        if (left + offset >= m_leftBoundary)
        {
            shiftPages(m_leftBoundary - left);
            return false;
        }
    }
    shiftPages(offset);
    return true;
}

void PageView::scrollToPage(int index)
{
    Layout* page = getPage(index);
    if (page == nullptr)
    {
        return;
    }
    // Takes the new value at once, so getCurPageIndex names the target page while the turn is
    // still running.
    m_curPageIndex = index;
    // Signed distance that brings the page to x = 0. A page at 400 gives -400 and a speed of 400 /
    // 0.2 = 2000 units per second; a page at 800 moves at 4000, so the time stays the same.
    m_autoScrollDistance = -page->getPosition().x;
    m_autoScrollSpeed = std::fabs(m_autoScrollDistance) / kTurnSeconds;
    m_autoScrollDirection = m_autoScrollDistance > 0 ? PAGEVIEW_TOUCHRIGHT : PAGEVIEW_TOUCHLEFT;
    m_isAutoScrolling = true;
}

void PageView::update(float dt)
{
    if (!m_isAutoScrolling)
    {
        return;
    }
    const float step = m_autoScrollSpeed * dt;
    bool isDone = false;
    if (m_autoScrollDirection == PAGEVIEW_TOUCHRIGHT)
    {
        float move = step;
        // The last step covers just the remaining distance, so the page lands on its place however
        // long the frame was.
        if (m_autoScrollDistance - step <= 0)
        {
            move = m_autoScrollDistance;
            m_autoScrollDistance = 0;
            isDone = true;
        }
        else
        {
            m_autoScrollDistance -= step;
        }
        dragPagesBy(move);
    }
    else
    {
        float move = step;
        // The distance is negative here and climbs to 0: from -400 with steps of 100 it passes
        // -300, -200 and -100, and the fourth step finishes. A distance of 0 finishes on the first
        // update, so a release without any drag also sends the event.
        if (m_autoScrollDistance + step >= 0)
        {
            move = -m_autoScrollDistance;
            m_autoScrollDistance = 0;
            isDone = true;
        }
        else
        {
            m_autoScrollDistance += step;
        }
        dragPagesBy(-move);
    }
    if (isDone)
    {
        // Cleared before the event goes out, so a listener may start the next turn from its
        // handler without having it cancelled here.
        m_isAutoScrolling = false;
        m_listener.send(this, PAGEVIEW_EVENT_TURNING);
    }
}

// ----- Touch

bool PageView::onTouchBegan(SGTouch* touch, SGEvent* event)
{
    const bool isTaken = Layout::onTouchBegan(touch, event);
    if (isHit())
    {
        // Depends on the hit alone; the base handler's result is passed on unchanged.
        handleScrollPress(touch->getLocation());
    }
    return isTaken;
}

void PageView::onTouchMoved(SGTouch* touch, SGEvent*)
{
    if (touch == nullptr)
    {
        return;
    }
    // Unlike the other touch handlers, this one does not call the base version; it stores the
    // point, drags the row, then reports to the ancestors and sends the moved event itself.
    setTouchMovePos(touch->getLocation());
    handleScrollMove(getTouchMovePos());
    reportToParent(kTouchPhaseMoved, getTouchMovePos());
    sendTouchMoved();
}

void PageView::onTouchEnded(SGTouch* touch, SGEvent* event)
{
    if (touch == nullptr)
    {
        return;
    }
    Layout::onTouchEnded(touch, event);
    // Runs after the base handler, which may have used the touch for the view's own events; the
    // row settles last.
    handleScrollRelease(getTouchEndPos());
}

void PageView::onTouchCancelled(SGTouch* touch, SGEvent* event)
{
    if (touch == nullptr)
    {
        return;
    }
    Layout::onTouchCancelled(touch, event);
    handleScrollRelease(touch->getLocation());
}

void PageView::checkChildInfo(int phase, Widget* sender, const SGPoint& worldPoint)
{
    interceptChildTouch(phase, sender, worldPoint);
}

void PageView::handleScrollPress(const SGPoint& worldPoint)
{
    const float x = convertToNodeSpace(worldPoint).x;
    m_touchStartX = x;
    m_touchMoveStartX = x;
}

void PageView::handleScrollMove(const SGPoint& worldPoint)
{
    const float x = convertToNodeSpace(worldPoint).x;
    const float offset = x - m_touchMoveStartX;
    // The reference point follows the finger, so each move yields only the step since the previous
    // one.
    m_touchMoveStartX = x;
    // An offset of 0 keeps the earlier direction.
    if (offset < 0)
    {
        m_touchDirection = PAGEVIEW_TOUCHLEFT;
    }
    else if (offset > 0)
    {
        m_touchDirection = PAGEVIEW_TOUCHRIGHT;
    }
    dragPagesBy(offset);
}

// Decides from the current page's position, not from the release point. With width 400, x = -200
// turns to the next page, x = 200 to the previous one, and x = -150 slides back. At either end of
// the row there is no neighbour, so the row is moved back by -x instead.
void PageView::handleScrollRelease(const SGPoint&)
{
    Layout* current = getPage(m_curPageIndex);
    if (current == nullptr)
    {
        return;
    }
    const float x = current->getPosition().x;
    const float width = getSize().width;
    if (x <= -width * 0.5f)
    {
        if (m_curPageIndex < pageCount() - 1)
        {
            scrollToPage(m_curPageIndex + 1);
        }
        else
        {
            dragPagesBy(-x);
        }
    }
    else if (x >= width * 0.5f)
    {
        if (m_curPageIndex > 0)
        {
            scrollToPage(m_curPageIndex - 1);
        }
        else
        {
            dragPagesBy(-x);
        }
    }
    else
    {
        scrollToPage(m_curPageIndex);
    }
}

void PageView::interceptChildTouch(int phase, Widget* sender, const SGPoint& worldPoint)
{
    switch (phase)
    {
    case kTouchPhaseBegan:
        handleScrollPress(worldPoint);
        break;
    case kTouchPhaseMoved:
        // Movement within 5 units of where the sender was pressed leaves the child its touch. The
        // press already set the reference point, so after a press at 100 a move to 104 does
        // nothing and one to 106 drags by the full 6. The sender must not be null in this phase.
        if (std::fabs(sender->getTouchStartPos().x - worldPoint.x) > m_childFocusCancelOffset)
        {
            sender->setFocused(false);
            handleScrollMove(worldPoint);
        }
        break;
    case kTouchPhaseEnded:
    // A cancelled touch settles the row like a release, so pages never stay mid-drag.
    case kTouchPhaseCancelled:
        handleScrollRelease(worldPoint);
        break;
    default:
        break;
    }
}

// ----- Cloning

Widget* PageView::newInstanceForClone()
{
    return create();
}

void PageView::copyTypeProperties(Widget* model)
{
    if (dynamic_cast<PageView*>(model) != nullptr)
    {
        Layout::copyTypeProperties(model);
    }
}

void PageView::cloneChildrenFrom(Widget* model)
{
    auto* view = dynamic_cast<PageView*>(model);
    if (view == nullptr)
    {
        return;
    }
    for (int i = 0; i < view->pageCount(); ++i)
    {
        // addPage sizes and places each clone for this view. It ignores null, so a clone that is
        // not a Layout is skipped.
        addPage(dynamic_cast<Layout*>(view->getPage(i)->clone()));
    }
}

} // namespace engine2d::ui
