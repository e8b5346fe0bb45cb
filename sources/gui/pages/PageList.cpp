/*
 * Shows one page out of a fixed set of frames made up front, plus a neighbour beside it while a
 * scroll is under way. Pages out of view keep this list as their parent but are taken out of its
 * children, so work the base class does through the children has to be repeated for them.
 * setMaxCount makes the frames and must come before setCount, which shows the first page. During a
 * scroll onScrollBegin sets the limits, onScrollH moves the two pages and onScrollEnd settles on
 * one through showPage. Page indexes start at 0, and -1 stands for no page.
 */
#include "gui/pages/PageList.h"

#include "gui/scroll/HPageScroll.h"
#include "gui/widgets/Frame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace gui
{

PageList::~PageList()
{
    // Pages out of view are no children, so the base does not let them go: a frame that a
    // script still holds must not point at this list or its host.
    for (Frame* frame : getHiddenPages())
    {
        frame->setSubtreeQueue(nullptr);
        frame->setParent(nullptr);
    }
}

PageList* PageList::create()
{
    auto* list = new PageList();
    list->autorelease();
    return list;
}

void PageList::setMaxCount(int count)
{
    // The set is made once: with pages present, later calls change nothing.
    if (!m_pages.empty() || count <= 0)
    {
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        Frame* frame = Frame::create();
        frame->setSize(m_screenSize, false);
        char name[32];
        // Pads to two digits from 0: framePage00, framePage03, framePage12.
        std::snprintf(name, sizeof(name), "framePage%.2d", i);
        frame->setName(name);
        addWidget(frame);
        m_pages.push_back({engine2d::Retained<Frame>(frame), false});
    }
    // Adding a frame made this list its parent. Here the pages leave the children again but keep
    // that parent, so they start out of view until makeVisible lists them.
    std::vector<engine2d::Retained<Widget>> listed = m_children;
    listed.erase(std::remove_if(listed.begin(), listed.end(),
                                [this](const engine2d::Retained<Widget>& child)
                                { return isPage(child.get()); }),
                 listed.end());
    setListedChildren(std::move(listed));
    // A scroll widget set earlier is kept. If it is no HPageScroll, getPageScroll gives null and
    // the rolling and scroll methods do nothing.
    if (getScrollWidget() == nullptr)
    {
        HPageScroll* scroll = HPageScroll::create();
        scroll->setName("HPageScroll");
        scroll->setSize(m_screenSize, false);
        scroll->setTransparent(true);
        scroll->setPageWidth(getWidth());
        setScrollWidget(scroll);
    }
}

int PageList::getMaxCount() const
{
    return static_cast<int>(m_pages.size());
}

void PageList::setCount(int count)
{
    if (count < 0 || count > getMaxCount() || count == m_count)
    {
        return;
    }
    m_count = count;
    if (m_current == -1)
    {
        showPage(0);
    }
    else if (m_current >= count)
    {
        // Going from 5 pages to 3 while on page 4 shows page 2. A count of 0 passes -1, which
        // hides the current page and leaves none current.
        showPage(count - 1);
    }
}

int PageList::getCount() const
{
    return m_count;
}

void PageList::setPageIdx(int index)
{
    showPage(index);
}

int PageList::getPageIdx() const
{
    return m_current;
}

Frame* PageList::getFrame(int index) const
{
    return isFrameIndex(index) ? m_pages[static_cast<size_t>(index)].frame.get() : nullptr;
}

void PageList::setScrollSpeed(int speed)
{
    if (HPageScroll* scroll = getPageScroll())
    {
        scroll->setSpeed(speed);
    }
}

// Counts from 1: when page 0 is first shown this gives 1. It is set before
// EVENT_PAGELIST_PAGEUPDATE fires, so a handler can read which page to fill.
int PageList::getUpdateIdx() const
{
    return m_lastUpdate;
}

void PageList::rollForward()
{
    HPageScroll* scroll = getPageScroll();
    // Stops at the last page, and for an empty list too, where -1 + 1 equals the count of 0.
    if (scroll == nullptr || m_current + 1 == m_count || scroll->isRolling())
    {
        return;
    }
    scroll->rollForward();
}

void PageList::rollBackward()
{
    HPageScroll* scroll = getPageScroll();
    if (scroll == nullptr || m_current <= 0 || scroll->isRolling())
    {
        return;
    }
    scroll->rollBackward();
}

int PageList::getNeighbour() const
{
    return m_neighbour;
}

HPageScroll* PageList::getPageScroll() const
{
    return dynamic_cast<HPageScroll*>(getScrollWidget());
}

// The base does not reach pages out of view; without this they would come back into view with an
// old queue.
void PageList::setSubtreeQueue(InvalidQueue* queue)
{
    Widget::setSubtreeQueue(queue);
    for (Frame* frame : getHiddenPages())
    {
        frame->setSubtreeQueue(queue);
    }
}

void PageList::onScrollBegin()
{
    HPageScroll* scroll = getPageScroll();
    if (scroll == nullptr)
    {
        return;
    }
    const int width = getWidth();
    // A negative offset leads to the next page, a positive one to the previous. With a width of
    // 320 the first page may move from -320 to 0, a middle one from -320 to 320, the last from 0
    // to 320 and a single page not at all.
    if (m_count == 1)
    {
        scroll->setLimits(0, 0);
    }
    else if (m_current == 0)
    {
        scroll->setLimits(-width, 0);
    }
    else
    {
        scroll->setLimits(m_current + 1 == m_count ? 0 : -width, width);
    }
}

void PageList::onScrollEnd()
{
    HPageScroll* scroll = getPageScroll();
    if (scroll == nullptr)
    {
        return;
    }
    const float offset = scroll->getOffset();
    const auto width = static_cast<float>(getWidth());
    // Offsets are floats, so within half a unit counts as a full page: at width 320, 319.8 goes
    // back a page and -320 goes on to the next.
    if (std::fabs(offset - width) < 0.5f)
    {
        showPage(m_current - 1);
    }
    else if (std::fabs(offset + width) < 0.5f)
    {
        showPage(m_current + 1);
    }
    else
    {
        // With the index unchanged, showPage just hides the neighbour and fires no event.
        showPage(m_current);
    }
}

void PageList::onScrollH(int offset)
{
    Frame* current = getFrame(m_current);
    if (current == nullptr)
    {
        return;
    }
    const float y = current->getPosition(false).y;
    current->setPosition(engine2d::SGPoint(static_cast<float>(offset), y), false);
    int candidate = m_neighbour;
    if (offset >= 1)
    {
        candidate = m_current - 1;
    }
    else if (offset < 0)
    {
        candidate = m_current + 1;
    }
    // Puts the neighbour one width away on the side being uncovered. At width 320, an offset of
    // -100 places the next page at 220, and 100 places the previous one at -220.
    const int shift = offset >= 1 ? -getWidth() : getWidth();
    // Pages are swapped when the direction changes, not on each move. An index without a frame,
    // such as -1, is ignored by both calls.
    if (candidate != m_neighbour)
    {
        hide(m_neighbour);
        // Fires the page's first update event here, so a page can be filled as it comes into view
        // during the scroll.
        makeVisible(candidate);
        m_neighbour = candidate;
        InvalidChild();
    }
    if (Frame* neighbour = getFrame(candidate))
    {
        neighbour->setPosition(engine2d::SGPoint(static_cast<float>(offset + shift), y), false);
    }
}

bool PageList::isPage(const Widget* widget) const
{
    return std::any_of(m_pages.begin(), m_pages.end(),
                       [widget](const PageCell& page) { return page.frame.get() == widget; });
}

// Finds pages that are parented here but not among the children. A frame that was moved under
// another widget is left out, as it is no longer this list's to manage.
std::vector<Frame*> PageList::getHiddenPages() const
{
    std::vector<Frame*> hidden;
    for (const PageCell& page : m_pages)
    {
        if (page.frame->getParent() == this && !hasChild(page.frame.get()))
        {
            hidden.push_back(page.frame.get());
        }
    }
    return hidden;
}

bool PageList::isFrameIndex(int index) const
{
    return index >= 0 && index < getMaxCount();
}

void PageList::showPage(int index)
{
    // The events below run script handlers, which may drop the last other reference.
    engine2d::Retained<PageList> keep(this);
    // Comes before the index check, so the neighbour is put away even when the current page stays.
    // If the neighbour is the page to show, makeVisible lists it again below.
    if (m_neighbour != -1)
    {
        hide(m_neighbour);
        m_neighbour = -1;
        InvalidChild();
    }
    if (index == m_current)
    {
        return;
    }
    hide(m_current);
    makeVisible(index);
    // Set before the event, so its handler reads the new index. An update event fired by
    // makeVisible above still sees the old one.
    m_current = index;
    fire(EVENT_PAGELIST_PAGEIDX_CHANGED);
    InvalidChild();
}

void PageList::makeVisible(int index)
{
    Frame* frame = getFrame(index);
    if (frame == nullptr)
    {
        return;
    }
    frame->setVisible(true);
    // Undoes the offset a scroll may have left on the page.
    frame->setPosition(engine2d::SGPoint(), false);
    // A frame a script moved under another widget stays there.
    if (frame->getParent() == this && !hasChild(frame))
    {
        std::vector<engine2d::Retained<Widget>> listed = m_children;
        listed.emplace_back(frame);
        setListedChildren(std::move(listed));
    }
    PageCell& page = m_pages[static_cast<size_t>(index)];
    if (!page.isUpdated)
    {
        // Marked before the event fires, so a handler that leads back to this page does not fire
        // it again. Each page is announced once.
        page.isUpdated = true;
        m_lastUpdate = index + 1;
        fire(EVENT_PAGELIST_PAGEUPDATE);
    }
}

void PageList::hide(int index)
{
    Frame* frame = getFrame(index);
    if (frame == nullptr)
    {
        return;
    }
    // The page leaves the children but keeps its parent, which is how getHiddenPages finds it.
    // m_pages still holds the frame.
    if (frame->getParent() == this && hasChild(frame))
    {
        std::vector<engine2d::Retained<Widget>> listed = m_children;
        // The hasChild check above matters here: erasing the end iterator of a failed search would
        // be undefined.
        listed.erase(std::find_if(listed.begin(), listed.end(),
                                  [frame](const engine2d::Retained<Widget>& child)
                                  { return child.get() == frame; }));
        setListedChildren(std::move(listed));
    }
    frame->setVisible(false);
}

int PageList::getWidth() const
{
    // Cuts a fraction off, so the limits and page shifts are whole numbers: 320.5 gives 320.
    return static_cast<int>(m_screenSize.width);
}

void PageList::fire(int eventId)
{
    Event event;
    event.type = eventId;
    event.origin = this;
    event.target = this;
    dispatchEvent(this, event);
}

} // namespace gui
