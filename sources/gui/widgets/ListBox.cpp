/*
 * Keeps items in tagged lists and shows one list through a content frame, which pushBack makes on
 * the first accepted item. Each list stacks its items from top to bottom by storing their tops and
 * a running height, and onScrollV uses these to find the items inside the window, hand them to the
 * frame and move the frame up by the offset. The other methods change the lists or the current
 * tag, then go through onScrollV to bring the frame up to date. Since hidden items are missing
 * from the frame's child list, their parent and queue are set and cleared here, item by item.
 */
#include "gui/widgets/ListBox.h"

#include "core/log/SGLog.h"
#include "gui/scroll/Scroll.h"
#include "gui/widgets/Frame.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace gui
{

namespace
{

// Where the item at index ends: the next item's top, or the list's height for the last.
int itemBottom(const ListBox::WidgetInfo& list, size_t index)
{
    // Heights 30, 50 and 20 give tops 0, 30 and 80 and a list height of 100, so the bottoms are
    // 30, 80 and 100.
    return index + 1 < list.tops.size() ? list.tops[index + 1] : list.height;
}

} // namespace

ListBox::~ListBox()
{
    // The frame drops its listed items first, while the lists still hold their references.
    if (m_frame != nullptr)
    {
        m_frame->setListedChildren({});
    }
    for (auto& entry : m_lists)
    {
        for (engine2d::Retained<Widget>& item : entry.second.items)
        {
            // An item can be in list 0 and in a tagged list. The first visit clears its parent, so
            // the second one just releases the reference.
            if (item->getParent() == m_frame)
            {
                item->setSubtreeQueue(nullptr);
                item->setParent(nullptr);
            }
            item.reset();
        }
    }
}

ListBox* ListBox::create()
{
    auto* widget = new ListBox();
    widget->autorelease();
    return widget;
}

// Goes through the lists as well, because hidden items are not among the frame's children.
void ListBox::setSubtreeQueue(InvalidQueue* queue)
{
    StaticImage::setSubtreeQueue(queue);
    for (auto& entry : m_lists)
    {
        for (const engine2d::Retained<Widget>& item : entry.second.items)
        {
            item->setSubtreeQueue(queue);
        }
    }
}

const ListBox::WidgetInfo* ListBox::getList(int tag) const
{
    auto it = m_lists.find(tag);
    return it != m_lists.end() ? &it->second : nullptr;
}

// The old list height becomes the new item's top, so it must be stored before the height grows.
// The item's height loses its fraction: 30.7 counts as 30.
void ListBox::appendItem(WidgetInfo& list, Widget* widget)
{
    list.items.emplace_back(widget);
    list.tops.push_back(list.height);
    list.height += static_cast<int>(widget->getSize(false).height);
}

void ListBox::pushBack(Widget* widget, int tag)
{
    if (widget == nullptr || widget->getSize(false).height <= 0.0f)
    {
        return;
    }
    if (m_frame == nullptr)
    {
        m_frame = Frame::create();
        addWidget(m_frame);
    }
    // The frame is accepted as a parent, but an item held by another widget is refused before any
    // list changes.
    if (widget->getParent() != nullptr && widget->getParent() != m_frame)
    {
        engine2d::SGLogError("list box %s: item %s has the parent %s already", m_name.c_str(),
                    widget->getName().c_str(), widget->getParent()->getName().c_str());
        return;
    }
    widget->setParent(m_frame);
    widget->setSubtreeQueue(m_invalidQueue);
    // List 0 takes the item whatever the tag; a non-zero tag adds a second entry with a top of its
    // own.
    appendItem(m_lists[0], widget);
    if (tag != 0)
    {
        appendItem(m_lists[tag], widget);
    }
    if (tag != m_currentTag)
    {
        return;
    }
    WidgetInfo& list = m_lists[tag];
    m_frame->setSize(engine2d::SGSize(m_screenSize.width, static_cast<float>(list.height)),
                     false);
    Scroll* bar = getScrollBar();
    if (bar != nullptr && list.height > bar->getViewLength())
    {
        bar->setContentLength(list.height);
    }
    const int top = list.tops.back();
    const auto itemHeight = static_cast<int>(widget->getSize(false).height);
    // Lays out again only if the new item touches the window at the last applied offset. With
    // offset 40 and a window of 40, an item with top 100 lies past 80 and waits for a later
    // scroll.
    if (top <= list.offset + static_cast<int>(m_screenSize.height) &&
        top + itemHeight >= list.offset)
    {
        onScrollV(list.offset);
    }
}

void ListBox::onScrollV(int offset)
{
    if (m_frame == nullptr)
    {
        return;
    }
    WidgetInfo& list = m_lists[m_currentTag];
    const int windowEnd = offset + static_cast<int>(m_screenSize.height);
    // The items never overlap, so their bottoms rise with the index: the visible run starts
    // at the first item ending at or below the offset.
    size_t first = 0;
    size_t last = list.items.size();
    // Binary search over the bottoms. With bottoms 30, 80 and 100 and offset 40, middle 1 moves
    // last to 1, then middle 0 moves first to 1, so the run starts at item 1.
    while (first < last)
    {
        const size_t middle = (first + last) / 2;
        if (itemBottom(list, middle) < offset)
        {
            first = middle + 1;
        }
        else
        {
            last = middle;
        }
    }
    std::vector<engine2d::Retained<Widget>> visible;
    // Tops never decrease, so the first one past the window's end stops the loop. With tops 0, 30
    // and 80 and the end at 80, items 1 and 2 are taken.
    for (size_t i = first; i < list.items.size() && list.tops[i] <= windowEnd; ++i)
    {
        const engine2d::Retained<Widget>& item = list.items[i];
        item->setPosition(engine2d::SGPoint(0.0f, static_cast<float>(list.tops[i])), false);
        // The list box may have moved while the item was hidden.
        item->markPositionDirty();
        visible.push_back(item);
    }
    if (!visible.empty())
    {
        list.anchor = static_cast<int>(first + visible.size() / 2);
    }
    m_frame->setListedChildren(std::move(visible));
    // Items keep their positions within the list; the scroll comes from moving the frame up, with
    // its x unchanged.
    m_frame->setPosition(
        engine2d::SGPoint(m_frame->getPosition(false).x, static_cast<float>(-offset)), false);
    m_frame->InvalidChild();
    list.offset = offset;
}

void ListBox::showTag(int tag)
{
    if (tag == m_currentTag)
    {
        return;
    }
    m_currentTag = tag;
    // The tag is already stored, so items pushed later with it are shown although no frame exists
    // yet.
    if (m_frame == nullptr)
    {
        return;
    }
    WidgetInfo& list = m_lists[tag];
    m_frame->setListedChildren({});
    m_frame->setSize(engine2d::SGSize(m_screenSize.width, static_cast<float>(list.height)),
                     false);
    if (Scroll* bar = getScrollBar())
    {
        // The content is at least as long as the view, so a short list gives a scroll range of 0
        // and not a negative one.
        bar->setContentLength(std::max(bar->getViewLength(), list.height));
        bar->setOffset(list.offset);
    }
    if (!list.items.empty())
    {
        onScrollV(list.offset);
    }
}

void ListBox::scrollToBegin()
{
    Scroll* bar = getScrollBar();
    if (bar == nullptr)
    {
        return;
    }
    WidgetInfo& list = m_lists[m_currentTag];
    list.anchor = 0;
    list.offset = 0;
    bar->setOffset(0);
    if (!list.items.empty())
    {
        onScrollV(0);
    }
}

void ListBox::scrollToEnd()
{
    Scroll* bar = getScrollBar();
    if (bar == nullptr)
    {
        return;
    }
    // The last offset that still fills the view: content 100 and view 40 give 60.
    const int end = bar->getContentLength() - bar->getViewLength();
    bar->setOffset(end);
    WidgetInfo& list = m_lists[m_currentTag];
    if (!list.items.empty())
    {
        list.anchor = static_cast<int>(list.items.size()) - 1;
        onScrollV(end);
    }
}

int ListBox::getCount(int tag) const
{
    // Looks the list up through getList, so asking about an unknown tag does not create an empty
    // list.
    const WidgetInfo* list = getList(tag);
    return list != nullptr ? static_cast<int>(list->items.size()) : 0;
}

bool ListBox::isInOtherList(const Widget* widget, int tag) const
{
    for (const auto& entry : m_lists)
    {
        if (entry.first != tag &&
            std::any_of(entry.second.items.begin(), entry.second.items.end(),
                        [widget](const engine2d::Retained<Widget>& item)
                        { return item.get() == widget; }))
        {
            return true;
        }
    }
    return false;
}

void ListBox::setCount(int tag, int count)
{
    count = std::max(count, 0);
    auto it = m_lists.find(tag);
    if (it == m_lists.end() || static_cast<int>(it->second.items.size()) <= count)
    {
        return;
    }
    WidgetInfo& list = it->second;
    const size_t dropped = list.items.size() - static_cast<size_t>(count);
    // Must be read before the erase. Keeping 1 of the items with tops 0, 30 and 80 drops two and
    // removes 80, which leaves top 0 and height 20; an offset of 40 becomes 0.
    const int removedHeight = itemBottom(list, dropped - 1) - list.tops.front();
    // Moving the references out keeps the dropped items alive until the frame has let go of them.
    std::vector<engine2d::Retained<Widget>> droppedItems(
        std::make_move_iterator(list.items.begin()),
        std::make_move_iterator(list.items.begin() + dropped));
    list.items.erase(list.items.begin(), list.items.begin() + dropped);
    list.tops.erase(list.tops.begin(), list.tops.begin() + dropped);
    for (int& top : list.tops)
    {
        top -= removedHeight;
    }
    list.height -= removedHeight;
    list.offset = std::max(list.offset - removedHeight, 0);
    list.anchor = std::max(list.anchor - static_cast<int>(dropped), 0);
    // The frame may still list dropped items: let go of them before they go.
    if (tag == m_currentTag && m_frame != nullptr)
    {
        m_frame->setListedChildren({});
    }
    for (engine2d::Retained<Widget>& item : droppedItems)
    {
        // An item still in another list keeps its parent and queue, since that list may be shown
        // later.
        if (!isInOtherList(item.get(), tag))
        {
            item->setSubtreeQueue(nullptr);
            item->setParent(nullptr);
        }
        item.reset();
    }
    if (tag == m_currentTag)
    {
        // showTag returns early for the current tag, so the tag is changed first to make it lay
        // the list out again.
        m_currentTag = -1;
        showTag(tag);
    }
}

} // namespace gui
