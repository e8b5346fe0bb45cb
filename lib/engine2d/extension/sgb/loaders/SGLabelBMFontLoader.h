#pragma once

#include "core/label_nodes/SGLabelBMFont.h"
#include "extension/sgb/loaders/SGNodeLoader.h"

namespace engine2d::extension
{

// Makes bitmap-font labels: colour, opacity, blend function, font file and text.
class SGLabelBMFontLoader : public SGNodeLoader
{
public:
    // A new autoreleased loader.
    static SGLabelBMFontLoader* loader();

protected:
    SGNode* createNode(SGNode* parent, SGBReader* reader) override;
    void applyColorProperty(SGNode* node, SGNode* parent, const std::string& name,
                            const sgColor3B& color, SGBReader* reader) override;
    void applyByteProperty(SGNode* node, SGNode* parent, const std::string& name,
                           unsigned char value, SGBReader* reader) override;
    void applyBlendFuncProperty(SGNode* node, SGNode* parent, const std::string& name,
                                const sgBlendFunc& blendFunc, SGBReader* reader) override;
    void applyFontFileProperty(SGNode* node, SGNode* parent, const std::string& name,
                               const std::string& fontFile, SGBReader* reader) override;
    void applyTextProperty(SGNode* node, SGNode* parent, const std::string& name,
                           const std::string& text, SGBReader* reader) override;
};

} // namespace engine2d::extension
