/*
 * Turns touches into skin states and events, and draws the skin image that belongs to the state. A
 * refresh chooses the image, lays it out, works out the pressed matrix and records the placement,
 * in that order; drawing then uses only those results.
 */
#include "gui/button/Button.h"

#include "gui/graphic/render/matrix.h"
#include "gui/widget/skin_images.h"

namespace gui
{

namespace
{

// Disabled wins over the touch state. Otherwise the index is one above the state: down, 2, gives
// image 3, and an unknown state falls back to 1.
int backgroundIndex(bool isEnabled, int skinState)
{
    if (!isEnabled)
    {
        return 0;
    }
    switch (skinState)
    {
    case kSkinStateHover:
        return 2;
    case kSkinStateDown:
        return 3;
    default:
        return 1;
    }
}

} // namespace

Button* Button::create()
{
    auto* widget = new Button();
    widget->autorelease();
    return widget;
}

bool Button::onTouchBegan(const engine2d::SGPoint&)
{
    setSkinState(kSkinStateDown);
    fireEvent(EVENT_BUTTON_DOWN);
    return true;
}

void Button::onTouchEnded(const engine2d::SGPoint&)
{
    // The state is back to normal before the event goes out; a cancelled touch resets it without
    // an event.
    setSkinState(kSkinStateNormal);
    fireEvent(EVENT_BUTTON_UP);
}

void Button::onTouchCancelled(const engine2d::SGPoint&)
{
    setSkinState(kSkinStateNormal);
}

void Button::enableScale(bool enabled)
{
    m_isScaleEnabled = enabled;
}

void Button::chooseBackground(int index)
{
    m_image.reset(chooseSkinImage(m_skin.get(), index, m_image.get()));
}

void Button::layoutBackground()
{
    Block clip;
    placeImage(m_image.get(), m_color, getScreenBlock(), getParentClip(clip) ? &clip : nullptr);
}

void Button::updatePressedMatrix()
{
    // Cleared first, so that every early return leaves no pressed scale behind.
    m_pressedMatrix = nullptr;
    if (!m_isScaleEnabled || m_skinState != kSkinStateDown)
    {
        return;
    }
    const engine2d::SGPoint origin = getAbsPos(false);
    const float centreX = origin.x + m_screenSize.width / 2.0f;
    const float centreY = origin.y + m_screenSize.height / 2.0f;
    matrixIdentity(m_pressedMatrixStorage);
    // At x 10 and width 100 the centre is 60, so the pressed button spans 20 to 100.
    matrixScale2D(m_pressedMatrixStorage, centreX, centreY, kPressedScale, kPressedScale);
    m_pressedMatrix = m_pressedMatrixStorage;
}

void Button::refreshContent()
{
    chooseBackground(backgroundIndex(m_isEnabled, m_skinState));
    layoutBackground();
    updatePressedMatrix();
    rememberPlacements();
}

void Button::rememberPlacements()
{
    m_imagePlacement = capturePlacement(m_image.get());
}

const float* Button::getDrawMatrix() const
{
    return getWorldMatrix() != nullptr ? getWorldMatrix() : m_pressedMatrix;
}

void Button::drawSelf(IRenderBatch* batch)
{
    if (m_image)
    {
        // Puts back the placement of the last refresh, in case the image was placed elsewhere
        // since.
        applyPlacement(m_image.get(), m_imagePlacement);
        m_image->drawTo(batch, getDrawMatrix());
    }
}

} // namespace gui
