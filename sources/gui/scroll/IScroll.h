#pragma once

#include "gui/widget/Widget.h"

namespace gui
{

// A widget that scrolls its parent's content: the kind a widget keeps in its scroll slot.
// The touch dispatch asks it whether a drag is under way, which cancels the touch for the
// other widgets.
class IScroll : public Widget
{
public:
    virtual bool isDragging() const = 0;
};

} // namespace gui
