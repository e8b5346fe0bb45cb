#pragma once

#include "core/base/sg_color.h"

namespace engine2d::extension
{

// The tint of a pressed thumb or stepper half, and of a released one.
constexpr sgColor3B kControlPressedColor{166, 166, 166};
constexpr sgColor3B kControlReleasedColor{255, 255, 255};
// Opacity of a disabled control's thumb.
constexpr uint8_t kControlDisabledOpacity = 128;

} // namespace engine2d::extension
