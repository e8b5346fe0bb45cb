#pragma once

#include <cstdint>

// The constants of the StageBuilder document format (.sgbi), shared by the document reader and
// our own writer of documents, so the two cannot drift apart.
namespace engine2d::extension::sgb
{

// The first four bytes of every document: "ibgs", the little-endian word 0x73676269.
constexpr uint8_t kMagic[4] = {0x69, 0x62, 0x67, 0x73};
constexpr unsigned int kMagicSize = sizeof(kMagic);

// The only version read; it follows the magic as a compact unsigned.
constexpr uint32_t kVersion = 5;

// The reader name documents that cannot be loaded are logged under.
constexpr char kStageBuilderReaderName[] = "StageBuilder";

// The kind of a property record (and of an animated property), which fixes how its value is
// coded. The numbers are stored in documents.
enum class PropertyKind : uint32_t
{
    kPosition = 0,
    kSize = 1,
    kPoint = 2,
    kLockedPoint = 3,
    kLockedScale = 4,
    kDegrees = 5,
    kInteger = 6,
    kFloat = 7,
    kFloatRange = 8,
    kFlag = 9,
    kSpriteFrame = 10,
    kTexture = 11,
    kByte = 12,
    kColor = 13,
    kColorRange = 14,
    kFlipPair = 15,
    kBlendFunc = 16,
    kFontFile = 17,
    kText = 18,
    kFontName = 19,
    kLabeledInteger = 20,
    kMenuCallback = 21,
    kAnimation = 22,
    kSubDocument = 23,
    kString = 24,
    kControlCallback = 25,
    kScaledFloat = 26,
    kFloatPair = 27,
};

constexpr uint32_t kPropertyKindCount = 28;

// The first byte of a packed float: forms 0-3 are the constants 0, 1, -1 and 0.5, form 4 is
// followed by a compact signed integer, and every higher form by a raw little-endian float.
enum class FloatForm : uint8_t
{
    kZero = 0,
    kOne = 1,
    kMinusOne = 2,
    kHalf = 3,
    kInteger = 4,
    kRaw = 5,
};

// Whom a node binding, a callback property or a callback keyframe refers to.
enum class TargetType : uint32_t
{
    kNone = 0,
    kDocumentRoot = 1,
    kOwner = 2,
};

// The keyframe easing types that carry a parameter in the document: the rate of the ease in,
// out and in-out (2-4) and the period of the elastic eases (5-7).
constexpr bool easingHasParameter(uint32_t easingType)
{
    return easingType >= 2 && easingType <= 7;
}

} // namespace engine2d::extension::sgb
