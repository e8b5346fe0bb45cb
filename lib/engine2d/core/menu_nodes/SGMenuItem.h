#pragma once

#include "core/math/SGRect.h"
#include "core/node/SGNode.h"

namespace engine2d
{

class SGMenuItem;

// A member function of the target that an activated item calls with itself.
using SEL_MenuHandler = void (SGObject::*)(SGObject*);

template <typename T> SEL_MenuHandler menuHandlerOf(void (T::*method)(SGObject*))
{
    return static_cast<SEL_MenuHandler>(method);
}

// Tag of the zoom action of label items while pressed.
constexpr int kZoomActionTag = static_cast<int>(0xc0c05002u);

// A node a menu can activate: it has an enabled and a selected flag and reports activation to
// a target's handler and to its script listeners of MENU_ITEM_CLICKED_EVENT. Main thread.
class SGMenuItem : public SGNode
{
public:
    SGMenuItem();
    ~SGMenuItem() override;

    // Autoreleased.
    static SGMenuItem* create();
    static SGMenuItem* create(SGObject* target, SEL_MenuHandler handler);

    bool initWithTarget(SGObject* target, SEL_MenuHandler handler);

    // When enabled: the target's handler, then the script listeners.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);
    virtual bool isSelected() const;

    // The target is not retained.
    void setTarget(SGObject* target, SEL_MenuHandler handler);
    // The item's box in its parent's space.
    SGRect rect();

protected:
    bool m_isSelected = false;
    bool m_isEnabled = false;
    SGObject* m_target = nullptr;
    SEL_MenuHandler m_handler = nullptr;
};

} // namespace engine2d
