#pragma once

#include "core/base/Retained.h"
#include "gui/widget/Widget.h"

#include <vector>

namespace gui
{

class Frame;
class HPageScroll;

// A row of full-size page frames, one shown at a time, browsed by horizontal swipes through
// its page scroll or by calls. Pages out of view keep the list as their parent but leave its
// child list, so they are neither drawn nor hit. Fires EVENT_PAGELIST_PAGEUPDATE the first
// time a page shows and EVENT_PAGELIST_PAGEIDX_CHANGED when the current page changes, both
// delivered at once with the list as origin and target. Pages count from 0. Holds its frames.
class PageList : public Widget
{
public:
    ~PageList() override;

    // Autoreleased.
    static PageList* create();

    // Makes the frames (named "framePage00", ...) and the page scroll on the first call with
    // a positive count; later calls change nothing.
    void setMaxCount(int count);
    int getMaxCount() const;
    // Pages in use; nothing above the number of frames. Keeps the current page within them.
    void setCount(int count);
    int getCount() const;
    void setPageIdx(int index);
    // −1 before a page was shown.
    int getPageIdx() const;
    // Null outside the frames.
    Frame* getFrame(int index) const;
    void setScrollSpeed(int speed);
    // The 1-based page of the last page-update event, −1 before the first.
    int getUpdateIdx() const;
    // Slide one page; nothing at the end, or while a slide is under way.
    void rollForward();
    void rollBackward();
    // The page beside the current one during a drag, −1 for none.
    int getNeighbour() const;
    HPageScroll* getPageScroll() const;

    void setSubtreeQueue(InvalidQueue* queue) override;
    // The page scroll's limits for the current page.
    void onScrollBegin() override;
    // Picks the page the scroll settled on.
    void onScrollEnd() override;
    // Moves the current page, and its neighbour on the side it uncovers, to the offset.
    void onScrollH(int offset) override;

private:
    PageList() = default;

    struct PageCell
    {
        engine2d::Retained<Frame> frame;
        bool isUpdated = false;
    };

    bool isFrameIndex(int index) const;
    bool isPage(const Widget* widget) const;
    // The pages that keep this list as parent but are out of its child list.
    std::vector<Frame*> getHiddenPages() const;
    void showPage(int index);
    void makeVisible(int index);
    void hide(int index);
    int getWidth() const;
    void fire(int eventId);

    std::vector<PageCell> m_pages;
    int m_current = -1;
    int m_neighbour = -1;
    int m_lastUpdate = -1;
    int m_count = 0;
};

} // namespace gui
