#pragma once

// Included by the generated Studio module after the common prelude: the namespaces of the
// armature and widget classes, the Lua names that differ from their native types, and the
// helpers the package files call as methods (tolua_outside).

#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGBaseData.h"
#include "extension/armature/SGDisplayData.h"
#include "extension/armature/SGFrameData.h"
#include "extension/armature/SGMovementData.h"
#include "extension/armature/display/SGDisplayManager.h"
#include "extension/armature/display/SGSkin.h"
#include "extension/armature/runtime/SGArmature.h"
#include "extension/armature/runtime/SGBone.h"
#include "extension/ui/base/LayoutParameter.h"
#include "extension/ui/scroll/ListView.h"
#include "extension/ui/scroll/PageView.h"
#include "extension/ui/scroll/UIScrollInterface.h"
#include "extension/ui/widgets/Button.h"
#include "extension/uiaction/ActionManager.h"
#include "extension/uiaction/ActionNode.h"
#include "extension/uiaction/ActionObject.h"
#include "extension/timeline/Timeline.h"

#include <algorithm>

using namespace engine2d::extension;
using namespace engine2d::ui;
using namespace studio::timeline;

using UIRelativeLayoutParameter = engine2d::ui::RelativeLayoutParameter;
using UIRelativeAlign = engine2d::ui::RelativeAlign;

namespace engine2d::studio_lua
{

// A nil name arrives as a null text: it stores the empty name.
inline void setArmatureName(SGArmature* armature, const char* name)
{
    armature->setName(name != nullptr ? name : "");
}

inline void setBoneName(SGBone* bone, const char* name)
{
    bone->setName(name != nullptr ? name : "");
}

// The display type boxed as its enumeration, so scripts receive a DisplayType value.
inline DisplayType boneDisplayType(SGBone* bone)
{
    return static_cast<DisplayType>(bone->getDisplayRenderNodeType());
}

inline DisplayType managerDisplayType(SGDisplayManager* manager)
{
    return static_cast<DisplayType>(manager->getDisplayRenderNodeType());
}

// The skin's data as a record of its own: a script holding it outlives no skin.
inline SGBaseData* skinDataCopy(SGSkin* skin)
{
    SGBaseData* data = SGBaseData::create();
    data->copy(&skin->getSkinData());
    return data;
}

// The point form of containPoint, whose native form takes a point it may change.
inline bool managerContainsPoint(SGDisplayManager* manager, const SGPoint& point)
{
    SGPoint copy = point;
    return manager->containPoint(copy);
}

// A new record with the default transform; the record it is called on only proves the call.
inline SGBaseData* createBaseData(SGBaseData*)
{
    return SGBaseData::create();
}

// The title as a text of its own, so the wrapper can hand it back: a nil title is empty.
inline void setTitleText(Button* button, const std::string& text)
{
    button->setTitleText(text.c_str());
}

// The touch handlers read the touch's location: a script passing nil gets no touch phase.
inline bool onTouchBegan(Widget* widget, SGTouch* touch, SGEvent* event)
{
    return touch != nullptr && widget->onTouchBegan(touch, event);
}

inline void onTouchMoved(Widget* widget, SGTouch* touch, SGEvent* event)
{
    if (touch != nullptr)
    {
        widget->onTouchMoved(touch, event);
    }
}

inline void onTouchEnded(Widget* widget, SGTouch* touch, SGEvent* event)
{
    if (touch != nullptr)
    {
        widget->onTouchEnded(touch, event);
    }
}

inline void onTouchCancelled(Widget* widget, SGTouch* touch, SGEvent* event)
{
    if (touch != nullptr)
    {
        widget->onTouchCancelled(touch, event);
    }
}

// The layout type and the gravity arrive as numbers, truncated to their enumerations.
inline void setPageViewLayoutType(PageView* view, int type)
{
    view->setLayoutType(static_cast<LayoutType>(type));
}

inline void setLinearGravity(LinearLayoutParameter* parameter, int gravity)
{
    parameter->setGravity(static_cast<LinearGravity>(gravity));
}

// The item index is unsigned for scripts: a negative number stands for the first item.
inline Widget* listViewItem(ListView* view, double index)
{
    return view->getItem(index > 0.0 ? static_cast<int>(std::min(index, 2147483647.0)) : 0);
}

} // namespace engine2d::studio_lua

using namespace engine2d::studio_lua;
