#pragma once

#include "core/math/SGPoint.h"
#include "core/math/SGRect.h"
#include "gui/widget/widget_events.h"

#include <functional>

namespace gui
{

// Process-wide settings of the widget tree, set by the scripts. Main thread only.

// Margin in screen units added on every side of a widget's rectangle when hit testing.
int getHitDelta();
void setHitDelta(int delta);

// The alignment anchor points: fractions of a width and of a height.
extern const engine2d::SGPoint ALIGN_LEFT_TOP;
extern const engine2d::SGPoint ALIGN_LEFT_MIDDLE;
extern const engine2d::SGPoint ALIGN_LEFT_BOTTOM;
extern const engine2d::SGPoint ALIGN_RIGHT_TOP;
extern const engine2d::SGPoint ALIGN_RIGHT_MIDDLE;
extern const engine2d::SGPoint ALIGN_RIGHT_BOTTOM;
extern const engine2d::SGPoint ALIGN_MIDDLE_TOP;
extern const engine2d::SGPoint ALIGN_CENTER;
extern const engine2d::SGPoint ALIGN_MIDDLE_BOTTOM;

// The rectangle, in screen units, that widget nodes created afterwards give their root.
const engine2d::SGRect& getRootWidgetRect();
void setRootWidgetRect(const engine2d::SGRect& rect);

// Kept for the scripts; nothing in the library reads it.
float getGuiFps();
void setGuiFps(float fps);

// Calls the script function under a handler id with an event (its id, origin and target).
// The script module installs it; without one, script listeners are not called.
using EventHandlerCaller = std::function<void(int handler, const Event& event)>;
void setEventHandlerCaller(EventHandlerCaller caller);
const EventHandlerCaller& getEventHandlerCaller();

// Hit delta 0, the default root rectangle and frame rate, no event or cell set-up caller;
// for tests.
void resetWidgetSettings();

} // namespace gui
