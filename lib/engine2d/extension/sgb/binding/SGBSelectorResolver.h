#pragma once

#include "core/base/SGObject.h"
#include "core/menu_nodes/SGMenuItem.h"
#include "extension/controls/SGInvocation.h"
#include "extension/sgb/animation/SGBCallFuncResolver.h"

namespace engine2d::extension
{

// Turns the callback names of a document into member functions of a target: menu-item and
// control handlers here, timeline callbacks through its base. Each answer is null when the
// target has no function under that name.
class SGBSelectorResolver : public SGBCallFuncResolver
{
public:
    virtual SEL_MenuHandler resolveMenuItemSelector(SGObject* target, const char* name) = 0;
    virtual SEL_ControlHandler resolveControlSelector(SGObject* target, const char* name) = 0;
};

} // namespace engine2d::extension
