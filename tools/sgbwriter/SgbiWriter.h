#pragma once

#include "extension/sgb/format/value_layout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sgbwriter
{

// One field of a property value or keyframe value, in the encoding the document uses for it.
struct Field
{
    using Type = engine2d::extension::sgb::FieldType;

    static Field unsignedInt(uint32_t value);
    static Field signedInt(int32_t value);
    static Field number(float value);
    static Field byte(uint8_t value);
    static Field flag(bool value);
    static Field text(const std::string& value);

    Type type = Type::kUnsigned;
    uint32_t unsignedValue = 0;
    int32_t signedValue = 0;
    float floatValue = 0.0f;
    std::string textValue;
};

using Fields = std::vector<Field>;

// A property record: kind, name, platform byte and the value's fields.
struct Property
{
    uint32_t kind = 0;
    std::string name;
    uint8_t platform = 0;
    Fields value;
};

// A keyframe of an animated property; the parameter is written only for easing types 2-7.
struct Keyframe
{
    float time = 0.0f;
    uint32_t easingType = 1;
    float easingParameter = 0.0f;
    Fields value;
};

struct AnimatedProperty
{
    std::string name;
    uint32_t kind = 0;
    std::vector<Keyframe> keyframes;
};

// The tracks of one node in one sequence.
struct NodeAnimation
{
    uint32_t sequenceId = 0;
    std::vector<AnimatedProperty> properties;
};

struct NodeRecord
{
    std::string className;
    // Written only in script-controlled documents.
    std::string controllerName;
    uint32_t assignmentType = 0;
    // Written only when the assignment type is not 0.
    std::string assignmentName;
    std::vector<NodeAnimation> animations;
    std::vector<Property> properties;
    // Overrides of a sub-document's declared properties, after the regular ones.
    std::vector<Property> extraProperties;
    std::vector<NodeRecord> children;
};

struct CallbackKeyframe
{
    float time = 0.0f;
    std::string callbackName;
    uint32_t targetType = 1;
};

struct SoundKeyframe
{
    float time = 0.0f;
    std::string soundFile;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
};

struct Sequence
{
    float duration = 0.0f;
    std::string name;
    uint32_t sequenceId = 0;
    int32_t chainedSequenceId = -1;
    std::vector<CallbackKeyframe> callbacks;
    std::vector<SoundKeyframe> sounds;
};

struct Document
{
    uint32_t version = 5;
    bool isScriptControlled = false;
    std::vector<Sequence> sequences;
    int32_t autoPlaySequenceId = -1;
    NodeRecord root;
};

// Writes a document: the header, a string table of every text the document references in the
// order of first use, the sequences and the node tree. Returns no bytes when a property or
// keyframe of a known kind has fields that do not match its layout or a text is longer than
// 65535 bytes. Kinds outside the format's 28 are written with whatever fields they are given,
// so tests can write documents the reader must refuse.
std::vector<uint8_t> writeSgbi(const Document& document);

} // namespace sgbwriter
