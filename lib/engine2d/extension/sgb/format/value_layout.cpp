/*
 * Maps a property kind to the ordered list of primitive fields its value is coded as, once for
 * property records and once for animation keyframes. Both functions are plain switches without
 * state. The order within a list is the order of the fields in the document, so reordering a list
 * changes the format.
 */
#include "extension/sgb/format/value_layout.h"

#include "extension/sgb/format/sgb_format.h"

namespace engine2d::extension::sgb
{

using Kind = PropertyKind;

std::vector<FieldType> propertyFields(uint32_t kind)
{
    const FieldType u = FieldType::kUnsigned;
    const FieldType s = FieldType::kSigned;
    const FieldType f = FieldType::kFloat;
    const FieldType t = FieldType::kString;
    switch (static_cast<Kind>(kind))
    {
    case Kind::kPosition:
    case Kind::kSize:
    case Kind::kLockedScale:
        // The trailing unsigned is the position, size or scale type, which decides how the two
        // floats before it are resolved.
        return {f, f, u};
    case Kind::kPoint:
    case Kind::kLockedPoint:
    case Kind::kFloatRange:
    case Kind::kFloatPair:
        return {f, f};
    case Kind::kDegrees:
    case Kind::kFloat:
        return {f};
    case Kind::kInteger:
    case Kind::kLabeledInteger:
        return {s};
    case Kind::kFlag:
        return {FieldType::kBool};
    case Kind::kSpriteFrame:
    case Kind::kAnimation:
        return {t, t};
    case Kind::kTexture:
    case Kind::kFontFile:
    case Kind::kText:
    case Kind::kFontName:
    case Kind::kSubDocument:
    case Kind::kString:
        return {t};
    case Kind::kByte:
        return {FieldType::kByte};
    case Kind::kColor:
        return {FieldType::kByte, FieldType::kByte, FieldType::kByte};
    case Kind::kColorRange:
        return std::vector<FieldType>(8, f);
    case Kind::kFlipPair:
        return {FieldType::kBool, FieldType::kBool};
    case Kind::kBlendFunc:
        return {u, u};
    case Kind::kMenuCallback:
        return {t, u};
    case Kind::kControlCallback:
        return {t, u, u};
    case Kind::kScaledFloat:
        return {f, u};
    }
    // The switch has no default, so a compiler that checks enum switches can point out a new kind
    // without a case. Numbers outside the enum end up here.
    return {};
}

std::vector<FieldType> keyframeFields(uint32_t kind)
{
    switch (static_cast<Kind>(kind))
    {
    case Kind::kPosition:
    case Kind::kLockedScale:
    case Kind::kFloatPair:
        // Keyframes leave out the type number: a position takes three fields in a property record
        // but two here.
        return {FieldType::kFloat, FieldType::kFloat};
    case Kind::kDegrees:
        return {FieldType::kFloat};
    case Kind::kFlag:
        return {FieldType::kBool};
    case Kind::kSpriteFrame:
        return {FieldType::kString, FieldType::kString};
    case Kind::kByte:
        return {FieldType::kByte};
    case Kind::kColor:
        return {FieldType::kByte, FieldType::kByte, FieldType::kByte};
    default:
        // Known kinds without keyframe values and unknown numbers both give an empty list, so a
        // caller cannot tell them apart by the result.
        return {};
    }
}

} // namespace engine2d::extension::sgb
