#pragma once

#include "core/base/Retained.h"
#include "core/math/SGPoint.h"
#include "core/math/SGSize.h"
#include "gui/IObject.h"
#include "gui/gui_types.h"
#include "gui/image/Skin.h"
#include "gui/widget/Signal.h"
#include "gui/widget/widget_events.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace gui
{

class EventQueue;
class IImage;
class IRenderBatch;
class ISchedule;
class IScroll;
class InvalidQueue;
class Scroll;

// Base of every widget: a rectangle in a tree of widgets, positioned relative to its parent,
// refreshed and drawn by its host (the widget node) and touched through the host's dispatch.
// Positions and sizes are kept in screen units (touches, drawing) and design units (the
// scripts' values; screen = design × scale factor). Retains its skin and its children;
// the parent and the invalid queue are not retained. Main thread only.
class Widget : public IObject
{
public:
    Widget();
    ~Widget() override;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // Autoreleased.
    static Widget* create();
    // Whether the pointer is a widget that has not been destroyed.
    static bool isLive(const void* pointer);

    virtual bool isScrollWidget() const;
    virtual void setSkin(Skin* skin);
    virtual Skin* getSkin() const;
    virtual void setName(const std::string& name);
    virtual const std::string& getName() const;
    // The design position when scaled, else the screen position.
    virtual engine2d::SGPoint getPosition(bool scaled) const;
    // Rounds each unit system's value by adding 0.5 and truncating.
    virtual void setPosition(const engine2d::SGPoint& position, bool scaled);
    virtual engine2d::SGSize getSize(bool scaled) const;
    virtual void setSize(const engine2d::SGSize& size, bool scaled);
    // The top-left corner in host coordinates; when scaled, divided by the scale factor.
    virtual engine2d::SGPoint getAbsPos(bool scaled);
    virtual Widget* getParent() const;
    virtual void setParent(Widget* parent);
    // Nothing for null or for a child that has a parent already.
    virtual void addWidget(Widget* child);
    virtual void removeWidget(Widget* child);
    virtual bool hasChild(Widget* child) const;
    virtual void removeAllWidgets();
    virtual bool hitTest(const engine2d::SGPoint& point);
    // The topmost visible widget under the point in this subtree, or null.
    virtual Widget* findWidgetAt(const engine2d::SGPoint& point);
    virtual bool getChecked() const;
    virtual void setChecked(bool checked);
    virtual bool getVisible() const;
    virtual void setVisible(bool visible);
    virtual bool getSelfVisible() const;
    virtual void setSelfVisible(bool visible);
    virtual bool getChildVisible() const;
    virtual void setChildVisible(bool visible);
    virtual bool getEnabled() const;
    virtual void setEnabled(bool enabled);
    virtual bool getFocus() const;
    virtual void setFocus(bool focus);
    virtual bool getPopup() const;
    virtual void setPopup(bool popup);
    virtual bool getTransparent() const;
    virtual void setTransparent(bool transparent);
    virtual bool getHollowed() const;
    virtual void setHollowed(bool hollowed);
    virtual int getSkinState() const;
    virtual void setSkinState(int state);
    virtual InvalidQueue* getInvalidQueue() const;
    // This widget only; the children keep theirs.
    virtual void setInvalidQueue(InvalidQueue* queue);
    virtual bool isContentDirty() const;
    virtual void render(IRenderBatch* batch);
    virtual void drawSelf(IRenderBatch* batch);
    // Post the touch event when listened to, then run the widget's own reaction. Began
    // answers whether the widget takes part in the touch.
    virtual bool fireTouchBegan(const engine2d::SGPoint& point, Widget* origin);
    virtual void fireTouchMoved(const engine2d::SGPoint& point, Widget* origin);
    virtual void fireTouchEnded(const engine2d::SGPoint& point, Widget* origin);
    virtual void fireTouchCancelled(const engine2d::SGPoint& point, Widget* origin);
    virtual bool onTouchBegan(const engine2d::SGPoint& point);
    virtual void onTouchMoved(const engine2d::SGPoint& point);
    virtual void onTouchEnded(const engine2d::SGPoint& point);
    virtual void onTouchCancelled(const engine2d::SGPoint& point);
    virtual void onFocusGained();
    // newFocus: the widget taking the focus, or null.
    virtual void onFocusLost(Widget* newFocus);
    virtual void onInvalid();
    virtual void onInvalidChild();
    virtual void refreshContent();
    virtual void stepScroll(float seconds);
    virtual void onScrollBegin();
    virtual void onScrollEnd();
    virtual void onScrollV(int offset);
    virtual void onScrollH(int offset);

    // Queues the widget for a refresh unless it is queued or has no queue; true when it is
    // queued now.
    bool Invalid();
    // Invalid on the widget and on every descendant, depth first.
    void InvalidChild();

    // A set per event: adding a handler twice keeps one entry. The widget owns the handler
    // from then on: its end releases every handler still listed (through the script engine).
    void addEventListener(int eventId, int handler);
    // From every event; events left without handlers are dropped. The caller takes the
    // handler back.
    void removeEventListener(int handler);
    bool hasListener(int eventId) const;
    // Posts {eventId, origin or this, this} to the host's event queue; nothing without a host.
    void fireEvent(int eventId, Widget* origin = nullptr);
    // Delivers the event to target's receivers at once: its signal, then its script handlers
    // in ascending id order (a copy of the set, so handlers may change it).
    static void dispatchEvent(Widget* target, const Event& event);
    // The signal of an event id, made on first use; owned by the widget.
    Signal& getSignal(int eventId);

    // The matrix is not copied or owned; the caller keeps it alive while it is set.
    void setLocalMatrix(const float* matrix);
    const float* getLocalMatrix() const;
    // Copies the current local matrix into the widget's own storage and points at the copy,
    // so the picture stays when the matrix's owner goes.
    void keepLocalMatrixCopy();
    // Every live widget whose local matrix is this one keeps a copy of it, before its owner
    // frees it.
    static void forgetLocalMatrix(const float* matrix);
    // The effective transform: null, the parent's, or the widget's own storage.
    const float* getWorldMatrix() const;
    void setUserData(int data);
    int getUserData() const;
    // Queues a refresh even when the colour did not change.
    void setColor(const Color& color);
    const Color& getColor() const;
    void bringToTop();
    void bringToBottom();
    // Gives the widget a scroll bar sized to it, once; later calls do nothing.
    void enableVScroll();
    void enableHScroll();
    // The scroll slot: a scroll bar or another scrolling widget (a page list's page scroll).
    IScroll* getScrollWidget() const;
    // The scroll slot when it holds a scroll bar, else null.
    Scroll* getScrollBar() const;
    // The scroll bar's thickness (× the scale factor when scaled) and images; nothing
    // without a scroll bar.
    void setScrollThick(int thickness, bool scaled = true);
    void setScrollTrackImage(IImage* image);
    void setScrollThumbImage(IImage* image);

    const std::vector<engine2d::Retained<Widget>>& getChildren() const
    {
        return m_children;
    }
    // The host's event queue and schedule (the same object as the invalid queue), or null.
    EventQueue* getEventQueue() const;
    ISchedule* getSchedule() const;

    // Sets the queue on this widget and every widget below it that it holds, taking each
    // out of the previous queue when it changes; null detaches the subtree from its host.
    virtual void setSubtreeQueue(InvalidQueue* queue);
    // Marks the absolute position dirty here and below and queues each widget.
    void markPositionDirty();
    // Replaces the child list with widgets that keep their parent and queue (a list box shows
    // its visible items this way); each listed child is retained while listed.
    void setListedChildren(std::vector<engine2d::Retained<Widget>> children);

protected:
    // Adds the scroll as this widget's own child and puts it in the scroll slot.
    void setScrollWidget(IScroll* scroll);
    // Recomputes the world matrix here and, recursively, below.
    void updateWorldMatrix();
    // The parent's absolute screen rectangle, for clipping images; false without a parent.
    bool getParentClip(Block& clip);
    Block getScreenBlock();

    engine2d::Retained<Skin> m_skin;
    bool m_hasFocus = false;
    bool m_isEnabled = true;
    bool m_isVisible = true;
    bool m_isChecked = false;
    bool m_isPopup = false;
    bool m_isTransparent = false;
    bool m_isSelfVisible = true;
    bool m_isChildVisible = true;
    bool m_isHollowed = false;
    Widget* m_parent = nullptr;
    std::vector<engine2d::Retained<Widget>> m_children;
    engine2d::SGPoint m_screenPosition;
    engine2d::SGPoint m_designPosition;
    engine2d::SGSize m_screenSize;
    engine2d::SGSize m_designSize;
    engine2d::SGPoint m_absolutePosition;
    bool m_isAbsolutePositionDirty = true;
    std::string m_name;
    InvalidQueue* m_invalidQueue = nullptr;
    bool m_isInvalid = false;
    int m_skinState = 0;
    std::map<int, Signal> m_slots;
    std::map<int, std::set<int>> m_listeners;
    const float* m_localMatrix = nullptr;
    const float* m_worldMatrix = nullptr;
    bool m_isMatrixDirty = false;
    float m_worldMatrixStorage[16] = {};
    float m_localMatrixCopy[16] = {};
    int m_userData = 0;
    IScroll* m_scrollBar = nullptr;
    Color m_color = kColorWhite;

private:
    template <typename T> void enableScroll(const char* name, bool isVertical);
    void detachChild(Widget* child);
};

// Rounds a unit value as widgets do: add 0.5, truncate toward zero.
float roundUnit(float value);

} // namespace gui
