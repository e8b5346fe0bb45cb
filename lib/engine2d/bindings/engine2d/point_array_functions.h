#pragma once

#include "core/base/SGPointArray.h"

#include <tolua++.h>

namespace engine2d
{

// The script method SGPointArray:fetchPoints(): a copy of the first point, owned by the
// script value and freed when it is collected; nil when the array is empty.
SGPoint* fetchFirstPoint(SGPointArray* array, lua_State* L);

} // namespace engine2d
