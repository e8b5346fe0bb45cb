#pragma once

#include "core/base/Retained.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGObject.h"
#include "core/layers/SGBlendProtocol.h"
#include "core/math/SGPoint.h"
#include "core/math/SGSize.h"
#include "core/node/SGNode.h"
#include "core/sprite_frames/SGAnimation.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/textures/SGTexture2D.h"
#include "extension/sgb/loaders/property_values.h"

#include <string>

namespace engine2d::extension
{

class SGBReader;

// Makes the node of one class of a StageBuilder document and reads its property records: one
// value reader per property kind decodes the value (and records base values of animated
// properties), then the applier of that kind sets it on the node. The base class makes plain
// nodes and applies what every node has (position, anchor point, size, scale, skew, rotation,
// tag, visibility); unknown numbers, flags and strings become custom properties, any other
// unknown name logs "Unexpected property: '<name>'!". Subclasses override createNode and
// appliers, passing names they do not handle to their base. One loader serves every node of
// its class, so the custom properties are those of the node being read. Main thread only.
class SGNodeLoader : public SGObject
{
public:
    // A new autoreleased loader.
    static SGNodeLoader* loader();

    // The node (autoreleased) made by createNode, with the custom properties emptied; null
    // when the class makes no node.
    virtual SGNode* loadNode(SGNode* parent, SGBReader* reader);

    // Reads the node's regular and extra property records and applies those meant for this
    // platform. Stops at the first record the reader's cursor cannot decode.
    virtual void readProperties(SGNode* node, SGNode* parent, SGBReader* reader);

    // Name to `SGBValue` of the node last read.
    virtual SGDictionary* getCustomProperties();

protected:
    SGNodeLoader();

    // A new autoreleased node of the loader's class; null for the abstract loaders.
    virtual SGNode* createNode(SGNode* parent, SGBReader* reader);

    // Value readers, one per kind; each consumes the value's bytes even when the record is not
    // applied.
    virtual SGPoint readPositionProperty(SGNode* node, SGNode* parent, SGBReader* reader,
                                         const std::string& name);
    virtual SGPoint readPointProperty(SGNode* node, SGNode* parent, SGBReader* reader);
    virtual SGPoint readLockedPointProperty(SGNode* node, SGNode* parent, SGBReader* reader);
    virtual SGSize readSizeProperty(SGNode* node, SGNode* parent, SGBReader* reader);
    virtual SGBFloatPair readLockedScaleProperty(SGNode* node, SGNode* parent, SGBReader* reader,
                                                 const std::string& name);
    virtual float readFloatProperty(SGNode* node, SGNode* parent, SGBReader* reader);
    virtual float readDegreesProperty(SGNode* node, SGNode* parent, SGBReader* reader,
                                      const std::string& name);
    virtual float readScaledFloatProperty(SGNode* node, SGNode* parent, SGBReader* reader);
    virtual int readIntegerProperty(SGNode* node, SGNode* parent, SGBReader* reader);
    virtual int readLabeledIntegerProperty(SGNode* node, SGNode* parent, SGBReader* reader);
    virtual SGBFloatPair readFloatRangeProperty(SGNode* node, SGNode* parent, SGBReader* reader);
    virtual bool readFlagProperty(SGNode* node, SGNode* parent, SGBReader* reader,
                                  const std::string& name);
    virtual SGSpriteFrame* readSpriteFrameProperty(SGNode* node, SGNode* parent, SGBReader* reader,
                                                   const std::string& name);
    virtual SGAnimation* readAnimationProperty(SGNode* node, SGNode* parent, SGBReader* reader);
    virtual SGTexture2D* readTextureProperty(SGNode* node, SGNode* parent, SGBReader* reader);
    virtual unsigned char readByteProperty(SGNode* node, SGNode* parent, SGBReader* reader,
                                           const std::string& name);
    virtual sgColor3B readColorProperty(SGNode* node, SGNode* parent, SGBReader* reader,
                                        const std::string& name);
    virtual SGBColorRange readColorRangeProperty(SGNode* node, SGNode* parent, SGBReader* reader);
    virtual SGBFlipPair readFlipPairProperty(SGNode* node, SGNode* parent, SGBReader* reader);
    virtual sgBlendFunc readBlendFuncProperty(SGNode* node, SGNode* parent, SGBReader* reader);
    virtual std::string readFontFileProperty(SGNode* node, SGNode* parent, SGBReader* reader);
    virtual std::string readStringProperty(SGNode* node, SGNode* parent, SGBReader* reader);
    virtual std::string readTextProperty(SGNode* node, SGNode* parent, SGBReader* reader);
    virtual std::string readFontNameProperty(SGNode* node, SGNode* parent, SGBReader* reader);
    // False when the record binds nothing (no target, an unresolved name, or a script-controlled
    // document, whose callbacks the reader collects instead).
    virtual bool readMenuCallbackProperty(SGNode* node, SGNode* parent, SGBReader* reader,
                                          MenuCallbackBinding& binding);
    virtual bool readControlCallbackProperty(SGNode* node, SGNode* parent, SGBReader* reader,
                                             ControlCallbackBinding& binding);
    // The root of the named sub-document, or null when it cannot be read.
    virtual SGNode* readSubDocumentProperty(SGNode* node, SGNode* parent, SGBReader* reader);
    virtual SGBFloatPair readFloatPairProperty(SGNode* node, SGNode* parent, SGBReader* reader);

    // Appliers, one per kind: (node, parent, property name, value, reader).
    virtual void applyPositionProperty(SGNode* node, SGNode* parent, const std::string& name,
                                       const SGPoint& position, SGBReader* reader);
    virtual void applyPointProperty(SGNode* node, SGNode* parent, const std::string& name,
                                    const SGPoint& point, SGBReader* reader);
    virtual void applyLockedPointProperty(SGNode* node, SGNode* parent, const std::string& name,
                                          const SGPoint& point, SGBReader* reader);
    virtual void applySizeProperty(SGNode* node, SGNode* parent, const std::string& name,
                                   const SGSize& size, SGBReader* reader);
    virtual void applyLockedScaleProperty(SGNode* node, SGNode* parent, const std::string& name,
                                          const SGBFloatPair& scale, SGBReader* reader);
    virtual void applyFloatProperty(SGNode* node, SGNode* parent, const std::string& name,
                                    float value, SGBReader* reader);
    virtual void applyDegreesProperty(SGNode* node, SGNode* parent, const std::string& name,
                                      float degrees, SGBReader* reader);
    virtual void applyScaledFloatProperty(SGNode* node, SGNode* parent, const std::string& name,
                                          float value, SGBReader* reader);
    virtual void applyIntegerProperty(SGNode* node, SGNode* parent, const std::string& name,
                                      int value, SGBReader* reader);
    virtual void applyLabeledIntegerProperty(SGNode* node, SGNode* parent, const std::string& name,
                                             int value, SGBReader* reader);
    virtual void applyFloatRangeProperty(SGNode* node, SGNode* parent, const std::string& name,
                                         const SGBFloatPair& range, SGBReader* reader);
    virtual void applyFloatPairProperty(SGNode* node, SGNode* parent, const std::string& name,
                                        const SGBFloatPair& pair, SGBReader* reader);
    virtual void applyFlagProperty(SGNode* node, SGNode* parent, const std::string& name, bool flag,
                                   SGBReader* reader);
    // The frame, animation and texture may be null.
    virtual void applySpriteFrameProperty(SGNode* node, SGNode* parent, const std::string& name,
                                          SGSpriteFrame* frame, SGBReader* reader);
    virtual void applyAnimationProperty(SGNode* node, SGNode* parent, const std::string& name,
                                        SGAnimation* animation, SGBReader* reader);
    virtual void applyTextureProperty(SGNode* node, SGNode* parent, const std::string& name,
                                      SGTexture2D* texture, SGBReader* reader);
    virtual void applyByteProperty(SGNode* node, SGNode* parent, const std::string& name,
                                   unsigned char value, SGBReader* reader);
    virtual void applyColorProperty(SGNode* node, SGNode* parent, const std::string& name,
                                    const sgColor3B& color, SGBReader* reader);
    virtual void applyColorRangeProperty(SGNode* node, SGNode* parent, const std::string& name,
                                         const SGBColorRange& range, SGBReader* reader);
    virtual void applyFlipPairProperty(SGNode* node, SGNode* parent, const std::string& name,
                                       const SGBFlipPair& flip, SGBReader* reader);
    virtual void applyBlendFuncProperty(SGNode* node, SGNode* parent, const std::string& name,
                                        const sgBlendFunc& blendFunc, SGBReader* reader);
    // The path carries the reader's root path.
    virtual void applyFontFileProperty(SGNode* node, SGNode* parent, const std::string& name,
                                       const std::string& fontFile, SGBReader* reader);
    virtual void applyStringProperty(SGNode* node, SGNode* parent, const std::string& name,
                                     const std::string& text, SGBReader* reader);
    virtual void applyTextProperty(SGNode* node, SGNode* parent, const std::string& name,
                                   const std::string& text, SGBReader* reader);
    virtual void applyFontNameProperty(SGNode* node, SGNode* parent, const std::string& name,
                                       const std::string& fontName, SGBReader* reader);
    // Runs with a null binding too.
    virtual void applyMenuCallbackProperty(SGNode* node, SGNode* parent, const std::string& name,
                                           const MenuCallbackBinding* binding, SGBReader* reader);
    // Runs only for a binding.
    virtual void applyControlCallbackProperty(SGNode* node, SGNode* parent, const std::string& name,
                                              const ControlCallbackBinding& binding,
                                              SGBReader* reader);
    virtual void applySubDocumentProperty(SGNode* node, SGNode* parent, const std::string& name,
                                          SGNode* subDocumentRoot, SGBReader* reader);

    // Logs "Unexpected property: '<name>'!".
    static void logUnexpectedProperty(const std::string& name);
    void setCustomProperty(const std::string& name, SGObject* value);

private:
    // Decodes the value of one record of a known kind and applies it when `applies`.
    void readProperty(uint32_t kind, const std::string& name, bool applies, SGNode* target,
                      SGNode* parent, SGBReader* reader);

    Retained<SGDictionary> m_customProperties;
};

} // namespace engine2d::extension
