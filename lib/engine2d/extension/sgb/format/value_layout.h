#pragma once

#include <cstdint>
#include <vector>

// Which primitive fields a property record or keyframe of each kind carries, shared by the
// document reader and our own writer of documents.
namespace engine2d::extension::sgb
{

enum class FieldType
{
    kUnsigned, // compact unsigned
    kSigned,   // compact signed
    kFloat,    // packed float
    kByte,     // raw byte
    kBool,     // raw bool
    kString,   // string reference
};

// The fields of a property record's value (Position: x, y, position type; Color: three bytes;
// ...); empty for kinds outside the format's 28.
std::vector<FieldType> propertyFields(uint32_t kind);

// The fields of a keyframe value of a property of this kind; empty for kinds whose keyframes
// hold no value.
std::vector<FieldType> keyframeFields(uint32_t kind);

} // namespace engine2d::extension::sgb
