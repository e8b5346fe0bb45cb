/*
 * Keeps the settings shared by all widgets in one object, which the getters and setters reach
 * through settings(). The alignment anchors beside it are constants and are not affected by a
 * reset.
 */
#include "gui/widget/widget_settings.h"

#include "gui/richtile/cell_setup.h"

#include <utility>

namespace gui
{

// x runs from left to right and y from top to bottom, so (0, 1) is the lower left corner.
const engine2d::SGPoint ALIGN_LEFT_TOP(0.0f, 0.0f);
const engine2d::SGPoint ALIGN_LEFT_MIDDLE(0.0f, 0.5f);
const engine2d::SGPoint ALIGN_LEFT_BOTTOM(0.0f, 1.0f);
const engine2d::SGPoint ALIGN_RIGHT_TOP(1.0f, 0.0f);
const engine2d::SGPoint ALIGN_RIGHT_MIDDLE(1.0f, 0.5f);
const engine2d::SGPoint ALIGN_RIGHT_BOTTOM(1.0f, 1.0f);
const engine2d::SGPoint ALIGN_MIDDLE_TOP(0.5f, 0.0f);
const engine2d::SGPoint ALIGN_CENTER(0.5f, 0.5f);
const engine2d::SGPoint ALIGN_MIDDLE_BOTTOM(0.5f, 1.0f);

namespace
{

const engine2d::SGRect kDefaultRootRect(0.0f, 0.0f, 960.0f, 640.0f);
constexpr float kDefaultGuiFps = 60.0f;

struct WidgetSettings
{
    int hitDelta = 0;
    engine2d::SGRect rootRect = kDefaultRootRect;
    float guiFps = kDefaultGuiFps;
    EventHandlerCaller handlerCaller;
};

WidgetSettings& settings()
{
    // Built on the first call and then kept for the rest of the process.
    static WidgetSettings value;
    return value;
}

} // namespace

int getHitDelta()
{
    return settings().hitDelta;
}

void setHitDelta(int delta)
{
    settings().hitDelta = delta;
}

const engine2d::SGRect& getRootWidgetRect()
{
    return settings().rootRect;
}

void setRootWidgetRect(const engine2d::SGRect& rect)
{
    settings().rootRect = rect;
}

float getGuiFps()
{
    return settings().guiFps;
}

void setGuiFps(float fps)
{
    settings().guiFps = fps;
}

void setEventHandlerCaller(EventHandlerCaller caller)
{
    settings().handlerCaller = std::move(caller);
}

const EventHandlerCaller& getEventHandlerCaller()
{
    return settings().handlerCaller;
}

void resetWidgetSettings()
{
    // Assigning a fresh object takes the defaults from the member initialisers, so a new setting
    // is reset without a change here.
    settings() = WidgetSettings();
    // This caller is kept outside the settings object and needs its own reset.
    setCellSetupCaller(nullptr);
}

} // namespace gui
