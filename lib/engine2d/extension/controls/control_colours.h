#pragma once

#include "core/base/sg_color.h"
#include "extension/controls/SGControlUtils.h"

#include <algorithm>
#include <cstdint>

namespace engine2d::extension
{

// The tint of a pressed thumb or stepper half, and of a released one.
constexpr sgColor3B kControlPressedColor{166, 166, 166};
constexpr sgColor3B kControlReleasedColor{255, 255, 255};
// Opacity of a disabled control's thumb.
constexpr uint8_t kControlDisabledOpacity = 128;

// Each channel × 255 truncated to a byte. Channels outside 0 to 1 (the undefined hue −1 of
// black gives slightly negative ones) are limited first, so the byte never wraps.
inline sgColor3B colorFromRGBA(const RGBA& rgb)
{
    const auto byte = [](double fraction)
    { return static_cast<uint8_t>(std::clamp(fraction, 0.0, 1.0) * 255); };
    return sgColor3B{byte(rgb.r), byte(rgb.g), byte(rgb.b)};
}

} // namespace engine2d::extension
