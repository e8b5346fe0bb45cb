#pragma once

#include "core/base/SGObject.h"

namespace gui
{

// Root of every reference-counted object of the UI library. Objects start with one reference
// that their creator owns; the factories that autorelease say so.
class IObject : public engine2d::SGObject
{
};

} // namespace gui
