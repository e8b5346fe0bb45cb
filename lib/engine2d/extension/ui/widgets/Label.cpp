/*
 * Shows text through one SGLabelTTF child, which holds the string and the alignment. The setters
 * that can change the text's extent end in fitLabel, which sets the wrapping box first, measures
 * the text and only then adopts or scales to a size. fitLabel also records the resulting scale as
 * the normal one, and the pressed and normal states are both worked out from that record.
 */
#include "extension/ui/widgets/Label.h"

#include "core/label_nodes/SGLabelTTF.h"
#include "core/layers/create_initialised.h"

#include <cstring>

namespace engine2d::ui
{

Label* Label::create()
{
    return createInitialised<Label>([](Label* widget) { return widget->init(); });
}

void Label::createRenderers()
{
    m_labelRenderer = SGLabelTTF::create();
    SGNode::addChild(m_labelRenderer, -1, kRendererTag);
}

void Label::setText(const char* text)
{
    if (text == nullptr)
    {
        return;
    }
    m_labelRenderer->setString(text);
    fitLabel();
}

const char* Label::getStringValue()
{
    return m_labelRenderer->getString();
}

int Label::getStringLength()
{
    return static_cast<int>(std::strlen(m_labelRenderer->getString()));
}

void Label::setFontSize(int size)
{
    m_fontSize = size;
    m_labelRenderer->setFontSize(static_cast<float>(size));
    fitLabel();
}

int Label::getFontSize() const
{
    return m_fontSize;
}

void Label::setFontName(const char* name)
{
    if (name == nullptr)
    {
        return;
    }
    m_fontName = name;
    m_labelRenderer->setFontName(name);
    fitLabel();
}

const char* Label::getFontName() const
{
    return m_fontName.c_str();
}

void Label::setTouchScaleChangeEnabled(bool enabled)
{
    m_isTouchScaleChangeEnabled = enabled;
}

bool Label::isTouchScaleChangeEnabled() const
{
    return m_isTouchScaleChangeEnabled;
}

void Label::setTextAreaSize(const SGSize& size)
{
    m_textAreaSize = size;
    fitLabel();
}

const SGSize& Label::getTextAreaSize() const
{
    // Gives the box last handed to the renderer, not m_textAreaSize: with an area of (0, 0) and a
    // size that is not ignored, this is the widget's size at the last fit.
    return m_labelRenderer->getDimensions();
}

void Label::setTextHorizontalAlignment(SGTextAlignment alignment)
{
    m_labelRenderer->setHorizontalAlignment(alignment);
    fitLabel();
}

SGTextAlignment Label::getTextHorizontalAlignment() const
{
    return m_labelRenderer->getHorizontalAlignment();
}

void Label::setTextVerticalAlignment(SGVerticalTextAlignment alignment)
{
    m_labelRenderer->setVerticalAlignment(alignment);
    fitLabel();
}

SGVerticalTextAlignment Label::getTextVerticalAlignment() const
{
    return m_labelRenderer->getVerticalAlignment();
}

void Label::setAnchorPoint(const SGPoint& anchorPoint)
{
    Widget::setAnchorPoint(anchorPoint);
    m_labelRenderer->setAnchorPoint(anchorPoint);
}

const SGSize& Label::getContentSize() const
{
    return m_labelRenderer->getContentSize();
}

SGNode* Label::getVirtualRenderer()
{
    return m_labelRenderer;
}

const char* Label::getDescription() const
{
    return "Label";
}

void Label::handleSizeChanged()
{
    Widget::handleSizeChanged();
    fitLabel();
}

void Label::fitLabel()
{
    // Covers a size change that arrives while there is no renderer.
    if (m_labelRenderer == nullptr)
    {
        return;
    }
    if (isIgnoreContentAdaptWithSize())
    {
        // The box comes before the measurement below, since it decides where the text wraps and so
        // how large it is.
        m_labelRenderer->setDimensions(m_textAreaSize);
        m_labelRenderer->setScale(1.0f);
        setSizeValue(m_labelRenderer->getContentSize());
        m_normalScaleX = 1.0f;
        m_normalScaleY = 1.0f;
        return;
    }
    const bool hasTextArea = !m_textAreaSize.equals(SGSize());
    m_labelRenderer->setDimensions(hasTextArea ? m_textAreaSize : getSize());
    // Measured after the box is set, so that the scale is based on the text as wrapped.
    const SGSize content = m_labelRenderer->getContentSize();
    scaleRendererToSize(m_labelRenderer, content);
    // An empty content gives no usable ratio, so the earlier normal scales stay for the pressed
    // and normal states.
    if (content.width > 0 && content.height > 0)
    {
        m_normalScaleX = m_labelRenderer->getScaleX();
        m_normalScaleY = m_labelRenderer->getScaleY();
    }
}

void Label::showNormalState()
{
    if (m_isTouchScaleChangeEnabled)
    {
        m_labelRenderer->setScaleX(m_normalScaleX);
        m_labelRenderer->setScaleY(m_normalScaleY);
    }
}

void Label::showPressedState()
{
    if (m_isTouchScaleChangeEnabled)
    {
        // The offset is added to the normal scale, not multiplied: 1.0 becomes 1.5 and 2.0 becomes
        // 2.5. Starting from the stored normal scale, and not from the current one, keeps repeated
        // presses from adding up.
        m_labelRenderer->setScaleX(m_normalScaleX + m_selectedScaleOffset);
        m_labelRenderer->setScaleY(m_normalScaleY + m_selectedScaleOffset);
    }
}

void Label::updateFlippedX()
{
    m_labelRenderer->setFlipX(isFlipX());
}

void Label::updateFlippedY()
{
    m_labelRenderer->setFlipY(isFlipY());
}

void Label::updateRendererColor()
{
    applyColorToRenderer(m_labelRenderer);
}

void Label::updateRendererOpacity()
{
    applyOpacityToRenderer(m_labelRenderer);
}

void Label::updateRendererRGBA()
{
    applyColorAndOpacityToRenderer(m_labelRenderer);
}

Widget* Label::newInstanceForClone()
{
    return create();
}

void Label::copyTypeProperties(Widget* model)
{
    auto* label = dynamic_cast<Label*>(model);
    if (label == nullptr)
    {
        return;
    }
    // Each of these setters refits the label, so the last one fits it with all the copied values
    // in place.
    setFontName(label->m_fontName.c_str());
    setFontSize(static_cast<int>(label->m_labelRenderer->getFontSize()));
    setText(label->m_labelRenderer->getString());
    m_isTouchScaleChangeEnabled = label->m_isTouchScaleChangeEnabled;
    setTextHorizontalAlignment(label->m_labelRenderer->getHorizontalAlignment());
    setTextVerticalAlignment(label->m_labelRenderer->getVerticalAlignment());
    // Copied from the field and not from getTextAreaSize, which may report the model's widget
    // size; that would turn an area that follows the widget into a fixed one.
    setTextAreaSize(label->m_textAreaSize);
}

} // namespace engine2d::ui
