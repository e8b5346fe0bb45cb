#pragma once

#include "core/node/SGNode.h"
#include "extension/controls/SGInvocation.h"

#include <map>

namespace engine2d
{
class SGArray;
class SGDictionary;
class SGTouch;
} // namespace engine2d

namespace engine2d::extension
{

// Control events: single bits; only the lowest nine count.
enum
{
    SGControlEventTouchDown = 1 << 0,
    SGControlEventTouchDragInside = 1 << 1,
    SGControlEventTouchDragOutside = 1 << 2,
    SGControlEventTouchDragEnter = 1 << 3,
    SGControlEventTouchDragExit = 1 << 4,
    SGControlEventTouchUpInside = 1 << 5,
    SGControlEventTouchUpOutside = 1 << 6,
    SGControlEventTouchCancel = 1 << 7,
    SGControlEventValueChanged = 1 << 8,
};

constexpr int kControlEventTotalNumber = 9;

// Control states: a control is in exactly one at a time.
enum
{
    SGControlStateNormal = 1 << 0,
    SGControlStateHighlighted = 1 << 1,
    SGControlStateDisabled = 1 << 2,
    SGControlStateSelected = 1 << 3,
};

// Base of the extension controls: enabled, selected and highlighted flags, a control state, and
// the dispatch of control events to native invocations and script handlers. Subclasses handle
// touches and decide what to send. The control owns its script handler ids and releases them
// through the script engine when they are replaced, removed or when the control dies.
class SGControl : public SGNode
{
public:
    SGControl();
    ~SGControl() override;

    // Autoreleased; null when init fails.
    static SGControl* create();

    bool init() override;

    virtual int getState() const;
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const;
    virtual void setSelected(bool selected);
    virtual bool isSelected() const;
    virtual void setHighlighted(bool highlighted);
    virtual bool isHighlighted() const;
    // Re-lays out the parts for the current state and values; nothing here.
    virtual void layoutContents();

    // For each of the nine bits set, lowest first: that bit's native invocations in
    // registration order, then the script handler stored under the whole events value.
    // Handlers may add or remove registrations meanwhile: each bit runs the list it started with.
    virtual void sendActionsForControlEvents(int events);
    virtual void addTargetWithActionForControlEvents(SGObject* target, SEL_ControlHandler action,
                                                     int events);
    virtual void removeTargetWithActionForControlEvents(SGObject* target, SEL_ControlHandler action,
                                                        int events);
    void addTargetWithActionForControlEvent(SGObject* target, SEL_ControlHandler action, int event);
    // A null target or action matches any; both null remove the whole list.
    void removeTargetWithActionForControlEvent(SGObject* target, SEL_ControlHandler action,
                                               int event);

    // The touch in this control's node space.
    virtual SGPoint getTouchLocation(SGTouch* touch);
    // The touch in the parent's space inside the bounding box (edges included).
    virtual bool isTouchInside(SGTouch* touch);
    // False when any ancestor is invisible.
    bool hasVisibleParents() const;

    // Stores a script handler under exactly this events value; the control now owns the id.
    void addHandleOfControlEvent(int handler, int events);
    void removeHandleOfControlEvent(int events);

protected:
    // The list of one event value, created empty when missing.
    SGArray* dispatchListForControlEvent(int event);

    int m_state = SGControlStateNormal;
    bool m_isEnabled = false;
    bool m_isSelected = false;
    bool m_isHighlighted = false;

private:
    void releaseAllScriptHandlers();

    SGDictionary* m_dispatchTable = nullptr;
    std::map<int, int> m_controlEventHandlers;
};

} // namespace engine2d::extension
