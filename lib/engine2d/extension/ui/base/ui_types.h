#pragma once

namespace engine2d::ui
{

// Values scripts and editor files see under these names; the numbers are fixed.

enum BrightStyle
{
    BRIGHT_NONE = -1,
    BRIGHT_NORMAL = 0,
    BRIGHT_HIGHLIGHT = 1,
};

enum WidgetType
{
    WidgetTypeWidget = 0,
    WidgetTypeContainer = 1,
};

// How a widget's image name is read: an image file, or a sprite frame of the shared cache.
enum TextureResType
{
    UI_TEX_TYPE_LOCAL = 0,
    UI_TEX_TYPE_PLIST = 1,
};

enum TouchEventType
{
    TOUCH_EVENT_BEGAN = 0,
    TOUCH_EVENT_MOVED = 1,
    TOUCH_EVENT_ENDED = 2,
    TOUCH_EVENT_CANCELED = 3,
};

enum SizeType
{
    SIZE_ABSOLUTE = 0,
    SIZE_PERCENT = 1,
};

enum PositionType
{
    POSITION_ABSOLUTE = 0,
    POSITION_PERCENT = 1,
};

// The phase a widget reports to its ancestors through checkChildInfo.
enum TouchPhase
{
    kTouchPhaseBegan = 0,
    kTouchPhaseMoved = 1,
    kTouchPhaseEnded = 2,
    kTouchPhaseCancelled = 3,
};

// Renderers sit below the widget children with this tag.
constexpr int kRendererTag = -1;

} // namespace engine2d::ui
