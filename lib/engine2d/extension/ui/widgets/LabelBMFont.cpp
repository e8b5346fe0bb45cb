/*
 * Shows text in a bitmap font through one SGLabelBMFont child. Text and font may be set in either
 * order: setText stores the string and stops there until m_isFntFileSet is true, and setFntFile
 * shows the stored string once its renderer is ready. Each new font gets a new renderer, so a
 * pointer from getVirtualRenderer is out of date after setFntFile.
 */
#include "extension/ui/widgets/LabelBMFont.h"

#include "core/label_nodes/SGLabelBMFont.h"
#include "core/layers/create_initialised.h"

namespace engine2d::ui
{

LabelBMFont* LabelBMFont::create()
{
    return createInitialised<LabelBMFont>([](LabelBMFont* widget) { return widget->init(); });
}

void LabelBMFont::createRenderers()
{
    m_fontRenderer = SGLabelBMFont::create();
    SGNode::addChild(m_fontRenderer, -1, kRendererTag);
}

void LabelBMFont::setFntFile(const char* file)
{
    if (file == nullptr || file[0] == '\0')
    {
        return;
    }
    m_fntFile = file;
    SGNode::removeChild(m_fontRenderer, true);
    // Makes the new child and points m_fontRenderer at it; the steps below must work on this one.
    createRenderers();
    m_fontRenderer->initWithString("", file, -1.0f, kSGTextAlignmentLeft, SGPoint());
    reapplyAnchorPoint();
    fitLabel();
    // Must be set before the setText call below, which would otherwise store the text without
    // showing it.
    m_isFntFileSet = true;
    // A copy, since setText assigns m_stringValue from the pointer it is given.
    const std::string text = m_stringValue;
    setText(text.c_str());
}

void LabelBMFont::setText(const char* text)
{
    if (text == nullptr)
    {
        return;
    }
    m_stringValue = text;
    if (!m_isFntFileSet)
    {
        return;
    }
    m_fontRenderer->setString(text);
    fitLabel();
}

const char* LabelBMFont::getStringValue() const
{
    return m_stringValue.c_str();
}

void LabelBMFont::setAnchorPoint(const SGPoint& anchorPoint)
{
    Widget::setAnchorPoint(anchorPoint);
    m_fontRenderer->setAnchorPoint(anchorPoint);
}

const SGSize& LabelBMFont::getContentSize() const
{
    return m_fontRenderer->getContentSize();
}

SGNode* LabelBMFont::getVirtualRenderer()
{
    return m_fontRenderer;
}

const char* LabelBMFont::getDescription() const
{
    return "LabelBMFont";
}

void LabelBMFont::handleSizeChanged()
{
    Widget::handleSizeChanged();
    fitLabel();
}

void LabelBMFont::fitLabel()
{
    if (m_fontRenderer == nullptr)
    {
        return;
    }
    if (isIgnoreContentAdaptWithSize())
    {
        m_fontRenderer->setScale(1.0f);
        setSizeValue(m_fontRenderer->getContentSize());
        return;
    }
    scaleRendererToSize(m_fontRenderer, m_fontRenderer->getContentSize());
}

void LabelBMFont::updateRendererColor()
{
    applyColorToRenderer(m_fontRenderer);
}

void LabelBMFont::updateRendererOpacity()
{
    applyOpacityToRenderer(m_fontRenderer);
}

void LabelBMFont::updateRendererRGBA()
{
    applyColorAndOpacityToRenderer(m_fontRenderer);
}

Widget* LabelBMFont::newInstanceForClone()
{
    return create();
}

void LabelBMFont::copyTypeProperties(Widget* model)
{
    auto* label = dynamic_cast<LabelBMFont*>(model);
    if (label == nullptr)
    {
        return;
    }
    // A model without a font has an empty name here, which setFntFile ignores; the text is then
    // stored and waits for a font.
    setFntFile(label->m_fntFile.c_str());
    setText(label->m_stringValue.c_str());
}

} // namespace engine2d::ui
