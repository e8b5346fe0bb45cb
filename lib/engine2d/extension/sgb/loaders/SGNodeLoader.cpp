/*
 * Reads one node's property records and applies them through setter tables, looked up by kind and
 * name, that derived loaders can extend in their constructors. loadNode makes the node and empties
 * the custom properties; readProperties then reads two counts and the records, choosing a target
 * for each: the node, or the root embedded in a placeholder. readProperty decodes the value and
 * passes it to a setter, keeps it as a custom property or logs it. All of them advance the
 * reader's one cursor, so records must be consumed whole and in order.
 */
#include "extension/sgb/loaders/SGNodeLoader.h"

#include "core/base/SGString.h"
#include "core/log/SGLog.h"
#include "extension/sgb/loaders/property_decoders.h"
#include "extension/sgb/reader/SGBReader.h"
#include "extension/sgb/values/SGBFile.h"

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
    // Null both when the root has no user object and when it holds something other than an array;
    // such a root declares nothing.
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
        // Made on the first declaration; later calls find the array and append. Repeated names are
        // not filtered out, which does no harm as declaresProperty stops at the first match.
        declared = SGArray::create();
        root->setUserObject(declared);
    }
    declared->addObject(SGString::create(name));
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
    addSetters({
        setter<Kind::kPosition, SGNode>("position", [](SGNode* node, const SGPoint& position)
                                        { node->setPosition(position); }),
        setter<Kind::kPoint, SGNode>("anchorPoint", &SGNode::setAnchorPoint),
        setter<Kind::kSize, SGNode>("contentSize", &SGNode::setContentSize),
        setter<Kind::kLockedScale, SGNode>("scale",
                                           [](SGNode* node, const SGBFloatPair& scale)
                                           {
                                               node->setScaleX(scale.first);
                                               node->setScaleY(scale.second);
                                           }),
        setter<Kind::kFloatPair, SGNode>("skew",
                                         [](SGNode* node, const SGBFloatPair& skew)
                                         {
                                             node->setSkewX(skew.first);
                                             node->setSkewY(skew.second);
                                         }),
        setter<Kind::kDegrees, SGNode>("rotation", &SGNode::setRotation),
        setter<Kind::kDegrees, SGNode>("rotationX", &SGNode::setRotationX),
        setter<Kind::kDegrees, SGNode>("rotationY", &SGNode::setRotationY),
        setter<Kind::kInteger, SGNode>("tag", &SGNode::setTag),
        setter<Kind::kFlag, SGNode>("visible", &SGNode::setVisible),
        setter<Kind::kFlag, SGNode>("ignoreAnchorPointForPosition",
                                    &SGNode::ignoreAnchorPointForPosition),
    });
}

void SGNodeLoader::addSetters(const std::vector<PropertySetter>& setters)
{
    for (const PropertySetter& row : setters)
    {
        // Each kind has its own map, so one name can exist under two kinds. A later registration
        // replaces an earlier one, which lets a derived constructor override an inherited setter.
        m_setters[static_cast<size_t>(row.kind)].insert_or_assign(row.name, row.set);
    }
}

SGNode* SGNodeLoader::loadNode(SGNode* parent, SGBReader* reader)
{
    SGNode* node = createNode(parent, reader);
    // The dictionary belongs to the loader, not the node. Without this step, a loader used again
    // would report the previous node's custom properties, so callers must take what they need from
    // it before the next loadNode.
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
    // Widened before the addition, because the sum of two 32-bit counts could wrap.
    const uint64_t recordCount = static_cast<uint64_t>(regularCount) + extraCount;
    // Each count is checked alone; together they must fit too.
    if (!cursor.hasFailed() && recordCount * kMinPropertyBytes > cursor.bytesLeft())
    {
        // With 100 bytes left, counts of 20 and 20 need 60 bytes each and pass alone, but together
        // they need 120 and fail.
        cursor.fail("property counts " + std::to_string(regularCount) + " + " +
                    std::to_string(extraCount) + " beyond the data");
    }
    auto* placeholder = dynamic_cast<SGBFile*>(node);
    for (uint64_t i = 0; i < recordCount && !cursor.hasFailed(); ++i)
    {
        // Kind, name, platform byte and value follow each other in this order in every record.
        const uint32_t kind = cursor.readPropertyKind();
        const std::string name = cursor.readStringRef();
        // Platform 0 is every platform, 1 ours; other records are read and not applied.
        bool applies = cursor.readRawByte() <= 1;
        if (cursor.hasFailed())
        {
            // A failed kind reads as 0, which is also the number of Position, so going on would
            // treat the failure as a position record.
            return;
        }
        // Regular records come first: with 3 regular and 2 extra, indexes 3 and 4 are the extra
        // ones. The embedded root is looked up again on each pass because a record in this same
        // loop can set it.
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
            // The name is declared whatever the platform byte says. The record still goes on to
            // the root itself, so its value stands unless an embedding document overrides it.
            declareProperty(node, name);
        }
        // Called even for records that do not apply: nothing in a record gives its length, so
        // decoding the value is the way to reach the next one.
        readProperty(kind, name, applies, target, parent, reader);
    }
}

void SGNodeLoader::readProperty(uint32_t kind, const std::string& name, bool applies,
                                SGNode* target, SGNode* parent, SGBReader* reader)
{
    const auto propertyKind = static_cast<Kind>(kind);
    // Decoding comes before the test of `applies`, so that the cursor moves past the value in
    // either case.
    const std::optional<PropertyValue> value =
        decodeProperty(propertyKind, PropertyRecord{target, parent, reader, name});
    // Values are applied only when every byte of them was read.
    if (!applies || !value.has_value() || reader->getCursor().hasFailed())
    {
        return;
    }
    // `kind` is below 28 here, as readPropertyKind fails on anything higher and readProperties
    // then returns.
    const auto& setters = m_setters[kind];
    const auto row = setters.find(name);
    if (row != setters.end())
    {
        row->second(target, *value);
    }
    else if (SGObject* custom = customPropertyValue(propertyKind, *value))
    {
        // Custom values go into this loader's dictionary even when the target is an embedded root.
        // A setter takes precedence over this, and a value that cannot become an object is logged
        // below.
        setCustomProperty(name, custom);
    }
    else
    {
        logUnexpectedProperty(name);
    }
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
