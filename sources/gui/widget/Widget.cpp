/*
 * Keeps the widget tree: ownership of children, positions and sizes in design and screen units,
 * visible state and the refresh cycle. A change calls Invalid, which puts the widget into its
 * host's queue once; onInvalid later updates the matrix and content and clears the mark. Parents
 * hold their children through Retained handles, while the links to the parent, the queue and the
 * scroll are bare pointers that must be cleared when a widget leaves. Attaching or detaching
 * therefore passes the queue down the whole subtree, and a widget without a queue is never marked.
 */
#include "gui/widget/Widget.h"

#include "core/log/SGLog.h"
#include "core/base/SGScriptEngineHolder.h"
#include "gui/manager/ui_settings.h"
#include "gui/scroll/Scroll.h"
#include "gui/widget/host_queues.h"

#include <algorithm>
#include <set>
#include <unordered_set>
#include <utility>

namespace gui
{

// Adds a half and cuts off the fraction, so for values from zero up 2.4 becomes 2 and 2.5 becomes
// 3.
float roundUnit(float value)
{
    return static_cast<float>(static_cast<int>(value + 0.5f));
}

namespace
{

// Every widget alive, so that a bare pointer a script kept can be checked before use.
std::unordered_set<const void*>& liveWidgets()
{
    // Built on first use, so it exists before the first widget registers, whatever the order of
    // static initialization.
    static std::unordered_set<const void*> widgets;
    return widgets;
}

// The place of the widget in a child list, or the list's end.
template <typename Children> auto findChild(Children& children, const Widget* child)
{
    return std::find_if(children.begin(), children.end(),
                        [child](const engine2d::Retained<Widget>& held)
                        { return held.get() == child; });
}

} // namespace

Widget::Widget()
{
    liveWidgets().insert(this);
}

// Looks the address up without reading through it, so a pointer to a destroyed widget may be
// passed. A new widget at the same address counts as live.
bool Widget::isLive(const void* pointer)
{
    return pointer != nullptr && liveWidgets().count(pointer) != 0;
}

void Widget::forgetLocalMatrix(const float* matrix)
{
    for (const void* pointer : liveWidgets())
    {
        // The set holds the address taken in Widget's own constructor, so casting back to Widget
        // is exact for derived classes too.
        auto* widget = static_cast<Widget*>(const_cast<void*>(pointer));
        if (widget->getLocalMatrix() == matrix)
        {
            widget->keepLocalMatrixCopy();
        }
    }
}

Widget::~Widget()
{
    // Done first, so isLive already answers false while the children are being let go.
    liveWidgets().erase(this);
    for (engine2d::Retained<Widget>& child : m_children)
    {
        // A child that lives on elsewhere must not point at this widget or its host.
        child->setSubtreeQueue(nullptr);
        child->setParent(nullptr);
        child.reset();
    }
    m_children.clear();
    // The mark means the queue still lists this widget; it must not keep the address after
    // destruction.
    if (m_isInvalid && m_invalidQueue != nullptr)
    {
        m_invalidQueue->remove(this);
    }
    // Nothing can call these handlers any more; left registered, their functions (and all
    // they hold) would stay in the script engine for good.
    std::set<int> handlers;
    for (const auto& listeners : m_listeners)
    {
        // The set holds each handler once, so one registered for several events is released a
        // single time.
        handlers.insert(listeners.second.begin(), listeners.second.end());
    }
    for (int handler : handlers)
    {
        engine2d::releaseScriptHandler(handler);
    }
}

Widget* Widget::create()
{
    auto* widget = new Widget();
    widget->autorelease();
    return widget;
}

bool Widget::isScrollWidget() const
{
    return false;
}

void Widget::setSkin(Skin* skin)
{
    if (skin == m_skin.get())
    {
        return;
    }
    m_skin.reset(skin);
    Invalid();
}

Skin* Widget::getSkin() const
{
    return m_skin.get();
}

void Widget::setName(const std::string& name)
{
    m_name = name;
}

const std::string& Widget::getName() const
{
    return m_name;
}

engine2d::SGPoint Widget::getPosition(bool scaled) const
{
    return scaled ? m_designPosition : m_screenPosition;
}

// Stores the position in both units, each rounded from the unrounded input. At factor 1.5, a
// scaled (11, 5) is kept as design (11, 5) and screen (17, 8); an unscaled (17, 8) gives the same
// pair.
void Widget::setPosition(const engine2d::SGPoint& position, bool scaled)
{
    const float factor = getScaleFactor();
    const engine2d::SGPoint design = scaled ? position : position / factor;
    m_designPosition = engine2d::SGPoint(roundUnit(design.x), roundUnit(design.y));
    const engine2d::SGPoint screen = scaled ? position * factor : position;
    const engine2d::SGPoint rounded(roundUnit(screen.x), roundUnit(screen.y));
    // The design position is already stored, but nothing moves on screen if the rounded result is
    // the same: at factor 0.25, 10 and 11 both land on 3.
    if (rounded.x == m_screenPosition.x && rounded.y == m_screenPosition.y)
    {
        return;
    }
    m_screenPosition = rounded;
    markPositionDirty();
}

engine2d::SGSize Widget::getSize(bool scaled) const
{
    return scaled ? m_designSize : m_screenSize;
}

void Widget::setSize(const engine2d::SGSize& size, bool scaled)
{
    const float factor = getScaleFactor();
    const float designWidth = scaled ? size.width : size.width / factor;
    const float designHeight = scaled ? size.height : size.height / factor;
    m_designSize = engine2d::SGSize(roundUnit(designWidth), roundUnit(designHeight));
    const float screenWidth = roundUnit(scaled ? size.width * factor : size.width);
    const float screenHeight = roundUnit(scaled ? size.height * factor : size.height);
    if (screenWidth == m_screenSize.width && screenHeight == m_screenSize.height)
    {
        return;
    }
    m_screenSize = engine2d::SGSize(screenWidth, screenHeight);
    // Only this widget needs a refresh: absolute positions do not depend on the parent's size, so
    // the children's cached ones stay valid.
    Invalid();
}

// Recomputes the cached position only after markPositionDirty, asking the parent first, which may
// do the same up to the root. A widget at (20, 5) in a parent at (100, 50) gives (120, 55); scaled
// at factor 2 that is (60, 27.5), left unrounded.
engine2d::SGPoint Widget::getAbsPos(bool scaled)
{
    if (m_isAbsolutePositionDirty)
    {
        m_isAbsolutePositionDirty = false;
        const engine2d::SGPoint base =
            m_parent != nullptr ? m_parent->getAbsPos(false) : engine2d::SGPoint();
        m_absolutePosition =
            engine2d::SGPoint(base.x + m_screenPosition.x, base.y + m_screenPosition.y);
    }
    if (!scaled)
    {
        return m_absolutePosition;
    }
    const float factor = getScaleFactor();
    return engine2d::SGPoint(m_absolutePosition.x / factor, m_absolutePosition.y / factor);
}

Widget* Widget::getParent() const
{
    return m_parent;
}

// Sets the back link only; the parent's child list is changed by the callers.
void Widget::setParent(Widget* parent)
{
    m_parent = parent;
    // The world matrix may point into the previous parent's storage: follow the new one now,
    // not at the next refresh, which a detached widget never gets.
    updateWorldMatrix();
    markPositionDirty();
}

// Goes down the whole subtree because each cached absolute position includes those of all its
// ancestors.
void Widget::markPositionDirty()
{
    m_isAbsolutePositionDirty = true;
    Invalid();
    for (const engine2d::Retained<Widget>& child : m_children)
    {
        child->markPositionDirty();
    }
}

void Widget::addWidget(Widget* child)
{
    // A child that already has a parent is ignored; it has to be removed from there first.
    if (child == nullptr || child->m_parent != nullptr)
    {
        return;
    }
    // The walk starts at this widget, so adding a widget to itself is refused too. A cycle would
    // make the recursive walks over parents and children endless.
    for (const Widget* ancestor = this; ancestor != nullptr; ancestor = ancestor->m_parent)
    {
        if (ancestor == child)
        {
            engine2d::SGLogError("widget %s: cannot add its ancestor %s as a child", m_name.c_str(),
                        child->m_name.c_str());
            return;
        }
    }
    m_children.emplace_back(child);
    child->setParent(this);
    // The whole subtree joins this host, so a tree built off-screen refreshes and posts
    // events once attached.
    child->setSubtreeQueue(m_invalidQueue);
    // Nothing was marked while the subtree had no queue, so all of it is queued now.
    InvalidChild();
}

void Widget::detachChild(Widget* child)
{
    // The queue goes first: setParent marks the subtree dirty, and with the queue still set that
    // would put the leaving widgets back into it.
    child->setSubtreeQueue(nullptr);
    child->setParent(nullptr);
}

void Widget::removeWidget(Widget* child)
{
    if (child == nullptr || !hasChild(child))
    {
        return;
    }
    // m_scrollBar does not own the scroll, so it must be cleared before the child's release.
    if (child == m_scrollBar)
    {
        m_scrollBar = nullptr;
    }
    detachChild(child);
    // Taken out of the list before its release, which may destroy it.
    const auto found = findChild(m_children, child);
    engine2d::Retained<Widget> removed = std::move(*found);
    m_children.erase(found);
    removed.reset();
    InvalidChild();
}

// Replaces the list and nothing else: the parent links and queues of children that come or go are
// left to the caller.
void Widget::setListedChildren(std::vector<engine2d::Retained<Widget>> children)
{
    // The previous list goes (released in its order) once the new one is in place.
    m_children.swap(children);
    children.clear();
}

bool Widget::hasChild(Widget* child) const
{
    return findChild(m_children, child) != m_children.end();
}

void Widget::removeAllWidgets()
{
    std::vector<engine2d::Retained<Widget>> children;
    // The list is emptied before any child is released, so code run by a child's destruction does
    // not meet a half-cleared list here.
    children.swap(m_children);
    for (engine2d::Retained<Widget>& child : children)
    {
        if (child.get() == m_scrollBar)
        {
            m_scrollBar = nullptr;
        }
        detachChild(child.get());
        child.reset();
    }
    Invalid();
}

bool Widget::getChecked() const
{
    return m_isChecked;
}

// Like the other state setters that refresh, it calls Invalid only on a real change.
void Widget::setChecked(bool checked)
{
    if (checked != m_isChecked)
    {
        m_isChecked = checked;
        Invalid();
    }
}

bool Widget::getVisible() const
{
    return m_isVisible;
}

void Widget::setVisible(bool visible)
{
    if (visible != m_isVisible)
    {
        m_isVisible = visible;
        Invalid();
    }
}

bool Widget::getSelfVisible() const
{
    return m_isSelfVisible;
}

void Widget::setSelfVisible(bool visible)
{
    if (visible != m_isSelfVisible)
    {
        m_isSelfVisible = visible;
        Invalid();
    }
}

bool Widget::getChildVisible() const
{
    return m_isChildVisible;
}

void Widget::setChildVisible(bool visible)
{
    if (visible != m_isChildVisible)
    {
        m_isChildVisible = visible;
        Invalid();
    }
}

bool Widget::getEnabled() const
{
    return m_isEnabled;
}

void Widget::setEnabled(bool enabled)
{
    if (enabled != m_isEnabled)
    {
        m_isEnabled = enabled;
        Invalid();
    }
}

bool Widget::getFocus() const
{
    return m_hasFocus;
}

// Stores the flag alone: neither a refresh nor onFocusGained or onFocusLost is triggered here.
void Widget::setFocus(bool focus)
{
    m_hasFocus = focus;
}

bool Widget::getPopup() const
{
    return m_isPopup;
}

void Widget::setPopup(bool popup)
{
    m_isPopup = popup;
}

bool Widget::getTransparent() const
{
    return m_isTransparent;
}

void Widget::setTransparent(bool transparent)
{
    m_isTransparent = transparent;
}

bool Widget::getHollowed() const
{
    return m_isHollowed;
}

void Widget::setHollowed(bool hollowed)
{
    m_isHollowed = hollowed;
}

int Widget::getSkinState() const
{
    return m_skinState;
}

void Widget::setSkinState(int state)
{
    if (state != m_skinState)
    {
        m_skinState = state;
        Invalid();
    }
}

InvalidQueue* Widget::getInvalidQueue() const
{
    return m_invalidQueue;
}

// Changes this widget only, without leaving the old queue or reaching the children;
// setSubtreeQueue does both.
void Widget::setInvalidQueue(InvalidQueue* queue)
{
    m_invalidQueue = queue;
}

void Widget::setSubtreeQueue(InvalidQueue* queue)
{
    if (queue != m_invalidQueue)
    {
        if (m_isInvalid && m_invalidQueue != nullptr)
        {
            m_invalidQueue->remove(this);
        }
        // A widget leaving its host stops being stepped by it.
        if (ISchedule* schedule = getSchedule())
        {
            schedule->unschedule(this);
        }
        // Invalid takes a set mark to mean already queued, so a mark left from the old queue would
        // keep the widget out of the new one.
        m_isInvalid = false;
        m_invalidQueue = queue;
    }
    // The children are visited even if this widget already has the queue, since theirs may differ.
    for (const engine2d::Retained<Widget>& child : m_children)
    {
        child->setSubtreeQueue(queue);
    }
}

bool Widget::isContentDirty() const
{
    return m_isInvalid;
}

void Widget::drawSelf(IRenderBatch*)
{
}

bool Widget::onTouchBegan(const engine2d::SGPoint&)
{
    return false;
}

void Widget::onTouchMoved(const engine2d::SGPoint&)
{
}

void Widget::onTouchEnded(const engine2d::SGPoint&)
{
}

void Widget::onTouchCancelled(const engine2d::SGPoint&)
{
}

void Widget::onFocusGained()
{
}

void Widget::onFocusLost(Widget*)
{
}

void Widget::onInvalid()
{
    if (!m_isInvalid)
    {
        return;
    }
    if (m_isMatrixDirty)
    {
        updateWorldMatrix();
    }
    refreshContent();
    // Cleared last, so an Invalid call made during refreshContent finds the mark still set and
    // does not queue the widget again.
    m_isInvalid = false;
}

// Refreshes from the top down, so a parent's matrix and content are current before its children
// follow. Widgets that are not marked are passed over, but their children are still visited.
void Widget::onInvalidChild()
{
    onInvalid();
    // A refresh may change the list (a list box attaches its visible items).
    std::vector<engine2d::Retained<Widget>> children(m_children.begin(), m_children.end());
    for (const auto& child : children)
    {
        child->onInvalidChild();
    }
}

// Called by onInvalid once the matrix is up to date; a subclass rebuilds its content here.
void Widget::refreshContent()
{
}

void Widget::stepScroll(float)
{
}

void Widget::onScrollBegin()
{
}

void Widget::onScrollEnd()
{
}

void Widget::onScrollV(int)
{
}

void Widget::onScrollH(int)
{
}

// Returns whether the widget is now waiting for a refresh. Without a queue it does nothing and
// returns false, so changes made while detached are picked up when addWidget marks the subtree.
bool Widget::Invalid()
{
    if (!m_isInvalid && m_invalidQueue != nullptr)
    {
        m_invalidQueue->push(this);
        m_isInvalid = true;
    }
    return m_isInvalid;
}

void Widget::InvalidChild()
{
    Invalid();
    for (const engine2d::Retained<Widget>& child : m_children)
    {
        child->InvalidChild();
    }
}

void Widget::setUserData(int data)
{
    m_userData = data;
}

int Widget::getUserData() const
{
    return m_userData;
}

void Widget::setColor(const Color& color)
{
    m_color = color;
    Invalid();
}

const Color& Widget::getColor() const
{
    return m_color;
}

// Moves the widget to the end of its parent's list: bringing A to the top of A, B, C gives B, C,
// A. A widget with a parent must also be in that parent's list.
void Widget::bringToTop()
{
    if (m_parent == nullptr || m_parent->m_children.back().get() == this)
    {
        return;
    }
    auto& siblings = m_parent->m_children;
    const auto found = findChild(siblings, this);
    // The handle is moved out before the erase, so the widget keeps its owner while it is between
    // places.
    engine2d::Retained<Widget> self = std::move(*found);
    siblings.erase(found);
    siblings.push_back(std::move(self));
    m_parent->Invalid();
}

// Moves the widget to the front of the list: bringing C to the bottom of A, B, C gives C, A, B.
void Widget::bringToBottom()
{
    if (m_parent == nullptr || m_parent->m_children.front().get() == this)
    {
        return;
    }
    auto& siblings = m_parent->m_children;
    const auto found = findChild(siblings, this);
    engine2d::Retained<Widget> self = std::move(*found);
    siblings.erase(found);
    siblings.insert(siblings.begin(), std::move(self));
    m_parent->Invalid();
}

// Creates a scroll that covers the whole widget. A widget has one scroll at most, so a second call
// does nothing, even for the other direction.
template <typename T> void Widget::enableScroll(const char* name, bool isVertical)
{
    if (m_scrollBar != nullptr)
    {
        return;
    }
    T* bar = T::create();
    bar->setName(name);
    // The size is copied once, already in screen units; setSize here does not pass later changes
    // on to the bar.
    bar->setSize(m_screenSize, false);
    const auto length =
        static_cast<int>(isVertical ? m_screenSize.height : m_screenSize.width);
    bar->setViewLength(length);
    // The content starts out exactly as long as the view, until a real length is set.
    bar->setContentLength(length);
    bar->setTransparent(true);
    setScrollWidget(bar);
}

// The scroll must come without a parent, since addWidget passes over one that has.
void Widget::setScrollWidget(IScroll* scroll)
{
    // The scroll is the widget's own child even where addWidget is routed elsewhere (panels).
    Widget::addWidget(scroll);
    m_scrollBar = scroll;
}

void Widget::enableVScroll()
{
    enableScroll<VScroll>("VScroll", true);
}

void Widget::enableHScroll()
{
    enableScroll<HScroll>("HScroll", false);
}

IScroll* Widget::getScrollWidget() const
{
    return m_scrollBar;
}

Scroll* Widget::getScrollBar() const
{
    // Null both without a scroll and with an IScroll that is not a Scroll; the setters below then
    // do nothing.
    return dynamic_cast<Scroll*>(m_scrollBar);
}

void Widget::setScrollThick(int thickness, bool scaled)
{
    Scroll* bar = getScrollBar();
    if (bar == nullptr)
    {
        return;
    }
    const float value = scaled ? static_cast<float>(thickness) * getScaleFactor()
                               : static_cast<float>(thickness);
    // The fraction is cut, not rounded as in setSize: 10 at factor 1.25 gives 12.
    bar->setThickness(static_cast<int>(value));
}

void Widget::setScrollTrackImage(IImage* image)
{
    if (Scroll* bar = getScrollBar())
    {
        bar->setTrackImage(image);
    }
}

void Widget::setScrollThumbImage(IImage* image)
{
    if (Scroll* bar = getScrollBar())
    {
        bar->setThumbImage(image);
    }
}

} // namespace gui
