// The decoders of property record values, one per kind, and the callback resolution of the
// callback kinds.
#include "extension/sgb/loaders/property_decoders.h"

#include "core/sprite_frames/SGAnimationCache.h"
#include "core/textures/SGTextureCache.h"
#include "extension/sgb/format/relative_layout.h"
#include "extension/sgb/reader/SGBReader.h"
#include "extension/sgb/values/SGBValue.h"
#include "extension/sgb/values/sgColor3BWapper.h"

namespace engine2d::extension
{

namespace
{

using Kind = sgb::PropertyKind;
using Decoded = std::optional<PropertyValue>;

// The slot comes from the kind rather than from the argument's type, so a flag lands in slot 4 as
// a bool and a byte in slot 5 as an unsigned char, with no overload choice between the arithmetic
// alternatives. Setter rows read the same valueSlot(K) back with std::get, so both sides must keep
// using that one mapping.
template <Kind K> Decoded valueOf(KindValue<K> value)
{
    return PropertyValue(std::in_place_index<valueSlot(K)>, std::move(value));
}

// Holds x, y and the type in that order, exactly as the record stored them. Callers pass the
// unresolved numbers, so the base value of an animated property stays in document units and not in
// resolved ones.
SGArray* makeTypedPair(float x, float y, uint32_t type)
{
    SGArray* value = SGArray::create();
    value->addObject(SGBValue::create(x));
    value->addObject(SGBValue::create(y));
    value->addObject(SGBValue::create(static_cast<int>(type)));
    return value;
}

// Records the value the node's animated property starts from; the value object is made only
// for an animated property.
template <typename Make> void recordBaseValue(const PropertyRecord& record, Kind kind, Make make)
{
    if (record.reader->isAnimatedProperty(record.name))
    {
        record.reader->recordBaseValue(make(), record.node, record.name, kind);
    }
}

// The object a callback record targets: the document root (type 1) or the owner (type 2).
SGObject* callbackTarget(SGBReader* reader, uint32_t targetType)
{
    // A type outside the two cases gives null, which the callback decoders treat as a record that
    // binds nothing. Type 0 does not get this far, as bindingTarget stops it first.
    switch (static_cast<sgb::TargetType>(targetType))
    {
    case sgb::TargetType::kDocumentRoot:
        return reader->getAnimationManager()->getRootNode();
    case sgb::TargetType::kOwner:
        return reader->getOwner();
    default:
        return nullptr;
    }
}

// Asks the target, then the reader's own resolver, for the handler under the name.
template <typename Handler, typename Resolve>
Handler resolveHandler(SGObject* target, const std::string& name, SGBReader* reader,
                       Resolve resolve)
{
    Handler handler = nullptr;
    // A target that is not a resolver itself is skipped here, and the reader's resolver gets its
    // turn below. When both could answer, the target's handler wins.
    if (auto* resolver = dynamic_cast<SGBSelectorResolver*>(target))
    {
        handler = resolve(resolver, target, name.c_str());
    }
    if (handler == nullptr && reader->getSelectorResolver() != nullptr)
    {
        // The reader's resolver is still given the record's target, not itself, so the handler it
        // returns belongs with that object.
        handler = resolve(reader->getSelectorResolver(), target, name.c_str());
    }
    return handler;
}

// Collects a script-controlled callback; true when the document is script-controlled.
bool collectScriptCallback(SGNode* node, SGBReader* reader, const std::string& name,
                           uint32_t targetType, int controlEvents)
{
    if (!reader->isScriptControlled())
    {
        return false;
    }
    // Only the document root type goes to the document list; any other value that reaches this
    // point is filed under the owner.
    if (targetType == static_cast<uint32_t>(sgb::TargetType::kDocumentRoot))
    {
        reader->addDocumentCallback(name, node, controlEvents);
    }
    else
    {
        reader->addOwnerCallback(name, node, controlEvents);
    }
    return true;
}

// The target of a callback record that binds on it, or null when the record binds nothing (no
// target, an unresolved name, or a script-controlled document, whose callbacks the reader
// collects instead).
SGObject* bindingTarget(const PropertyRecord& record, const std::string& handlerName,
                        uint32_t targetType, int controlEvents)
{
    // The order of these tests matters. After a failed read the name and type mean nothing, so
    // that is tested first, and type 0 is ruled out before collectScriptCallback, which has the
    // side effect of adding the callback to the reader's lists.
    if (record.reader->getCursor().hasFailed() || targetType == 0 ||
        collectScriptCallback(record.node, record.reader, handlerName, targetType, controlEvents) ||
        handlerName.empty())
    {
        return nullptr;
    }
    return callbackTarget(record.reader, targetType);
}

// Reads x, y and a type. The type tells resolvePosition how to turn the pair into a position,
// given the size of the parent's container and the resolution scale.
Decoded decodePosition(const PropertyRecord& record)
{
    sgb::DocumentCursor& cursor = record.reader->getCursor();
    const float x = cursor.readPackedFloat();
    const float y = cursor.readPackedFloat();
    const uint32_t type = cursor.readCompactUnsigned();
    // Leaves before the node is touched or a base value recorded, so a truncated record cannot
    // move the node. The returned point only fills the variant slot.
    if (cursor.hasFailed())
    {
        return valueOf<Kind::kPosition>(SGPoint());
    }
    const SGPoint position = sgb::resolvePosition(
        SGPoint(x, y), type, record.reader->getAnimationManager()->getContainerSize(record.parent),
        SGBReader::getResolutionScale());
    // Placed at once, whether or not the record applies.
    record.node->setPosition(position);
    // Records the stored x, y and type, not the resolved position.
    recordBaseValue(record, Kind::kPosition, [&] { return makeTypedPair(x, y, type); });
    return valueOf<Kind::kPosition>(position);
}

// Resolves like decodePosition, but neither sets the node nor records a base value; the size takes
// effect only if a setter row applies it.
Decoded decodeSize(const PropertyRecord& record)
{
    sgb::DocumentCursor& cursor = record.reader->getCursor();
    const float width = cursor.readPackedFloat();
    const float height = cursor.readPackedFloat();
    const uint32_t type = cursor.readCompactUnsigned();
    if (cursor.hasFailed())
    {
        return valueOf<Kind::kSize>(SGSize());
    }
    return valueOf<Kind::kSize>(
        sgb::resolveSize(SGSize(width, height), type,
                         record.reader->getAnimationManager()->getContainerSize(record.parent),
                         SGBReader::getResolutionScale()));
}

// Serves both kPoint and kLockedPoint, which share slot 0. The record has no type, so the two
// floats are passed on unresolved.
Decoded decodePoint(const PropertyRecord& record)
{
    sgb::DocumentCursor& cursor = record.reader->getCursor();
    const float x = cursor.readPackedFloat();
    const float y = cursor.readPackedFloat();
    return valueOf<Kind::kPoint>(SGPoint(x, y));
}

// Reads two factors and one type that covers both axes. On a failed read the node keeps its scale
// and a zero pair is returned.
Decoded decodeLockedScale(const PropertyRecord& record)
{
    sgb::DocumentCursor& cursor = record.reader->getCursor();
    const float x = cursor.readPackedFloat();
    const float y = cursor.readPackedFloat();
    const uint32_t type = cursor.readCompactUnsigned();
    if (cursor.hasFailed())
    {
        return valueOf<Kind::kLockedScale>(SGBFloatPair());
    }
    const float scale = SGBReader::getResolutionScale();
    // Each axis is resolved by itself with the same type, so different x and y factors stay
    // different.
    const SGBFloatPair resolved = {sgb::resolveScale(x, type, scale),
                                   sgb::resolveScale(y, type, scale)};
    // Scaled at once, whether or not the record applies.
    record.node->setScaleX(resolved.first);
    record.node->setScaleY(resolved.second);
    // As with positions, the base value keeps the stored factors and their type rather than the
    // resolved pair.
    recordBaseValue(record, Kind::kLockedScale, [&] { return makeTypedPair(x, y, type); });
    return valueOf<Kind::kLockedScale>(resolved);
}

// The record holds a single float without a type, so unlike decodeScaledFloat the resolution scale
// plays no part.
Decoded decodeFloat(const PropertyRecord& record)
{
    return valueOf<Kind::kFloat>(record.reader->getCursor().readPackedFloat());
}

// Yields a float in slot 2 like decodeFloat, but also records the base value, since an animated
// property of this kind needs its starting angle.
Decoded decodeDegrees(const PropertyRecord& record)
{
    const float degrees = record.reader->getCursor().readPackedFloat();
    recordBaseValue(record, Kind::kDegrees, [&] { return SGBValue::create(degrees); });
    return valueOf<Kind::kDegrees>(degrees);
}

Decoded decodeScaledFloat(const PropertyRecord& record)
{
    sgb::DocumentCursor& cursor = record.reader->getCursor();
    const float value = cursor.readPackedFloat();
    // The type is part of the record and must be consumed even where it makes no difference to the
    // result, or the next record would start at the wrong byte.
    const uint32_t type = cursor.readCompactUnsigned();
    return valueOf<Kind::kScaledFloat>(
        sgb::resolveScale(value, type, SGBReader::getResolutionScale()));
}

// Also decodes kLabeledInteger, which shares slot 3.
Decoded decodeInteger(const PropertyRecord& record)
{
    return valueOf<Kind::kInteger>(record.reader->getCursor().readCompactSigned());
}

// A float range (value, variance) or a float pair.
Decoded decodeFloatPair(const PropertyRecord& record)
{
    sgb::DocumentCursor& cursor = record.reader->getCursor();
    const float first = cursor.readPackedFloat();
    const float second = cursor.readPackedFloat();
    // The kFloatRange row uses this function too; that works because both kinds map to slot 6.
    return valueOf<Kind::kFloatPair>({first, second});
}

Decoded decodeFlag(const PropertyRecord& record)
{
    const bool flag = record.reader->getCursor().readRawBool();
    recordBaseValue(record, Kind::kFlag, [&] { return SGBValue::create(flag); });
    return valueOf<Kind::kFlag>(flag);
}

// Consumes both names before testing for failure. An empty sheet name makes findSpriteFrame treat
// the frame name as an image of its own.
Decoded decodeSpriteFrame(const PropertyRecord& record)
{
    sgb::DocumentCursor& cursor = record.reader->getCursor();
    const std::string sheetName = cursor.readStringRef();
    const std::string frameName = cursor.readStringRef();
    if (cursor.hasFailed())
    {
        return valueOf<Kind::kSpriteFrame>(nullptr);
    }
    SGSpriteFrame* frame = record.reader->findSpriteFrame(sheetName, frameName);
    // A frame that was not found is not recorded as a base value. The null still goes back as the
    // decoded value, and a setter wrapped in unlessFrameMissing then leaves the node's frame
    // alone.
    if (frame != nullptr)
    {
        recordBaseValue(record, Kind::kSpriteFrame, [&] { return frame; });
    }
    return valueOf<Kind::kSpriteFrame>(frame);
}

// Loads the animation file into the shared cache, then looks the animation up there by name. The
// file has to be added first, or a name it defines could not be found.
Decoded decodeAnimation(const PropertyRecord& record)
{
    SGBReader* reader = record.reader;
    sgb::DocumentCursor& cursor = reader->getCursor();
    // Both names lose their folders, the root path's included.
    const std::string file =
        SGBReader::lastPathPart(reader->getSGBRootPath() + cursor.readStringRef());
    // Read before the failure test, so both string references are consumed on every path. A stored
    // "walk.plist/run" becomes "run", while a name ending in a slash becomes empty and gives no
    // animation.
    const std::string name = SGBReader::lastPathPart(cursor.readStringRef());
    if (cursor.hasFailed() || name.empty())
    {
        return valueOf<Kind::kAnimation>(nullptr);
    }
    SGAnimationCache* cache = SGAnimationCache::sharedAnimationCache();
    cache->addAnimationsWithFile(file.c_str());
    return valueOf<Kind::kAnimation>(cache->animationByName(name.c_str()));
}

// The stored name is appended to the root path as it stands, and the texture comes from the shared
// cache. The path is empty only when both parts are.
Decoded decodeTexture(const PropertyRecord& record)
{
    SGBReader* reader = record.reader;
    const std::string path = reader->getSGBRootPath() + reader->getCursor().readStringRef();
    if (reader->getCursor().hasFailed() || path.empty())
    {
        return valueOf<Kind::kTexture>(nullptr);
    }
    return valueOf<Kind::kTexture>(SGTextureCache::sharedTextureCache()->addImage(path.c_str()));
}

Decoded decodeByte(const PropertyRecord& record)
{
    const unsigned char value = record.reader->getCursor().readRawByte();
    recordBaseValue(record, Kind::kByte, [&] { return SGBValue::create(value); });
    return valueOf<Kind::kByte>(value);
}

// Three raw bytes in the order red, green, blue. The base value is wrapped in an object because
// the animation side takes SGObject values.
Decoded decodeColor(const PropertyRecord& record)
{
    sgb::DocumentCursor& cursor = record.reader->getCursor();
    sgColor3B color;
    color.r = cursor.readRawByte();
    color.g = cursor.readRawByte();
    color.b = cursor.readRawByte();
    recordBaseValue(record, Kind::kColor, [&] { return sgColor3BWapper::create(color); });
    return valueOf<Kind::kColor>(color);
}

Decoded decodeColorRange(const PropertyRecord& record)
{
    sgb::DocumentCursor& cursor = record.reader->getCursor();
    SGBColorRange range;
    // Eight floats in all: red, green, blue and alpha of the colour, then the same four of its
    // variance. The order of this list is the order in the document.
    for (sgColor4F* color : {&range.color, &range.variance})
    {
        color->r = cursor.readPackedFloat();
        color->g = cursor.readPackedFloat();
        color->b = cursor.readPackedFloat();
        color->a = cursor.readPackedFloat();
    }
    return valueOf<Kind::kColorRange>(range);
}

Decoded decodeFlipPair(const PropertyRecord& record)
{
    sgb::DocumentCursor& cursor = record.reader->getCursor();
    SGBFlipPair flip;
    flip.flipX = cursor.readRawBool();
    flip.flipY = cursor.readRawBool();
    return valueOf<Kind::kFlipPair>(flip);
}

// The source factor comes first, then the destination factor, both as unsigned compact integers.
Decoded decodeBlendFunc(const PropertyRecord& record)
{
    sgb::DocumentCursor& cursor = record.reader->getCursor();
    sgBlendFunc blendFunc;
    blendFunc.src = cursor.readCompactUnsigned();
    blendFunc.dst = cursor.readCompactUnsigned();
    return valueOf<Kind::kBlendFunc>(blendFunc);
}

// The path carries the reader's root path.
Decoded decodeFontFile(const PropertyRecord& record)
{
    return valueOf<Kind::kFontFile>(record.reader->getSGBRootPath() +
                                    record.reader->getCursor().readStringRef());
}

// A text, a font name or a string.
Decoded decodeString(const PropertyRecord& record)
{
    // Serves kText, kFontName and kString, which share slot 11. Unlike decodeFontFile it adds no
    // root path.
    return valueOf<Kind::kString>(record.reader->getCursor().readStringRef());
}

// Empty (and still applied) when the record binds nothing.
Decoded decodeMenuCallback(const PropertyRecord& record)
{
    sgb::DocumentCursor& cursor = record.reader->getCursor();
    const std::string name = cursor.readStringRef();
    const uint32_t targetType = cursor.readCompactUnsigned();
    std::optional<MenuCallbackBinding> bound;
    // The 1 fills the control events argument, which is stored with the callback when the document
    // is script-controlled. A menu record has no such number of its own.
    SGObject* target = bindingTarget(record, name, targetType, 1);
    if (target != nullptr)
    {
        MenuCallbackBinding binding;
        binding.handler = resolveHandler<SEL_MenuHandler>(
            target, name, record.reader,
            [](SGBSelectorResolver* resolver, SGObject* on, const char* text)
            { return resolver->resolveMenuItemSelector(on, text); });
        binding.target = target;
        // A name nobody resolves leaves the optional empty, so a setter does not receive a target
        // without a handler.
        if (binding.handler != nullptr)
        {
            bound = binding;
        }
    }
    return valueOf<Kind::kMenuCallback>(bound);
}

// Nothing to apply when the record binds nothing.
Decoded decodeControlCallback(const PropertyRecord& record)
{
    sgb::DocumentCursor& cursor = record.reader->getCursor();
    const std::string name = cursor.readStringRef();
    const uint32_t targetType = cursor.readCompactUnsigned();
    // The event mask is read before any decision about the target, so the record is consumed
    // whether or not it binds.
    const int controlEvents = static_cast<int>(cursor.readCompactUnsigned());
    SGObject* target = bindingTarget(record, name, targetType, controlEvents);
    if (target == nullptr)
    {
        // An absent result differs from the menu case: there the outer optional is filled and
        // holds an empty binding, here the record yields no value at all.
        return std::nullopt;
    }
    ControlCallbackBinding binding;
    binding.handler = resolveHandler<SEL_ControlHandler>(
        target, name, record.reader,
        [](SGBSelectorResolver* resolver, SGObject* on, const char* text)
        { return resolver->resolveControlSelector(on, text); });
    binding.target = target;
    binding.controlEvents = controlEvents;
    if (binding.handler == nullptr)
    {
        return std::nullopt;
    }
    return valueOf<Kind::kControlCallback>(binding);
}

// The root of the named sub-document, or null when it cannot be read.
Decoded decodeSubDocument(const PropertyRecord& record)
{
    // Only the name is stored in this record. The sub-document is read through a separate reader
    // with its own cursor, so this cursor stays just behind the name.
    const std::string name = record.reader->getCursor().readStringRef();
    if (record.reader->getCursor().hasFailed())
    {
        return valueOf<Kind::kSubDocument>(Retained<SGNode>());
    }
    return valueOf<Kind::kSubDocument>(
        Retained<SGNode>(record.reader->readSubDocument(name, record.parent)));
}

// Pairs a kind with its decoder. The kind is not needed for the lookup, which goes by position; it
// is there so that decodersInKindOrder can check the table.
struct KindDecoder
{
    Kind kind;
    Decoded (*decode)(const PropertyRecord& record);
};

// One row per kind, in the order of their numbers.
constexpr KindDecoder kDecoders[] = {
    {Kind::kPosition, decodePosition},
    {Kind::kSize, decodeSize},
    {Kind::kPoint, decodePoint},
    {Kind::kLockedPoint, decodePoint},
    {Kind::kLockedScale, decodeLockedScale},
    {Kind::kDegrees, decodeDegrees},
    {Kind::kInteger, decodeInteger},
    {Kind::kFloat, decodeFloat},
    {Kind::kFloatRange, decodeFloatPair},
    {Kind::kFlag, decodeFlag},
    {Kind::kSpriteFrame, decodeSpriteFrame},
    {Kind::kTexture, decodeTexture},
    {Kind::kByte, decodeByte},
    {Kind::kColor, decodeColor},
    {Kind::kColorRange, decodeColorRange},
    {Kind::kFlipPair, decodeFlipPair},
    {Kind::kBlendFunc, decodeBlendFunc},
    {Kind::kFontFile, decodeFontFile},
    {Kind::kText, decodeString},
    {Kind::kFontName, decodeString},
    {Kind::kLabeledInteger, decodeInteger},
    {Kind::kMenuCallback, decodeMenuCallback},
    {Kind::kAnimation, decodeAnimation},
    {Kind::kSubDocument, decodeSubDocument},
    {Kind::kString, decodeString},
    {Kind::kControlCallback, decodeControlCallback},
    {Kind::kScaledFloat, decodeScaledFloat},
    {Kind::kFloatPair, decodeFloatPair},
};

// Compares each row's kind with its index at compile time. If the kSize row, number 1, stood
// first, it would be compared with 0 and the build would stop.
constexpr bool decodersInKindOrder()
{
    std::size_t index = 0;
    for (const KindDecoder& row : kDecoders)
    {
        if (static_cast<std::size_t>(row.kind) != index++)
        {
            return false;
        }
    }
    // Catches rows missing at the end, which the loop alone would not notice. A new kind therefore
    // needs its row here before the code builds.
    return index == sgb::kPropertyKindCount;
}
static_assert(decodersInKindOrder(), "one decoder per property kind, in the order of the kinds");

} // namespace

// Indexes the table directly with no range test, so the kind must be one of the known kinds. The
// decoder also moves the reader's cursor past the value, so call this exactly once per record.
std::optional<PropertyValue> decodeProperty(sgb::PropertyKind kind, const PropertyRecord& record)
{
    return kDecoders[static_cast<std::size_t>(kind)].decode(record);
}

// The value must have been decoded from the same kind, since std::get throws when the variant
// holds another alternative. Sharing a slot is not enough to be converted: kDegrees holds a float
// and kText a string, yet both give null.
SGObject* customPropertyValue(sgb::PropertyKind kind, const PropertyValue& value)
{
    switch (kind)
    {
    case Kind::kFloat:
        return SGBValue::create(std::get<KindValue<Kind::kFloat>>(value));
    case Kind::kInteger:
        return SGBValue::create(std::get<KindValue<Kind::kInteger>>(value));
    case Kind::kFlag:
        return SGBValue::create(std::get<KindValue<Kind::kFlag>>(value));
    case Kind::kString:
        return SGBValue::create(std::get<KindValue<Kind::kString>>(value));
    default:
        return nullptr;
    }
}

} // namespace engine2d::extension
