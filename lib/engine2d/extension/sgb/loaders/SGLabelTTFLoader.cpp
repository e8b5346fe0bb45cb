#include "extension/sgb/loaders/SGLabelTTFLoader.h"

namespace engine2d::extension
{

SGLabelTTFLoader* SGLabelTTFLoader::loader()
{
    auto* loader = new SGLabelTTFLoader();
    loader->autorelease();
    return loader;
}

SGNode* SGLabelTTFLoader::createNode(SGNode*, SGBReader*)
{
    return SGLabelTTF::create();
}

void SGLabelTTFLoader::applyColorProperty(SGNode* node, SGNode* parent, const std::string& name,
                                          const sgColor3B& color, SGBReader* reader)
{
    if (name == "color")
    {
        static_cast<SGLabelTTF*>(node)->setColor(color);
        return;
    }
    SGNodeLoader::applyColorProperty(node, parent, name, color, reader);
}

void SGLabelTTFLoader::applyByteProperty(SGNode* node, SGNode* parent, const std::string& name,
                                         unsigned char value, SGBReader* reader)
{
    if (name == "opacity")
    {
        static_cast<SGLabelTTF*>(node)->setOpacity(value);
        return;
    }
    SGNodeLoader::applyByteProperty(node, parent, name, value, reader);
}

void SGLabelTTFLoader::applyBlendFuncProperty(SGNode* node, SGNode* parent, const std::string& name,
                                              const sgBlendFunc& blendFunc, SGBReader* reader)
{
    if (name == "blendFunc")
    {
        static_cast<SGLabelTTF*>(node)->setBlendFunc(blendFunc);
        return;
    }
    SGNodeLoader::applyBlendFuncProperty(node, parent, name, blendFunc, reader);
}

void SGLabelTTFLoader::applyFontNameProperty(SGNode* node, SGNode* parent, const std::string& name,
                                             const std::string& fontName, SGBReader* reader)
{
    if (name == "fontName")
    {
        static_cast<SGLabelTTF*>(node)->setFontName(fontName.c_str());
        return;
    }
    SGNodeLoader::applyFontNameProperty(node, parent, name, fontName, reader);
}

void SGLabelTTFLoader::applyTextProperty(SGNode* node, SGNode* parent, const std::string& name,
                                         const std::string& text, SGBReader* reader)
{
    if (name == "string")
    {
        static_cast<SGLabelTTF*>(node)->setString(text.c_str());
        return;
    }
    SGNodeLoader::applyTextProperty(node, parent, name, text, reader);
}

void SGLabelTTFLoader::applyScaledFloatProperty(SGNode* node, SGNode* parent,
                                                const std::string& name, float value,
                                                SGBReader* reader)
{
    if (name == "fontSize")
    {
        static_cast<SGLabelTTF*>(node)->setFontSize(value);
        return;
    }
    SGNodeLoader::applyScaledFloatProperty(node, parent, name, value, reader);
}

void SGLabelTTFLoader::applyLabeledIntegerProperty(SGNode* node, SGNode* parent,
                                                   const std::string& name, int value,
                                                   SGBReader* reader)
{
    auto* label = static_cast<SGLabelTTF*>(node);
    if (name == "horizontalAlignment")
    {
        label->setHorizontalAlignment(static_cast<SGTextAlignment>(value));
    }
    else if (name == "verticalAlignment")
    {
        label->setVerticalAlignment(static_cast<SGVerticalTextAlignment>(value));
    }
    else
    {
        SGNodeLoader::applyLabeledIntegerProperty(node, parent, name, value, reader);
    }
}

void SGLabelTTFLoader::applySizeProperty(SGNode* node, SGNode* parent, const std::string& name,
                                         const SGSize& size, SGBReader* reader)
{
    if (name == "dimensions")
    {
        static_cast<SGLabelTTF*>(node)->setDimensions(size);
        return;
    }
    SGNodeLoader::applySizeProperty(node, parent, name, size, reader);
}

} // namespace engine2d::extension
