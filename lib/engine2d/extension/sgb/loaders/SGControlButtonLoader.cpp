#include "extension/sgb/loaders/SGControlButtonLoader.h"

#include "core/base/SGString.h"

namespace engine2d::extension
{

namespace
{

// Whether the name is the prefix followed by "|1", "|2" or "|3", and the control state that
// suffix names (normal 1, highlighted 2, disabled 4).
bool stateProperty(const std::string& name, const std::string& prefix, int& state)
{
    if (name.size() != prefix.size() + 2 || name.compare(0, prefix.size(), prefix) != 0 ||
        name[prefix.size()] != '|')
    {
        return false;
    }
    switch (name.back())
    {
    case '1':
        state = SGControlStateNormal;
        return true;
    case '2':
        state = SGControlStateHighlighted;
        return true;
    case '3':
        state = SGControlStateDisabled;
        return true;
    default:
        return false;
    }
}

} // namespace

SGControlButtonLoader* SGControlButtonLoader::loader()
{
    auto* loader = new SGControlButtonLoader();
    loader->autorelease();
    return loader;
}

SGNode* SGControlButtonLoader::createNode(SGNode*, SGBReader*)
{
    return SGControlButton::create();
}

void SGControlButtonLoader::applyFlagProperty(SGNode* node, SGNode* parent, const std::string& name,
                                              bool flag, SGBReader* reader)
{
    if (name == "zoomOnTouchDown")
    {
        static_cast<SGControlButton*>(node)->setZoomOnTouchDown(flag);
        return;
    }
    SGControlLoader::applyFlagProperty(node, parent, name, flag, reader);
}

void SGControlButtonLoader::applyStringProperty(SGNode* node, SGNode* parent,
                                                const std::string& name, const std::string& text,
                                                SGBReader* reader)
{
    int state = 0;
    if (stateProperty(name, "title", state))
    {
        static_cast<SGControlButton*>(node)->setTitleForState(SGString::create(text), state);
        return;
    }
    SGControlLoader::applyStringProperty(node, parent, name, text, reader);
}

void SGControlButtonLoader::applyFontNameProperty(SGNode* node, SGNode* parent,
                                                  const std::string& name,
                                                  const std::string& fontName, SGBReader* reader)
{
    int state = 0;
    if (stateProperty(name, "titleTTF", state))
    {
        static_cast<SGControlButton*>(node)->setTitleTTFForState(fontName.c_str(), state);
        return;
    }
    SGControlLoader::applyFontNameProperty(node, parent, name, fontName, reader);
}

void SGControlButtonLoader::applyScaledFloatProperty(SGNode* node, SGNode* parent,
                                                     const std::string& name, float value,
                                                     SGBReader* reader)
{
    int state = 0;
    if (stateProperty(name, "titleTTFSize", state))
    {
        static_cast<SGControlButton*>(node)->setTitleTTFSizeForState(value, state);
        return;
    }
    SGControlLoader::applyScaledFloatProperty(node, parent, name, value, reader);
}

void SGControlButtonLoader::applyPointProperty(SGNode* node, SGNode* parent,
                                               const std::string& name, const SGPoint& point,
                                               SGBReader* reader)
{
    if (name == "labelAnchorPoint")
    {
        static_cast<SGControlButton*>(node)->setLabelAnchorPoint(point);
        return;
    }
    SGControlLoader::applyPointProperty(node, parent, name, point, reader);
}

void SGControlButtonLoader::applySizeProperty(SGNode* node, SGNode* parent, const std::string& name,
                                              const SGSize& size, SGBReader* reader)
{
    if (name == "preferedSize")
    {
        static_cast<SGControlButton*>(node)->setPreferredSize(size);
        return;
    }
    SGControlLoader::applySizeProperty(node, parent, name, size, reader);
}

void SGControlButtonLoader::applySpriteFrameProperty(SGNode* node, SGNode* parent,
                                                     const std::string& name, SGSpriteFrame* frame,
                                                     SGBReader* reader)
{
    int state = 0;
    if (stateProperty(name, "backgroundSpriteFrame", state))
    {
        if (frame != nullptr)
        {
            static_cast<SGControlButton*>(node)->setBackgroundSpriteFrameForState(frame, state);
        }
        return;
    }
    SGControlLoader::applySpriteFrameProperty(node, parent, name, frame, reader);
}

void SGControlButtonLoader::applyColorProperty(SGNode* node, SGNode* parent,
                                               const std::string& name, const sgColor3B& color,
                                               SGBReader* reader)
{
    int state = 0;
    if (stateProperty(name, "titleColor", state))
    {
        static_cast<SGControlButton*>(node)->setTitleColorForState(color, state);
        return;
    }
    SGControlLoader::applyColorProperty(node, parent, name, color, reader);
}

} // namespace engine2d::extension
