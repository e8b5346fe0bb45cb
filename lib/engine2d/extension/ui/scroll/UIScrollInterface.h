#pragma once

#include "core/math/SGPoint.h"

namespace engine2d::ui
{

class Widget;

// How a container takes over a drag that begins on a widget inside it: the descendant's
// touch phases arrive here through checkChildInfo.
class UIScrollInterface
{
public:
    virtual ~UIScrollInterface() = default;

    virtual void handleScrollPress(const SGPoint& worldPoint) = 0;
    virtual void handleScrollMove(const SGPoint& worldPoint) = 0;
    virtual void handleScrollRelease(const SGPoint& worldPoint) = 0;
    virtual void interceptChildTouch(int phase, Widget* sender, const SGPoint& worldPoint) = 0;
};

} // namespace engine2d::ui
