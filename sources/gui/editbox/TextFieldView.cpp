/*
 * Paints the text field each frame from its current state, keeping nothing of the field between
 * calls. The layer and the two images are made on the first draw and reused; later draws only
 * update colours, block and text before filling and drawing the layer.
 */
#include "gui/editbox/TextFieldView.h"

#include "core/renderer/RenderServices.h"
#include "gui/editbox/SystemTextField.h"
#include "gui/graphic/render/IRenderBatch.h"
#include "gui/image/Image.h"
#include "gui/manager/UIManager.h"
#include "gui/text/LabelImage.h"
#include "gui/text/utf8_text.h"

namespace gui
{

namespace
{

constexpr Color kPlaceholderColor = {150, 150, 150, 255};
// Room left of the text inside the box, in points.
constexpr float kTextInset = 4.0f;

} // namespace

TextFieldView::TextFieldView() = default;

// Defined here because the header only forward-declares the retained classes, which are complete
// in this file.
TextFieldView::~TextFieldView() = default;

void TextFieldView::draw(const SystemTextField& field, const IRenderBatch& prototype)
{
    if (!m_layer)
    {
        m_layer = engine2d::Retained<IRenderBatch>::adopt(prototype.clone());
        m_background.reset(UIManager::sharedManager()->createColorImage());
        m_text.reset(LabelImage::create());
        m_text->setHAlign(ha_left);
        m_text->setVAlign(va_middle);
    }
    if (!m_background)
    {
        return;
    }
    const float scale = engine2d::RenderServices::current()->getContentScaleFactor();
    const engine2d::SGRect& frame = field.getFrame();
    const Block block = {frame.origin.x * scale, frame.origin.y * scale,
                         frame.size.width * scale, frame.size.height * scale};
    m_background->setColor(field.getBackgroundColor());
    m_background->setBlock(block);

    std::string shown = field.getText();
    Color colour = field.getTextColor();
    // The empty case comes first, so the placeholder of a password field stays readable.
    if (shown.empty())
    {
        shown = field.getPlaceholder();
        colour = kPlaceholderColor;
    }
    else if (field.isSecureTextEntry())
    {
        std::wstring wide;
        utf8ToWide(shown, wide);
        // One asterisk per wide character rather than per byte: "é1" is three bytes but shows two.
        shown = std::string(wide.size(), '*');
    }
    // The cast drops the fraction: a size of 21.33 points at scale 2 is 42.67 and becomes 42.
    m_text->setFontSize(static_cast<int>(field.getFontSize() * scale), false);
    m_text->setPadding(kTextInset * scale, 0.0f, 0.0f, 0.0f, false);
    m_text->setColor(colour);
    m_text->setColor2(colour);
    m_text->setBlock(block);
    m_text->setText(shown);

    m_layer->begin();
    // The background goes in first so that the text lies on top of it.
    m_background->drawTo(m_layer.get(), nullptr);
    m_text->drawTo(m_layer.get(), nullptr);
    m_layer->upload();
    m_layer->draw();
}

} // namespace gui
