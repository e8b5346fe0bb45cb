#pragma once

#include "extension/ui/base/Layout.h"
#include "extension/ui/scroll/UIScrollInterface.h"

namespace engine2d::ui
{

enum PVTouchDir
{
    PAGEVIEW_TOUCHLEFT = 0,
    PAGEVIEW_TOUCHRIGHT = 1,
};

enum PageViewEventType
{
    PAGEVIEW_EVENT_TURNING = 0,
};

// A clipping view showing one page at a time out of a horizontal row of layouts of its own
// size. Dragging moves the row (never past the first or last page); on release the row turns
// to the neighbour page when the current one was dragged half a width, else it returns. A
// turn runs at constant speed for 0.2 s and ends with the turning event.
class PageView : public Layout, public UIScrollInterface
{
public:
    PageView();
    ~PageView() override;

    static PageView* create();
    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    // Nothing for a null widget or a negative index; a new page only when forceCreate is set.
    void addWidgetToPage(Widget* widget, int pageIndex, bool forceCreate);
    // Nothing for null, a widget that is not a container, or a page already in the view.
    void addPage(Layout* page);
    void insertPage(Layout* page, int index);
    void removePage(Layout* page);
    void removePageAtIndex(int index);
    void removeAllPages();
    // Starts a turn to the page; nothing for an index out of range.
    void scrollToPage(int index);
    int getCurPageIndex() const;
    SGArray* getPages() const;
    Layout* getPage(int index) const;
    // Events PageViewEventType; the target is not retained.
    void addEventListenerPageView(SGObject* target, SEL_WidgetEvent selector);
    bool isAutoScrolling() const;

    void removeChild(SGNode* child) override;
    void removeChild(SGNode* child, bool cleanup) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // Pages are placed by the view alone.
    void setLayoutType(LayoutType type) override;
    LayoutType getLayoutType() const override;
    void doLayout() override;
    const char* getDescription() const override;

    bool onTouchBegan(SGTouch* touch, SGEvent* event) override;
    void onTouchMoved(SGTouch* touch, SGEvent* event) override;
    void onTouchEnded(SGTouch* touch, SGEvent* event) override;
    void onTouchCancelled(SGTouch* touch, SGEvent* event) override;
    void checkChildInfo(int phase, Widget* sender, const SGPoint& worldPoint) override;
    void handleScrollPress(const SGPoint& worldPoint) override;
    void handleScrollMove(const SGPoint& worldPoint) override;
    void handleScrollRelease(const SGPoint& worldPoint) override;
    void interceptChildTouch(int phase, Widget* sender, const SGPoint& worldPoint) override;
    // Whether the whole offset was applied.
    virtual bool dragPagesBy(float offset);

protected:
    void handleSizeChanged() override;
    Widget* newInstanceForClone() override;
    void copyTypeProperties(Widget* model) override;
    void cloneChildrenFrom(Widget* model) override;

private:
    void updateBoundaryPages();
    void placePages();
    void resizePages();
    void shiftPages(float offset);
    int pageCount() const;

    int m_curPageIndex = 0;
    Retained<SGArray> m_pages;
    int m_touchDirection = PAGEVIEW_TOUCHLEFT;
    float m_touchStartX = 0;
    float m_touchMoveStartX = 0;
    SGPoint m_movePoint;
    Layout* m_leftBoundaryPage = nullptr;
    Layout* m_rightBoundaryPage = nullptr;
    float m_leftBoundary = 0;
    float m_rightBoundary = 0;
    bool m_isAutoScrolling = false;
    float m_autoScrollDistance = 0;
    float m_autoScrollSpeed = 0;
    int m_autoScrollDirection = 0;
    float m_childFocusCancelOffset = 5;
    EventListener m_listener;
};

} // namespace engine2d::ui
