/*
 * Shows a value as a thumb and a cut progress sprite on a horizontal track, and turns a touch's x
 * back into a value. Touches pass through locationFromTouch and valueForLocation, which applies
 * the allowed limits, and then reach setValue, which clamps to the full range, lays out the
 * sprites and sends the change event. layoutContents and valueForLocation are each other's inverse
 * over the background's content width, so a change to one needs the same change in the other.
 */
#include "extension/controls/SGControlSlider.h"

#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "core/touch/SGTouch.h"
#include "extension/controls/SGControlUtils.h"
#include "extension/controls/control_colours.h"

#include <algorithm>

namespace engine2d::extension
{

SGControlSlider::SGControlSlider() = default;

SGControlSlider::~SGControlSlider() = default;

SGControlSlider* SGControlSlider::create(const char* backgroundFile, const char* progressFile,
                                         const char* thumbFile)
{
    // A file that fails to load is not checked here: its null sprite travels to the initialiser,
    // which logs which one is missing.
    SGSprite* background = SGSprite::create(backgroundFile);
    SGSprite* progress = SGSprite::create(progressFile);
    SGSprite* thumb = SGSprite::create(thumbFile);
    return create(background, progress, thumb);
}

SGControlSlider* SGControlSlider::create(SGSprite* background, SGSprite* progress, SGSprite* thumb)
{
    return createInitialised<SGControlSlider>(
        [&](SGControlSlider* slider)
        { return slider->initWithBackgroundAndProgressAndThumb(background, progress, thumb); });
}

bool SGControlSlider::initWithBackgroundAndProgressAndThumb(SGSprite* background,
                                                            SGSprite* progress, SGSprite* thumb)
{
    if (background == nullptr || progress == nullptr || thumb == nullptr)
    {
        SGLogError("SGControlSlider: the %s sprite is missing",
                    background == nullptr ? "background"
                                          : (progress == nullptr ? "progress" : "thumb"));
        return false;
    }
    if (!SGControl::init())
    {
        return false;
    }
    ignoreAnchorPointForPosition(false);
    setTouchEnabled(true);
    setBackgroundSprite(background);
    setProgressSprite(progress);
    setThumbSprite(thumb);

    // The union is taken before the sprites are moved below, so the positions they arrive with
    // affect it. A 200 by 10 track and a 30 by 30 thumb centred on the same point give 200 by 30,
    // tall enough for the thumb.
    const SGRect box = SGControlUtils::SGRectUnion(background->boundingBox(), thumb->boundingBox());
    setContentSize(box.size);
    const float height = box.size.height;
    background->setAnchorPoint(SGPoint(0.5f, 0.5f));
    background->setPosition(SGPoint(box.size.width / 2, height / 2));
    addChild(background);
    // Anchored at its left edge, the bar stays at x = 0 and grows to the right as layoutContents
    // widens it.
    progress->setAnchorPoint(SGPoint(0.0f, 0.5f));
    progress->setPosition(SGPoint(0.0f, height / 2));
    addChild(progress);
    thumb->setPosition(SGPoint(0.0f, height / 2));
    addChild(thumb);

    // The limits must differ before setValue runs, because layoutContents divides by their
    // distance.
    m_minimumValue = 0;
    m_maximumValue = 1;
    m_minimumAllowedValue = 0;
    m_maximumAllowedValue = 1;
    setValue(0);
    return true;
}

float SGControlSlider::getValue() const
{
    return m_value;
}

void SGControlSlider::setValue(float value)
{
    // The allowed limits are not consulted here, so code can set a value that a touch could not
    // reach.
    value = std::max(value, m_minimumValue);
    value = std::min(value, m_maximumValue);
    m_value = value;
    // The layout comes before the event, so listeners find the thumb already at the new value. The
    // event goes out even when the value is unchanged.
    layoutContents();
    sendActionsForControlEvents(SGControlEventValueChanged);
}

float SGControlSlider::getMinimumValue() const
{
    return m_minimumValue;
}

void SGControlSlider::setMinimumValue(float value)
{
    m_minimumValue = value;
    m_minimumAllowedValue = value;
    // A minimum of 3 against a maximum of 1 moves the maximum to 4.
    if (m_minimumValue >= m_maximumValue)
    {
        m_maximumValue = m_minimumValue + 1.0f;
    }
    // Setting the old value again pulls it into the new range and moves the thumb, whose place
    // depends on the limits even when the value stays the same. It also sends the change event.
    setValue(m_value);
}

float SGControlSlider::getMaximumValue() const
{
    return m_maximumValue;
}

void SGControlSlider::setMaximumValue(float value)
{
    m_maximumValue = value;
    m_maximumAllowedValue = value;
    if (m_maximumValue <= m_minimumValue)
    {
        m_minimumValue = m_maximumValue - 1.0f;
    }
    setValue(m_value);
}

float SGControlSlider::getMinimumAllowedValue() const
{
    return m_minimumAllowedValue;
}

void SGControlSlider::setMinimumAllowedValue(float value)
{
    // The current value is left alone and no event is sent; the new limit first counts when a
    // touch next sets the value.
    m_minimumAllowedValue = value;
}

float SGControlSlider::getMaximumAllowedValue() const
{
    return m_maximumAllowedValue;
}

void SGControlSlider::setMaximumAllowedValue(float value)
{
    m_maximumAllowedValue = value;
}

SGSprite* SGControlSlider::getThumbSprite() const
{
    return m_thumbSprite.get();
}

void SGControlSlider::setThumbSprite(SGSprite* sprite)
{
    m_thumbSprite.reset(sprite);
}

SGSprite* SGControlSlider::getProgressSprite() const
{
    return m_progressSprite.get();
}

void SGControlSlider::setProgressSprite(SGSprite* sprite)
{
    m_progressSprite.reset(sprite);
}

SGSprite* SGControlSlider::getBackgroundSprite() const
{
    return m_backgroundSprite.get();
}

void SGControlSlider::setBackgroundSprite(SGSprite* sprite)
{
    m_backgroundSprite.reset(sprite);
}

void SGControlSlider::setEnabled(bool enabled)
{
    SGControl::setEnabled(enabled);
    if (m_thumbSprite)
    {
        m_thumbSprite->setOpacity(enabled ? 255 : kControlDisabledOpacity);
    }
}

void SGControlSlider::layoutContents()
{
    if (!m_thumbSprite || !m_backgroundSprite || !m_progressSprite)
    {
        return;
    }
    // With a range of 0 to 50, a value of 20 gives 0.4; on a background 200 wide the thumb goes to
    // x = 80 and the bar is cut to 80.
    const float percent = (m_value - m_minimumValue) / (m_maximumValue - m_minimumValue);
    SGPoint position = m_thumbSprite->getPosition();
    position.x = percent * m_backgroundSprite->getContentSize().width;
    m_thumbSprite->setPosition(position);

    // Narrowing the texture rectangle crops the bar where scaling would squeeze its image. The
    // rectangle's origin and rotation flag are passed back unchanged.
    SGRect rect = m_progressSprite->getTextureRect();
    rect.size.width = position.x;
    m_progressSprite->setTextureRect(rect, m_progressSprite->isTextureRectRotated(), rect.size);
}

bool SGControlSlider::isTouchInside(SGTouch* touch)
{
    // The bounding box is in the parent's space, so the touch is converted to that space too. The
    // slider therefore needs a parent when this is called.
    const SGPoint location = getParent()->convertToNodeSpace(touch->getLocation());
    SGRect box = boundingBox();
    const float thumbWidth = m_thumbSprite->getContentSize().width;
    // At either end of the track half the thumb sticks out. With a thumb 30 wide, a box from 0 to
    // 200 is widened to -15 to 215.
    box.size.width += thumbWidth;
    box.origin.x -= thumbWidth / 2;
    return box.containsPoint(location);
}

SGPoint SGControlSlider::locationFromTouch(SGTouch* touch)
{
    SGPoint location = getTouchLocation(touch);
    // Touches on the overhang that isTouchInside accepts, and drags past the ends, count as the
    // nearest end of the track.
    location.x = std::max(location.x, 0.0f);
    location.x = std::min(location.x, m_backgroundSprite->getContentSize().width);
    return location;
}

float SGControlSlider::valueForLocation(SGPoint location) const
{
    // A track without width maps every touch to the minimum instead of dividing by zero.
    const float width = m_backgroundSprite->getContentSize().width;
    const float fraction = width > 0 ? location.x / width : 0.0f;
    float value = m_minimumValue + fraction * (m_maximumValue - m_minimumValue);
    // On a range of 0 to 10 with an allowed maximum of 6, a touch at 160 of 200 gives 8 and is cut
    // to 6. The minimum is applied last, so it wins if the allowed limits cross.
    value = std::min(value, m_maximumAllowedValue);
    return std::max(value, m_minimumAllowedValue);
}

bool SGControlSlider::sgTouchBegan(SGTouch* touch, SGEvent* /*event*/)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible())
    {
        return false;
    }
    setSelected(true);
    m_thumbSprite->setColor(kControlPressedColor);
    // The thumb jumps to the finger on the press itself, without waiting for a move.
    setValue(valueForLocation(locationFromTouch(touch)));
    return true;
}

void SGControlSlider::sgTouchMoved(SGTouch* touch, SGEvent* /*event*/)
{
    setValue(valueForLocation(locationFromTouch(touch)));
}

void SGControlSlider::sgTouchEnded(SGTouch* /*touch*/, SGEvent* /*event*/)
{
    if (isSelected())
    {
        // The final value is taken from the thumb's place, not from the touch, and passes the
        // allowed limits again. It sends one more change event while the slider is still selected.
        setValue(valueForLocation(m_thumbSprite->getPosition()));
    }
    m_thumbSprite->setColor(kControlReleasedColor);
    setSelected(false);
}

void SGControlSlider::sgTouchCancelled(SGTouch* /*touch*/, SGEvent* /*event*/)
{
    m_thumbSprite->setColor(kControlReleasedColor);
    setSelected(false);
}

} // namespace engine2d::extension
