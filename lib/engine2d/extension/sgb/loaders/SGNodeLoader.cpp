#include "extension/sgb/loaders/SGNodeLoader.h"

#include "core/base/SGString.h"
#include "core/log/SGLog.h"
#include "core/sprite_frames/SGAnimationCache.h"
#include "core/textures/SGTextureCache.h"
#include "extension/sgb/format/relative_layout.h"
#include "extension/sgb/reader/SGBReader.h"
#include "extension/sgb/values/SGBFile.h"
#include "extension/sgb/values/SGBValue.h"
#include "extension/sgb/values/sgColor3BWapper.h"

namespace engine2d::extension
{

namespace
{

using Kind = sgb::PropertyKind;

// The fewest bytes a property record takes: its kind, name and platform byte.
constexpr size_t kMinPropertyBytes = 3;

// Whether the array of `SGString`s a document root keeps as its user object names the property.
bool declaresProperty(SGNode* root, const std::string& name)
{
    auto* declared = dynamic_cast<SGArray*>(root->getUserObject());
    if (declared == nullptr)
    {
        return false;
    }
    for (SGObject* object : *declared)
    {
        auto* text = dynamic_cast<SGString*>(object);
        if (text != nullptr && name == text->getCString())
        {
            return true;
        }
    }
    return false;
}

// Appends the name to the properties the document root lets an embedding document override.
void declareProperty(SGNode* root, const std::string& name)
{
    auto* declared = dynamic_cast<SGArray*>(root->getUserObject());
    if (declared == nullptr)
    {
        declared = SGArray::create();
        root->setUserObject(declared);
    }
    declared->addObject(SGString::create(name));
}

SGArray* makeTypedPair(float x, float y, uint32_t type)
{
    SGArray* value = SGArray::create();
    value->addObject(SGBValue::create(x));
    value->addObject(SGBValue::create(y));
    value->addObject(SGBValue::create(static_cast<int>(type)));
    return value;
}

} // namespace

SGNodeLoader* SGNodeLoader::loader()
{
    auto* loader = new SGNodeLoader();
    loader->autorelease();
    return loader;
}

SGNodeLoader::SGNodeLoader() : m_customProperties(Retained<SGDictionary>::adopt(new SGDictionary()))
{
}

SGNode* SGNodeLoader::loadNode(SGNode* parent, SGBReader* reader)
{
    SGNode* node = createNode(parent, reader);
    m_customProperties->removeAllObjects();
    return node;
}

SGDictionary* SGNodeLoader::getCustomProperties()
{
    return m_customProperties.get();
}

SGNode* SGNodeLoader::createNode(SGNode*, SGBReader*)
{
    return SGNode::create();
}

void SGNodeLoader::readProperties(SGNode* node, SGNode* parent, SGBReader* reader)
{
    sgb::DocumentCursor& cursor = reader->getCursor();
    const uint32_t regularCount = cursor.readCount("property", kMinPropertyBytes);
    const uint32_t extraCount = cursor.readCount("extra property", kMinPropertyBytes);
    const uint64_t recordCount = static_cast<uint64_t>(regularCount) + extraCount;
    // Each count is checked alone; together they must fit too.
    if (!cursor.hasFailed() && recordCount * kMinPropertyBytes > cursor.bytesLeft())
    {
        cursor.fail("property counts " + std::to_string(regularCount) + " + " +
                    std::to_string(extraCount) + " beyond the data");
    }
    auto* placeholder = dynamic_cast<SGBFile*>(node);
    for (uint64_t i = 0; i < recordCount && !cursor.hasFailed(); ++i)
    {
        const uint32_t kind = cursor.readPropertyKind();
        const std::string name = cursor.readStringRef();
        // Platform 0 is every platform, 1 ours; other records are read and not applied.
        bool applies = cursor.readRawByte() <= 1;
        if (cursor.hasFailed())
        {
            return;
        }
        const bool isExtra = i >= regularCount;
        // Set by the placeholder's SubDocument record, which comes before its overrides.
        SGNode* embedded = placeholder != nullptr ? placeholder->getEmbeddedNode() : nullptr;
        SGNode* target = node;
        if (isExtra && embedded != nullptr)
        {
            // An override of the embedded document's root, which applies only to the
            // properties that root declared.
            target = embedded;
            applies = applies && declaresProperty(embedded, name);
        }
        else if (isExtra && placeholder == nullptr &&
                 node == reader->getAnimationManager()->getRootNode())
        {
            declareProperty(node, name);
        }
        readProperty(kind, name, applies, target, parent, reader);
    }
}

void SGNodeLoader::readProperty(uint32_t kind, const std::string& name, bool applies,
                                SGNode* target, SGNode* parent, SGBReader* reader)
{
    sgb::DocumentCursor& cursor = reader->getCursor();
    // Values are applied only when every byte of them was read.
    auto apply = [&](auto applier)
    {
        if (applies && !cursor.hasFailed())
        {
            applier();
        }
    };
    SGNode* const n = target;
    SGNode* const p = parent;
    SGBReader* const r = reader;
    switch (static_cast<Kind>(kind))
    {
    case Kind::kPosition:
    {
        const SGPoint value = readPositionProperty(n, p, r, name);
        apply([&] { applyPositionProperty(n, p, name, value, r); });
        break;
    }
    case Kind::kSize:
    {
        const SGSize value = readSizeProperty(n, p, r);
        apply([&] { applySizeProperty(n, p, name, value, r); });
        break;
    }
    case Kind::kPoint:
    {
        const SGPoint value = readPointProperty(n, p, r);
        apply([&] { applyPointProperty(n, p, name, value, r); });
        break;
    }
    case Kind::kLockedPoint:
    {
        const SGPoint value = readLockedPointProperty(n, p, r);
        apply([&] { applyLockedPointProperty(n, p, name, value, r); });
        break;
    }
    case Kind::kLockedScale:
    {
        const SGBFloatPair value = readLockedScaleProperty(n, p, r, name);
        apply([&] { applyLockedScaleProperty(n, p, name, value, r); });
        break;
    }
    case Kind::kDegrees:
    {
        const float value = readDegreesProperty(n, p, r, name);
        apply([&] { applyDegreesProperty(n, p, name, value, r); });
        break;
    }
    case Kind::kInteger:
    {
        const int value = readIntegerProperty(n, p, r);
        apply([&] { applyIntegerProperty(n, p, name, value, r); });
        break;
    }
    case Kind::kFloat:
    {
        const float value = readFloatProperty(n, p, r);
        apply([&] { applyFloatProperty(n, p, name, value, r); });
        break;
    }
    case Kind::kFloatRange:
    {
        const SGBFloatPair value = readFloatRangeProperty(n, p, r);
        apply([&] { applyFloatRangeProperty(n, p, name, value, r); });
        break;
    }
    case Kind::kFlag:
    {
        const bool value = readFlagProperty(n, p, r, name);
        apply([&] { applyFlagProperty(n, p, name, value, r); });
        break;
    }
    case Kind::kSpriteFrame:
    {
        SGSpriteFrame* value = readSpriteFrameProperty(n, p, r, name);
        apply([&] { applySpriteFrameProperty(n, p, name, value, r); });
        break;
    }
    case Kind::kTexture:
    {
        SGTexture2D* value = readTextureProperty(n, p, r);
        apply([&] { applyTextureProperty(n, p, name, value, r); });
        break;
    }
    case Kind::kByte:
    {
        const unsigned char value = readByteProperty(n, p, r, name);
        apply([&] { applyByteProperty(n, p, name, value, r); });
        break;
    }
    case Kind::kColor:
    {
        const sgColor3B value = readColorProperty(n, p, r, name);
        apply([&] { applyColorProperty(n, p, name, value, r); });
        break;
    }
    case Kind::kColorRange:
    {
        const SGBColorRange value = readColorRangeProperty(n, p, r);
        apply([&] { applyColorRangeProperty(n, p, name, value, r); });
        break;
    }
    case Kind::kFlipPair:
    {
        const SGBFlipPair value = readFlipPairProperty(n, p, r);
        apply([&] { applyFlipPairProperty(n, p, name, value, r); });
        break;
    }
    case Kind::kBlendFunc:
    {
        const sgBlendFunc value = readBlendFuncProperty(n, p, r);
        apply([&] { applyBlendFuncProperty(n, p, name, value, r); });
        break;
    }
    case Kind::kFontFile:
    {
        const std::string value = r->getSGBRootPath() + readFontFileProperty(n, p, r);
        apply([&] { applyFontFileProperty(n, p, name, value, r); });
        break;
    }
    case Kind::kText:
    {
        const std::string value = readTextProperty(n, p, r);
        apply([&] { applyTextProperty(n, p, name, value, r); });
        break;
    }
    case Kind::kFontName:
    {
        const std::string value = readFontNameProperty(n, p, r);
        apply([&] { applyFontNameProperty(n, p, name, value, r); });
        break;
    }
    case Kind::kLabeledInteger:
    {
        const int value = readLabeledIntegerProperty(n, p, r);
        apply([&] { applyLabeledIntegerProperty(n, p, name, value, r); });
        break;
    }
    case Kind::kMenuCallback:
    {
        MenuCallbackBinding binding;
        const bool isBound = readMenuCallbackProperty(n, p, r, binding);
        apply([&] { applyMenuCallbackProperty(n, p, name, isBound ? &binding : nullptr, r); });
        break;
    }
    case Kind::kAnimation:
    {
        SGAnimation* value = readAnimationProperty(n, p, r);
        apply([&] { applyAnimationProperty(n, p, name, value, r); });
        break;
    }
    case Kind::kSubDocument:
    {
        // Held while the record is applied: the child reader's nodes are autoreleased.
        Retained<SGNode> value(readSubDocumentProperty(n, p, r));
        apply([&] { applySubDocumentProperty(n, p, name, value.get(), r); });
        break;
    }
    case Kind::kString:
    {
        const std::string value = readStringProperty(n, p, r);
        apply([&] { applyStringProperty(n, p, name, value, r); });
        break;
    }
    case Kind::kControlCallback:
    {
        ControlCallbackBinding binding;
        if (readControlCallbackProperty(n, p, r, binding))
        {
            apply([&] { applyControlCallbackProperty(n, p, name, binding, r); });
        }
        break;
    }
    case Kind::kScaledFloat:
    {
        const float value = readScaledFloatProperty(n, p, r);
        apply([&] { applyScaledFloatProperty(n, p, name, value, r); });
        break;
    }
    case Kind::kFloatPair:
    {
        const SGBFloatPair value = readFloatPairProperty(n, p, r);
        apply([&] { applyFloatPairProperty(n, p, name, value, r); });
        break;
    }
    }
}

SGPoint SGNodeLoader::readPositionProperty(SGNode* node, SGNode* parent, SGBReader* reader,
                                           const std::string& name)
{
    sgb::DocumentCursor& cursor = reader->getCursor();
    const float x = cursor.readPackedFloat();
    const float y = cursor.readPackedFloat();
    const uint32_t type = cursor.readCompactUnsigned();
    if (cursor.hasFailed())
    {
        return SGPoint();
    }
    const SGPoint position = sgb::resolvePosition(
        SGPoint(x, y), type, reader->getAnimationManager()->getContainerSize(parent),
        SGBReader::getResolutionScale());
    // Placed at once, whether or not the record applies.
    node->setPosition(position);
    if (reader->isAnimatedProperty(name))
    {
        reader->recordBaseValue(makeTypedPair(x, y, type), node, name, Kind::kPosition);
    }
    return position;
}

SGPoint SGNodeLoader::readPointProperty(SGNode*, SGNode*, SGBReader* reader)
{
    sgb::DocumentCursor& cursor = reader->getCursor();
    const float x = cursor.readPackedFloat();
    const float y = cursor.readPackedFloat();
    return SGPoint(x, y);
}

SGPoint SGNodeLoader::readLockedPointProperty(SGNode* node, SGNode* parent, SGBReader* reader)
{
    return readPointProperty(node, parent, reader);
}

SGSize SGNodeLoader::readSizeProperty(SGNode*, SGNode* parent, SGBReader* reader)
{
    sgb::DocumentCursor& cursor = reader->getCursor();
    const float width = cursor.readPackedFloat();
    const float height = cursor.readPackedFloat();
    const uint32_t type = cursor.readCompactUnsigned();
    if (cursor.hasFailed())
    {
        return SGSize();
    }
    return sgb::resolveSize(SGSize(width, height), type,
                            reader->getAnimationManager()->getContainerSize(parent),
                            SGBReader::getResolutionScale());
}

SGBFloatPair SGNodeLoader::readLockedScaleProperty(SGNode* node, SGNode*, SGBReader* reader,
                                                   const std::string& name)
{
    sgb::DocumentCursor& cursor = reader->getCursor();
    const float x = cursor.readPackedFloat();
    const float y = cursor.readPackedFloat();
    const uint32_t type = cursor.readCompactUnsigned();
    if (cursor.hasFailed())
    {
        return SGBFloatPair();
    }
    const float scale = SGBReader::getResolutionScale();
    const SGBFloatPair resolved = {sgb::resolveScale(x, type, scale),
                                   sgb::resolveScale(y, type, scale)};
    // Scaled at once, whether or not the record applies.
    node->setScaleX(resolved.first);
    node->setScaleY(resolved.second);
    if (reader->isAnimatedProperty(name))
    {
        reader->recordBaseValue(makeTypedPair(x, y, type), node, name, Kind::kLockedScale);
    }
    return resolved;
}

float SGNodeLoader::readFloatProperty(SGNode*, SGNode*, SGBReader* reader)
{
    return reader->getCursor().readPackedFloat();
}

float SGNodeLoader::readDegreesProperty(SGNode* node, SGNode*, SGBReader* reader,
                                        const std::string& name)
{
    const float degrees = reader->getCursor().readPackedFloat();
    if (reader->isAnimatedProperty(name))
    {
        reader->recordBaseValue(SGBValue::create(degrees), node, name, Kind::kDegrees);
    }
    return degrees;
}

float SGNodeLoader::readScaledFloatProperty(SGNode*, SGNode*, SGBReader* reader)
{
    sgb::DocumentCursor& cursor = reader->getCursor();
    const float value = cursor.readPackedFloat();
    const uint32_t type = cursor.readCompactUnsigned();
    return sgb::resolveScale(value, type, SGBReader::getResolutionScale());
}

int SGNodeLoader::readIntegerProperty(SGNode*, SGNode*, SGBReader* reader)
{
    return reader->getCursor().readCompactSigned();
}

int SGNodeLoader::readLabeledIntegerProperty(SGNode*, SGNode*, SGBReader* reader)
{
    return reader->getCursor().readCompactSigned();
}

SGBFloatPair SGNodeLoader::readFloatRangeProperty(SGNode*, SGNode*, SGBReader* reader)
{
    sgb::DocumentCursor& cursor = reader->getCursor();
    const float value = cursor.readPackedFloat();
    const float variance = cursor.readPackedFloat();
    return {value, variance};
}

bool SGNodeLoader::readFlagProperty(SGNode* node, SGNode*, SGBReader* reader,
                                    const std::string& name)
{
    const bool flag = reader->getCursor().readRawBool();
    if (reader->isAnimatedProperty(name))
    {
        reader->recordBaseValue(SGBValue::create(flag), node, name, Kind::kFlag);
    }
    return flag;
}

SGSpriteFrame* SGNodeLoader::readSpriteFrameProperty(SGNode* node, SGNode*, SGBReader* reader,
                                                     const std::string& name)
{
    sgb::DocumentCursor& cursor = reader->getCursor();
    const std::string sheetName = cursor.readStringRef();
    const std::string frameName = cursor.readStringRef();
    if (cursor.hasFailed())
    {
        return nullptr;
    }
    SGSpriteFrame* frame = reader->findSpriteFrame(sheetName, frameName);
    if (frame != nullptr && reader->isAnimatedProperty(name))
    {
        reader->recordBaseValue(frame, node, name, Kind::kSpriteFrame);
    }
    return frame;
}

SGAnimation* SGNodeLoader::readAnimationProperty(SGNode*, SGNode*, SGBReader* reader)
{
    sgb::DocumentCursor& cursor = reader->getCursor();
    // Both names lose their folders, the root path's included.
    const std::string file =
        SGBReader::lastPathPart(reader->getSGBRootPath() + cursor.readStringRef());
    const std::string name = SGBReader::lastPathPart(cursor.readStringRef());
    if (cursor.hasFailed() || name.empty())
    {
        return nullptr;
    }
    SGAnimationCache* cache = SGAnimationCache::sharedAnimationCache();
    cache->addAnimationsWithFile(file.c_str());
    return cache->animationByName(name.c_str());
}

SGTexture2D* SGNodeLoader::readTextureProperty(SGNode*, SGNode*, SGBReader* reader)
{
    const std::string path = reader->getSGBRootPath() + reader->getCursor().readStringRef();
    if (reader->getCursor().hasFailed() || path.empty())
    {
        return nullptr;
    }
    return SGTextureCache::sharedTextureCache()->addImage(path.c_str());
}

unsigned char SGNodeLoader::readByteProperty(SGNode* node, SGNode*, SGBReader* reader,
                                             const std::string& name)
{
    const unsigned char value = reader->getCursor().readRawByte();
    if (reader->isAnimatedProperty(name))
    {
        reader->recordBaseValue(SGBValue::create(value), node, name, Kind::kByte);
    }
    return value;
}

sgColor3B SGNodeLoader::readColorProperty(SGNode* node, SGNode*, SGBReader* reader,
                                          const std::string& name)
{
    sgb::DocumentCursor& cursor = reader->getCursor();
    sgColor3B color;
    color.r = cursor.readRawByte();
    color.g = cursor.readRawByte();
    color.b = cursor.readRawByte();
    if (reader->isAnimatedProperty(name))
    {
        reader->recordBaseValue(sgColor3BWapper::create(color), node, name, Kind::kColor);
    }
    return color;
}

SGBColorRange SGNodeLoader::readColorRangeProperty(SGNode*, SGNode*, SGBReader* reader)
{
    sgb::DocumentCursor& cursor = reader->getCursor();
    SGBColorRange range;
    for (sgColor4F* color : {&range.color, &range.variance})
    {
        color->r = cursor.readPackedFloat();
        color->g = cursor.readPackedFloat();
        color->b = cursor.readPackedFloat();
        color->a = cursor.readPackedFloat();
    }
    return range;
}

SGBFlipPair SGNodeLoader::readFlipPairProperty(SGNode*, SGNode*, SGBReader* reader)
{
    sgb::DocumentCursor& cursor = reader->getCursor();
    SGBFlipPair flip;
    flip.flipX = cursor.readRawBool();
    flip.flipY = cursor.readRawBool();
    return flip;
}

sgBlendFunc SGNodeLoader::readBlendFuncProperty(SGNode*, SGNode*, SGBReader* reader)
{
    sgb::DocumentCursor& cursor = reader->getCursor();
    sgBlendFunc blendFunc;
    blendFunc.src = cursor.readCompactUnsigned();
    blendFunc.dst = cursor.readCompactUnsigned();
    return blendFunc;
}

std::string SGNodeLoader::readFontFileProperty(SGNode*, SGNode*, SGBReader* reader)
{
    return reader->getCursor().readStringRef();
}

std::string SGNodeLoader::readStringProperty(SGNode*, SGNode*, SGBReader* reader)
{
    return reader->getCursor().readStringRef();
}

std::string SGNodeLoader::readTextProperty(SGNode*, SGNode*, SGBReader* reader)
{
    return reader->getCursor().readStringRef();
}

std::string SGNodeLoader::readFontNameProperty(SGNode*, SGNode*, SGBReader* reader)
{
    return reader->getCursor().readStringRef();
}

SGNode* SGNodeLoader::readSubDocumentProperty(SGNode*, SGNode* parent, SGBReader* reader)
{
    const std::string name = reader->getCursor().readStringRef();
    if (reader->getCursor().hasFailed())
    {
        return nullptr;
    }
    return reader->readSubDocument(name, parent);
}

SGBFloatPair SGNodeLoader::readFloatPairProperty(SGNode*, SGNode*, SGBReader* reader)
{
    sgb::DocumentCursor& cursor = reader->getCursor();
    const float first = cursor.readPackedFloat();
    const float second = cursor.readPackedFloat();
    return {first, second};
}

void SGNodeLoader::logUnexpectedProperty(const std::string& name)
{
    SGLogError("Unexpected property: '%s'!", name.c_str());
}

void SGNodeLoader::setCustomProperty(const std::string& name, SGObject* value)
{
    m_customProperties->setObject(value, name);
}

} // namespace engine2d::extension
