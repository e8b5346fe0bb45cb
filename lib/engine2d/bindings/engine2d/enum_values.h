#pragma once

#include "core/director/SGDirector.h"
#include "core/image/SGImage.h"
#include "core/misc_nodes/SGProgressTimer.h"
#include "core/text/font_definition.h"
#include "core/textures/texture_pixel_format.h"
#include "core/view/SGEGLViewProtocol.h"
#include "scripting/lua/kit/enum_arguments.h"

// The last value of each engine enum the Engine2d module takes as an argument: its values run
// from 0 to that one (kit/enum_arguments.h).
namespace engine2d
{

template <> inline constexpr int kLastEnumValue<SGTextAlignment> = kSGTextAlignmentRight;
template <>
inline constexpr int kLastEnumValue<SGVerticalTextAlignment> = kSGVerticalTextAlignmentBottom;
template <> inline constexpr int kLastEnumValue<SGDirectorProjection> = kSGDirectorProjectionCustom;
template <>
inline constexpr int kLastEnumValue<SGTexture2DPixelFormat> = kSGTexture2DPixelFormat_PVRTC2;
template <> inline constexpr int kLastEnumValue<SGProgressTimerType> = kSGProgressTimerTypeBar;
template <> inline constexpr int kLastEnumValue<ResolutionPolicy> = kResolutionUnKnown;
template <> inline constexpr int kLastEnumValue<SGImage::ImageFormat> = SGImage::kFmtUnKnown;

} // namespace engine2d
