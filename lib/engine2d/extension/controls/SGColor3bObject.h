#pragma once

#include "core/base/SGObject.h"
#include "core/base/sg_color.h"

namespace engine2d::extension
{

// One colour boxed as an object, so dictionaries can hold colours.
class SGColor3bObject : public SGObject
{
public:
    explicit SGColor3bObject(sgColor3B value) : value(value)
    {
    }

    sgColor3B value;
};

} // namespace engine2d::extension
