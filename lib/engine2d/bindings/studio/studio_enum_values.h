#pragma once

#include "extension/ui/base/Layout.h"
#include "extension/ui/base/LayoutParameter.h"
#include "extension/ui/base/ui_types.h"
#include "scripting/lua/kit/enum_arguments.h"

// The last value of each UI enum the Studio module takes as an argument: its values run from 0
// to that one (kit/enum_arguments.h).
namespace engine2d
{

template <> inline constexpr int kLastEnumValue<ui::WidgetType> = ui::WidgetTypeContainer;
template <> inline constexpr int kLastEnumValue<ui::TextureResType> = ui::UI_TEX_TYPE_PLIST;
template <> inline constexpr int kLastEnumValue<ui::SizeType> = ui::SIZE_PERCENT;
template <> inline constexpr int kLastEnumValue<ui::PositionType> = ui::POSITION_PERCENT;
template <>
inline constexpr int kLastEnumValue<ui::LayoutParameterType> = ui::LAYOUT_PARAMETER_RELATIVE;
template <> inline constexpr int kLastEnumValue<ui::LayoutType> = ui::LAYOUT_RELATIVE;
template <>
inline constexpr int kLastEnumValue<ui::LayoutBackGroundColorType> = ui::LAYOUT_COLOR_GRADIENT;
template <>
inline constexpr int kLastEnumValue<ui::LayoutClippingType> = ui::LAYOUT_CLIPPING_SCISSOR;

} // namespace engine2d
