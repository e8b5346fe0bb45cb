/*
 * Draws text from a grid of character images through one UISGLabelAtlas child. The child is
 * created bare, and LabelAtlas::setProperty later initialises it in place with the text, the
 * image, the cell size and the first character. The widget keeps its own copies of those five
 * values so that a clone can be set up by the same call. After a change of text or properties,
 * fitLabel either takes the text's size for the widget or scales the text to the widget.
 */
#include "extension/ui/widgets/LabelAtlas.h"

#include "core/layers/create_initialised.h"

namespace engine2d::ui
{

UISGLabelAtlas* UISGLabelAtlas::create()
{
    auto* label = new UISGLabelAtlas();
    label->autorelease();
    return label;
}

void UISGLabelAtlas::setProperty(const char* text, const char* charMapFile, unsigned int itemWidth,
                                 unsigned int itemHeight, unsigned int startCharMap)
{
    // Initialises the same object again on each call, so the pointer the widget holds stays valid
    // when the character map changes.
    initWithString(text, charMapFile, itemWidth, itemHeight, startCharMap);
}

void UISGLabelAtlas::draw()
{
    // The widget can be visited before setProperty has supplied a character map; without a texture
    // atlas the base class has nothing to draw from.
    if (getTextureAtlas() != nullptr)
    {
        SGLabelAtlas::draw();
    }
}

void UISGLabelAtlas::updateDisplayedOpacity(uint8_t opacity)
{
    setOpacity(opacity);
}

LabelAtlas* LabelAtlas::create()
{
    return createInitialised<LabelAtlas>([](LabelAtlas* widget) { return widget->init(); });
}

void LabelAtlas::createRenderers()
{
    m_atlasRenderer = UISGLabelAtlas::create();
    SGNode::addChild(m_atlasRenderer, -1, kRendererTag);
}

void LabelAtlas::setProperty(const char* text, const char* charMapFile, int itemWidth,
                             int itemHeight, const char* startCharMap)
{
    m_stringValue = text != nullptr ? text : "";
    m_charMapFile = charMapFile != nullptr ? charMapFile : "";
    m_itemWidth = itemWidth;
    m_itemHeight = itemHeight;
    m_startCharMap = startCharMap != nullptr ? startCharMap : "";
    // Just the first byte of the string counts, and an empty one gives 0. The cast to unsigned
    // char keeps high bytes positive: "0" gives 48, and a byte 0xE9 gives 233, where a signed char
    // would give -23 and then a huge unsigned number.
    const unsigned char first =
        m_startCharMap.empty() ? 0 : static_cast<unsigned char>(m_startCharMap[0]);
    m_atlasRenderer->setProperty(m_stringValue.c_str(), m_charMapFile.c_str(),
                                 static_cast<unsigned int>(itemWidth),
                                 static_cast<unsigned int>(itemHeight), first);
    // The renderer has just been initialised anew, so the widget's anchor is put on it again
    // before the fit.
    reapplyAnchorPoint();
    fitLabel();
}

void LabelAtlas::setStringValue(const char* text)
{
    m_stringValue = text != nullptr ? text : "";
    m_atlasRenderer->setString(m_stringValue.c_str());
    fitLabel();
}

const char* LabelAtlas::getStringValue()
{
    return m_atlasRenderer->getString();
}

void LabelAtlas::setAnchorPoint(const SGPoint& anchorPoint)
{
    Widget::setAnchorPoint(anchorPoint);
    m_atlasRenderer->setAnchorPoint(anchorPoint);
}

const SGSize& LabelAtlas::getContentSize() const
{
    return m_atlasRenderer->getContentSize();
}

SGNode* LabelAtlas::getVirtualRenderer()
{
    return m_atlasRenderer;
}

const char* LabelAtlas::getDescription() const
{
    return "LabelAtlas";
}

void LabelAtlas::handleSizeChanged()
{
    Widget::handleSizeChanged();
    fitLabel();
}

void LabelAtlas::fitLabel()
{
    if (m_atlasRenderer == nullptr)
    {
        return;
    }
    if (isIgnoreContentAdaptWithSize())
    {
        m_atlasRenderer->setScale(1.0f);
        setSizeValue(m_atlasRenderer->getContentSize());
        return;
    }
    scaleRendererToSize(m_atlasRenderer, m_atlasRenderer->getContentSize());
}

void LabelAtlas::updateRendererColor()
{
    applyColorToRenderer(m_atlasRenderer);
}

void LabelAtlas::updateRendererOpacity()
{
    applyOpacityToRenderer(m_atlasRenderer);
}

void LabelAtlas::updateRendererRGBA()
{
    applyColorAndOpacityToRenderer(m_atlasRenderer);
}

Widget* LabelAtlas::newInstanceForClone()
{
    return create();
}

void LabelAtlas::copyTypeProperties(Widget* model)
{
    auto* label = dynamic_cast<LabelAtlas*>(model);
    if (label == nullptr)
    {
        return;
    }
    // One call passes everything, because the renderer takes its text, image and grid together
    // when it is initialised.
    setProperty(label->m_stringValue.c_str(), label->m_charMapFile.c_str(), label->m_itemWidth,
                label->m_itemHeight, label->m_startCharMap.c_str());
}

} // namespace engine2d::ui
