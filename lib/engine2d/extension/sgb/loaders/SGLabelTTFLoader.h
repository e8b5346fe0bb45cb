#pragma once

#include "core/label_nodes/SGLabelTTF.h"
#include "extension/sgb/loaders/SGNodeLoader.h"

namespace engine2d::extension
{

// Makes system-font labels: colour, opacity, blend function, font, text, alignments and dimensions.
class SGLabelTTFLoader : public SGNodeLoader
{
public:
    // A new autoreleased loader.
    static SGLabelTTFLoader* loader();

protected:
    SGNode* createNode(SGNode* parent, SGBReader* reader) override;
    void applyColorProperty(SGNode* node, SGNode* parent, const std::string& name,
                            const sgColor3B& color, SGBReader* reader) override;
    void applyByteProperty(SGNode* node, SGNode* parent, const std::string& name,
                           unsigned char value, SGBReader* reader) override;
    void applyBlendFuncProperty(SGNode* node, SGNode* parent, const std::string& name,
                                const sgBlendFunc& blendFunc, SGBReader* reader) override;
    void applyFontNameProperty(SGNode* node, SGNode* parent, const std::string& name,
                               const std::string& fontName, SGBReader* reader) override;
    void applyTextProperty(SGNode* node, SGNode* parent, const std::string& name,
                           const std::string& text, SGBReader* reader) override;
    void applyScaledFloatProperty(SGNode* node, SGNode* parent, const std::string& name,
                                  float value, SGBReader* reader) override;
    void applyLabeledIntegerProperty(SGNode* node, SGNode* parent, const std::string& name,
                                     int value, SGBReader* reader) override;
    void applySizeProperty(SGNode* node, SGNode* parent, const std::string& name,
                           const SGSize& size, SGBReader* reader) override;
};

} // namespace engine2d::extension
