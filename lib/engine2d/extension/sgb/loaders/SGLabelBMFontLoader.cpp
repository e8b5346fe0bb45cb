#include "extension/sgb/loaders/SGLabelBMFontLoader.h"

namespace engine2d::extension
{

SGLabelBMFontLoader* SGLabelBMFontLoader::loader()
{
    auto* loader = new SGLabelBMFontLoader();
    loader->autorelease();
    return loader;
}

SGNode* SGLabelBMFontLoader::createNode(SGNode*, SGBReader*)
{
    return SGLabelBMFont::create();
}

void SGLabelBMFontLoader::applyColorProperty(SGNode* node, SGNode* parent, const std::string& name,
                                             const sgColor3B& color, SGBReader* reader)
{
    if (name == "color")
    {
        static_cast<SGLabelBMFont*>(node)->setColor(color);
        return;
    }
    SGNodeLoader::applyColorProperty(node, parent, name, color, reader);
}

void SGLabelBMFontLoader::applyByteProperty(SGNode* node, SGNode* parent, const std::string& name,
                                            unsigned char value, SGBReader* reader)
{
    if (name == "opacity")
    {
        static_cast<SGLabelBMFont*>(node)->setOpacity(value);
        return;
    }
    SGNodeLoader::applyByteProperty(node, parent, name, value, reader);
}

void SGLabelBMFontLoader::applyBlendFuncProperty(SGNode* node, SGNode* parent,
                                                 const std::string& name,
                                                 const sgBlendFunc& blendFunc, SGBReader* reader)
{
    if (name == "blendFunc")
    {
        static_cast<SGLabelBMFont*>(node)->setBlendFunc(blendFunc);
        return;
    }
    SGNodeLoader::applyBlendFuncProperty(node, parent, name, blendFunc, reader);
}

void SGLabelBMFontLoader::applyFontFileProperty(SGNode* node, SGNode* parent,
                                                const std::string& name,
                                                const std::string& fontFile, SGBReader* reader)
{
    if (name == "fntFile")
    {
        static_cast<SGLabelBMFont*>(node)->setFntFile(fontFile.c_str());
        return;
    }
    SGNodeLoader::applyFontFileProperty(node, parent, name, fontFile, reader);
}

void SGLabelBMFontLoader::applyTextProperty(SGNode* node, SGNode* parent, const std::string& name,
                                            const std::string& text, SGBReader* reader)
{
    if (name == "string")
    {
        static_cast<SGLabelBMFont*>(node)->setString(text.c_str());
        return;
    }
    SGNodeLoader::applyTextProperty(node, parent, name, text, reader);
}

} // namespace engine2d::extension
