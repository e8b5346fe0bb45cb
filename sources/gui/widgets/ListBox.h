#pragma once

#include "gui/widgets/StaticImage.h"

#include <map>
#include <vector>

namespace gui
{

class Frame;

// A vertical list of item widgets kept in tagged lists (tag 0 holds every item) of which one
// is shown. Only the items of the shown list inside the visible window are attached to the
// content frame's child list; every item has the frame as parent and the list box's queue.
// Each list holds one reference to each of its items.
class ListBox : public StaticImage
{
public:
    // One tagged list.
    struct WidgetInfo
    {
        int height = 0;
        // An item near the middle of the last visible run.
        int anchor = 0;
        // The last vertical scroll offset applied to this list.
        int offset = 0;
        std::vector<int> tops;
        std::vector<engine2d::Retained<Widget>> items;
    };

    ~ListBox() override;

    // Autoreleased.
    static ListBox* create();

    void onScrollV(int offset) override;
    void setSubtreeQueue(InvalidQueue* queue) override;

    // Nothing for null, for an item whose screen height is not positive, or for an item
    // that has another parent already.
    void pushBack(Widget* widget, int tag = 0);
    void showTag(int tag);
    void scrollToBegin();
    void scrollToEnd();
    int getCount(int tag) const;
    // Keeps the last count items of the tag's list; a negative count counts as 0.
    void setCount(int tag, int count);

    int getCurrentTag() const
    {
        return m_currentTag;
    }
    Frame* getContentFrame() const
    {
        return m_frame;
    }
    // Null for a tag without a list.
    const WidgetInfo* getList(int tag) const;

private:
    void appendItem(WidgetInfo& list, Widget* widget);
    bool isInOtherList(const Widget* widget, int tag) const;

    std::map<int, WidgetInfo> m_lists;
    int m_currentTag = 0;
    Frame* m_frame = nullptr;
};

} // namespace gui
