// The base appliers of SGNodeLoader, and its callback readers, which resolve a handler on the
// record's target.
#include "extension/sgb/loaders/SGNodeLoader.h"

#include "extension/sgb/reader/SGBReader.h"
#include "extension/sgb/values/SGBValue.h"

namespace engine2d::extension
{

namespace
{

// The object a callback record targets: the document root (type 1) or the owner (type 2).
SGObject* callbackTarget(SGBReader* reader, uint32_t targetType)
{
    // The number comes straight from the document, so any value is possible; a 7 reaches the
    // default and gives null, which both callback readers treat as nothing to bind.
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
    // The cast gives null for a target that does not implement the resolver interface, and the
    // lookup then moves on to the reader's resolver.
    if (auto* resolver = dynamic_cast<SGBSelectorResolver*>(target))
    {
        handler = resolve(resolver, target, name.c_str());
    }
    // The reader's resolver is asked only when the target supplied no handler, so a target's own
    // answer wins. It still receives the target, because the handler is to be called on that
    // object.
    if (handler == nullptr && reader->getSelectorResolver() != nullptr)
    {
        handler = resolve(reader->getSelectorResolver(), target, name.c_str());
    }
    return handler;
}

// Collects a script-controlled callback; true when the document is script-controlled.
bool collectScriptCallback(SGNode* node, SGBReader* reader, const std::string& name,
                           uint32_t targetType, int controlEvents)
{
    // Nothing is collected for other documents, and the false result sends the caller on to bind a
    // native handler.
    if (!reader->isScriptControlled())
    {
        return false;
    }
    // Only the document root has its own list; every other type that gets here is filed with the
    // owner's callbacks. Type 0 does not arrive, since both callers test for it first.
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

} // namespace

// Reads a name and a target type, then looks for a native menu handler. True means the binding
// holds both a target and a handler. False covers a failed read, type 0, a callback collected for
// script, a missing target, an empty name and an unresolved handler, so it is not in itself a sign
// of a damaged document.
bool SGNodeLoader::readMenuCallbackProperty(SGNode* node, SGNode*, SGBReader* reader,
                                            MenuCallbackBinding& binding)
{
    sgb::DocumentCursor& cursor = reader->getCursor();
    // Both fields are read before anything is decided, so the cursor ends up past the whole record
    // even when the callback goes unused; stopping early would make the next read start inside
    // this one.
    const std::string name = cursor.readStringRef();
    const uint32_t targetType = cursor.readCompactUnsigned();
    // The order of the tests matters: collectScriptCallback has a side effect, so it runs last,
    // after a failed read and type 0 are ruled out. Menu records carry no control events, hence
    // the fixed 1.
    if (cursor.hasFailed() || targetType == 0 ||
        collectScriptCallback(node, reader, name, targetType, 1))
    {
        return false;
    }
    SGObject* target = callbackTarget(reader, targetType);
    // An empty name is turned away only here, after the script branch, so a script-controlled
    // document still collects it.
    if (target == nullptr || name.empty())
    {
        return false;
    }
    binding.handler = resolveHandler<SEL_MenuHandler>(
        target, name, reader,
        [](SGBSelectorResolver* resolver, SGObject* on, const char* text)
        { return resolver->resolveMenuItemSelector(on, text); });
    // The target is stored even when no handler was found, so callers must go by the return value
    // and not by a non-null target.
    binding.target = target;
    return binding.handler != nullptr;
}

// Works like readMenuCallbackProperty, but the record has a third field, the control events, which
// goes into the binding or, for a script-controlled document, along with the collected callback.
bool SGNodeLoader::readControlCallbackProperty(SGNode* node, SGNode*, SGBReader* reader,
                                               ControlCallbackBinding& binding)
{
    sgb::DocumentCursor& cursor = reader->getCursor();
    const std::string name = cursor.readStringRef();
    const uint32_t targetType = cursor.readCompactUnsigned();
    // This field belongs to the record and must be consumed even when the target type is 0, or the
    // cursor would stop short of the next record.
    const int controlEvents = static_cast<int>(cursor.readCompactUnsigned());
    if (cursor.hasFailed() || targetType == 0 ||
        collectScriptCallback(node, reader, name, targetType, controlEvents))
    {
        return false;
    }
    SGObject* target = callbackTarget(reader, targetType);
    if (target == nullptr || name.empty())
    {
        return false;
    }
    binding.handler = resolveHandler<SEL_ControlHandler>(
        target, name, reader,
        [](SGBSelectorResolver* resolver, SGObject* on, const char* text)
        { return resolver->resolveControlSelector(on, text); });
    binding.target = target;
    // The events are written only once a target and a name are known; on the earlier false returns
    // the binding is left as the caller passed it.
    binding.controlEvents = controlEvents;
    return binding.handler != nullptr;
}

// Handles the single position a plain node has. As in the other appliers that test a name, a match
// returns early, so the log line at the end is reached only by names the node does not know.
void SGNodeLoader::applyPositionProperty(SGNode* node, SGNode*, const std::string& name,
                                         const SGPoint& position, SGBReader*)
{
    if (name == "position")
    {
        node->setPosition(position);
        return;
    }
    logUnexpectedProperty(name);
}

void SGNodeLoader::applyPointProperty(SGNode* node, SGNode*, const std::string& name,
                                      const SGPoint& point, SGBReader*)
{
    if (name == "anchorPoint")
    {
        node->setAnchorPoint(point);
        return;
    }
    logUnexpectedProperty(name);
}

// A plain node has no property of this kind, so every name is logged and the point is dropped. The
// other appliers whose whole body is the log call work the same way.
void SGNodeLoader::applyLockedPointProperty(SGNode*, SGNode*, const std::string& name,
                                            const SGPoint&, SGBReader*)
{
    logUnexpectedProperty(name);
}

void SGNodeLoader::applySizeProperty(SGNode* node, SGNode*, const std::string& name,
                                     const SGSize& size, SGBReader*)
{
    if (name == "contentSize")
    {
        node->setContentSize(size);
        return;
    }
    logUnexpectedProperty(name);
}

// The pair holds separate factors for the two axes: (2, 0.5) doubles the width and halves the
// height.
void SGNodeLoader::applyLockedScaleProperty(SGNode* node, SGNode*, const std::string& name,
                                            const SGBFloatPair& scale, SGBReader*)
{
    if (name == "scale")
    {
        node->setScaleX(scale.first);
        node->setScaleY(scale.second);
        return;
    }
    logUnexpectedProperty(name);
}

// No float name is built in here, so each one is kept as a custom property under its own name
// instead of being logged.
void SGNodeLoader::applyFloatProperty(SGNode*, SGNode*, const std::string& name, float value,
                                      SGBReader*)
{
    setCustomProperty(name, SGBValue::create(value));
}

// The three names are exclusive branches, and the angle is handed on in degrees without
// conversion.
void SGNodeLoader::applyDegreesProperty(SGNode* node, SGNode*, const std::string& name,
                                        float degrees, SGBReader*)
{
    if (name == "rotation")
    {
        node->setRotation(degrees);
    }
    else if (name == "rotationX")
    {
        node->setRotationX(degrees);
    }
    else if (name == "rotationY")
    {
        node->setRotationY(degrees);
    }
    else
    {
        logUnexpectedProperty(name);
    }
}

void SGNodeLoader::applyScaledFloatProperty(SGNode*, SGNode*, const std::string& name, float,
                                            SGBReader*)
{
    logUnexpectedProperty(name);
}

// "tag" is consumed by the node and does not show up among the custom properties, whereas an
// integer such as "lives" with value 3 is stored there as an SGBValue.
void SGNodeLoader::applyIntegerProperty(SGNode* node, SGNode*, const std::string& name, int value,
                                        SGBReader*)
{
    if (name == "tag")
    {
        node->setTag(value);
        return;
    }
    setCustomProperty(name, SGBValue::create(value));
}

void SGNodeLoader::applyLabeledIntegerProperty(SGNode*, SGNode*, const std::string& name, int,
                                               SGBReader*)
{
    logUnexpectedProperty(name);
}

void SGNodeLoader::applyFloatRangeProperty(SGNode*, SGNode*, const std::string& name,
                                           const SGBFloatPair&, SGBReader*)
{
    logUnexpectedProperty(name);
}

// The first number is the skew along X and the second along Y; both are set from one record.
void SGNodeLoader::applyFloatPairProperty(SGNode* node, SGNode*, const std::string& name,
                                          const SGBFloatPair& pair, SGBReader*)
{
    if (name == "skew")
    {
        node->setSkewX(pair.first);
        node->setSkewY(pair.second);
        return;
    }
    logUnexpectedProperty(name);
}

// The two known names change the node; any other flag is kept as a custom property, so a misspelt
// "visible" produces no log line and leaves the visibility as it was.
void SGNodeLoader::applyFlagProperty(SGNode* node, SGNode*, const std::string& name, bool flag,
                                     SGBReader*)
{
    if (name == "visible")
    {
        node->setVisible(flag);
    }
    else if (name == "ignoreAnchorPointForPosition")
    {
        node->ignoreAnchorPointForPosition(flag);
    }
    else
    {
        setCustomProperty(name, SGBValue::create(flag));
    }
}

// The frame is not touched, so a null one makes no difference here.
void SGNodeLoader::applySpriteFrameProperty(SGNode*, SGNode*, const std::string& name,
                                            SGSpriteFrame*, SGBReader*)
{
    logUnexpectedProperty(name);
}

void SGNodeLoader::applyAnimationProperty(SGNode*, SGNode*, const std::string& name, SGAnimation*,
                                          SGBReader*)
{
    logUnexpectedProperty(name);
}

void SGNodeLoader::applyTextureProperty(SGNode*, SGNode*, const std::string& name, SGTexture2D*,
                                        SGBReader*)
{
    logUnexpectedProperty(name);
}

void SGNodeLoader::applyByteProperty(SGNode*, SGNode*, const std::string& name, unsigned char,
                                     SGBReader*)
{
    logUnexpectedProperty(name);
}

void SGNodeLoader::applyColorProperty(SGNode*, SGNode*, const std::string& name, const sgColor3B&,
                                      SGBReader*)
{
    logUnexpectedProperty(name);
}

void SGNodeLoader::applyColorRangeProperty(SGNode*, SGNode*, const std::string& name,
                                           const SGBColorRange&, SGBReader*)
{
    logUnexpectedProperty(name);
}

void SGNodeLoader::applyFlipPairProperty(SGNode*, SGNode*, const std::string& name,
                                         const SGBFlipPair&, SGBReader*)
{
    logUnexpectedProperty(name);
}

void SGNodeLoader::applyBlendFuncProperty(SGNode*, SGNode*, const std::string& name,
                                          const sgBlendFunc&, SGBReader*)
{
    logUnexpectedProperty(name);
}

void SGNodeLoader::applyFontFileProperty(SGNode*, SGNode*, const std::string& name,
                                         const std::string&, SGBReader*)
{
    logUnexpectedProperty(name);
}

// Plain strings become custom properties, unlike the text, font name and font file kinds, whose
// values are dropped with a log line.
void SGNodeLoader::applyStringProperty(SGNode*, SGNode*, const std::string& name,
                                       const std::string& text, SGBReader*)
{
    setCustomProperty(name, SGBValue::create(text));
}

void SGNodeLoader::applyTextProperty(SGNode*, SGNode*, const std::string& name, const std::string&,
                                     SGBReader*)
{
    logUnexpectedProperty(name);
}

void SGNodeLoader::applyFontNameProperty(SGNode*, SGNode*, const std::string& name,
                                         const std::string&, SGBReader*)
{
    logUnexpectedProperty(name);
}

// The binding is not looked at, so no callback is connected to a plain node.
void SGNodeLoader::applyMenuCallbackProperty(SGNode*, SGNode*, const std::string& name,
                                             const MenuCallbackBinding*, SGBReader*)
{
    logUnexpectedProperty(name);
}

void SGNodeLoader::applyControlCallbackProperty(SGNode*, SGNode*, const std::string& name,
                                                const ControlCallbackBinding&, SGBReader*)
{
    logUnexpectedProperty(name);
}

// The sub-document's root is neither added to the node nor retained here; a class that can hold
// one has to supply its own handling.
void SGNodeLoader::applySubDocumentProperty(SGNode*, SGNode*, const std::string& name, SGNode*,
                                            SGBReader*)
{
    logUnexpectedProperty(name);
}

} // namespace engine2d::extension
