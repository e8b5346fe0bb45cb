/*
 * Shows a two-state box with five sprites and toggles it when a touch ends while the widget has
 * focus. The sprites sit in one array indexed by Part, so loading, fitting, flipping and colouring
 * run the same code for each. The selected flag decides whether a cross is visible, and the
 * methods that show a state choose which box and which cross that applies to. The size comes from
 * the plain box image when the widget ignores its set size; otherwise the sprites are scaled to
 * the widget.
 */
#include "extension/ui/widgets/CheckBox.h"

#include "core/layers/create_initialised.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/touch/SGTouch.h"
#include "extension/ui/base/renderer_image.h"

namespace engine2d::ui
{

CheckBox* CheckBox::create()
{
    return createInitialised<CheckBox>([](CheckBox* widget) { return widget->init(); });
}

bool CheckBox::init()
{
    if (!Widget::init())
    {
        return false;
    }
    // m_isSelected starts as true, so this call gets past the check for an unchanged value and
    // really hides the cross. It needs the sprites, so it has to follow Widget::init.
    setSelectedState(false);
    setTouchEnabled(true);
    return true;
}

CheckBox::Image& CheckBox::image(Part part)
{
    return m_images[static_cast<int>(part)];
}

SGSprite* CheckBox::getRenderer(Part part) const
{
    return m_images[static_cast<int>(part)].sprite;
}

void CheckBox::createRenderers()
{
    for (Image& each : m_images)
    {
        each.sprite = SGSprite::create();
        SGNode::addChild(each.sprite, -1, kRendererTag);
    }
}

void CheckBox::loadTextures(const char* box, const char* boxSelected, const char* cross,
                            const char* boxDisabled, const char* crossDisabled, TextureResType type)
{
    loadTextureBackGround(box, type);
    loadTextureBackGroundSelected(boxSelected, type);
    loadTextureFrontCross(cross, type);
    loadTextureBackGroundDisabled(boxDisabled, type);
    loadTextureFrontCrossDisabled(crossDisabled, type);
}

// The shared path of the five loaders. A null or empty name changes nothing, so the part keeps the
// image it had.
void CheckBox::loadImage(Part part, const char* file, TextureResType type)
{
    if (file == nullptr || file[0] == '\0')
    {
        return;
    }
    Image& target = image(part);
    target.file = file;
    target.type = type;
    // The sprites are never nine-slice, so the cap insets are left at their default.
    loadImageIntoRenderer(target.sprite, file, type, SGRect());
    // Fitting follows the load because it reads the new image's size from the sprite.
    fitImage(part);
    reapplyAnchorPoint();
    updateFlippedX();
    updateFlippedY();
    applyColorAndOpacityToRenderer(target.sprite);
}

void CheckBox::loadTextureBackGround(const char* file, TextureResType type)
{
    loadImage(Part::kBox, file, type);
}

void CheckBox::loadTextureBackGroundSelected(const char* file, TextureResType type)
{
    loadImage(Part::kBoxSelected, file, type);
}

void CheckBox::loadTextureFrontCross(const char* file, TextureResType type)
{
    loadImage(Part::kCross, file, type);
}

void CheckBox::loadTextureBackGroundDisabled(const char* file, TextureResType type)
{
    loadImage(Part::kBoxDisabled, file, type);
}

void CheckBox::loadTextureFrontCrossDisabled(const char* file, TextureResType type)
{
    loadImage(Part::kCrossDisabled, file, type);
}

void CheckBox::fitImage(Part part)
{
    SGSprite* sprite = image(part).sprite;
    // A size change can come before createRenderers has filled the array.
    if (sprite == nullptr)
    {
        return;
    }
    if (isIgnoreContentAdaptWithSize())
    {
        sprite->setScale(1.0f);
        // Only the box sets the widget's size. With a 40 by 40 box and a 30 by 30 cross the widget
        // becomes 40 by 40, and the cross stays at scale 1.
        if (part == Part::kBox)
        {
            setSizeValue(sprite->getContentSize());
        }
        return;
    }
    // Each sprite is measured by its own image and not by the box, so images of different sizes
    // are all fitted to the same widget size.
    scaleRendererToSize(sprite, sprite->getContentSize());
}

void CheckBox::handleSizeChanged()
{
    Widget::handleSizeChanged();
    for (Part part :
         {Part::kBox, Part::kBoxSelected, Part::kCross, Part::kBoxDisabled, Part::kCrossDisabled})
    {
        fitImage(part);
    }
}

void CheckBox::setSelectedState(bool selected)
{
    if (m_isSelected == selected)
    {
        return;
    }
    m_isSelected = selected;
    image(Part::kCross).sprite->setVisible(selected);
}

bool CheckBox::getSelectedState() const
{
    return m_isSelected;
}

void CheckBox::addEventListenerCheckBox(SGObject* target, SEL_WidgetEvent selector)
{
    m_listener.set(target, selector);
}

// Toggles only if the widget still has focus when the touch ends. A null touch returns early, with
// focus unchanged and nothing reported to the parent.
void CheckBox::onTouchEnded(SGTouch* touch, SGEvent*)
{
    if (touch == nullptr)
    {
        return;
    }
    setTouchEndPos(touch->getLocation());
    if (isFocused())
    {
        sendTouchEnded();
        if (m_isSelected)
        {
            // The state changes before the event goes out, so a listener that calls
            // getSelectedState sees the new value.
            setSelectedState(false);
            m_listener.send(this, CHECKBOX_STATE_EVENT_UNSELECTED);
        }
        else
        {
            setSelectedState(true);
            m_listener.send(this, CHECKBOX_STATE_EVENT_SELECTED);
        }
    }
    // Cleared only after the check above has read it. This and the report to the parent happen
    // whether or not the box toggled.
    setFocused(false);
    reportToParent(kTouchPhaseEnded, getTouchEndPos());
}

// Sets the visibility of all five sprites, so it gives the right picture whichever state came
// before.
void CheckBox::showNormalState()
{
    image(Part::kBox).sprite->setVisible(true);
    image(Part::kBoxSelected).sprite->setVisible(false);
    image(Part::kBoxDisabled).sprite->setVisible(false);
    image(Part::kCrossDisabled).sprite->setVisible(false);
    image(Part::kCross).sprite->setVisible(m_isSelected);
}

// Leaves the normal cross as it was, so a selected box keeps its cross while pressed.
void CheckBox::showPressedState()
{
    image(Part::kBox).sprite->setVisible(false);
    image(Part::kBoxSelected).sprite->setVisible(true);
    image(Part::kBoxDisabled).sprite->setVisible(false);
    image(Part::kCrossDisabled).sprite->setVisible(false);
}

void CheckBox::showDisabledState()
{
    image(Part::kBox).sprite->setVisible(false);
    image(Part::kBoxSelected).sprite->setVisible(false);
    image(Part::kBoxDisabled).sprite->setVisible(true);
    image(Part::kCross).sprite->setVisible(false);
    // The disabled cross follows the selected flag here, in place of the normal cross hidden
    // above.
    image(Part::kCrossDisabled).sprite->setVisible(m_isSelected);
}

void CheckBox::setAnchorPoint(const SGPoint& anchorPoint)
{
    Widget::setAnchorPoint(anchorPoint);
    for (Image& each : m_images)
    {
        each.sprite->setAnchorPoint(anchorPoint);
    }
}

const SGSize& CheckBox::getContentSize() const
{
    return m_images[static_cast<int>(Part::kBox)].sprite->getContentSize();
}

// Gives the plain box in every state, even while another box sprite is the visible one;
// getContentSize measures the same sprite.
SGNode* CheckBox::getVirtualRenderer()
{
    return image(Part::kBox).sprite;
}

const char* CheckBox::getDescription() const
{
    return "CheckBox";
}

void CheckBox::updateFlippedX()
{
    for (Image& each : m_images)
    {
        each.sprite->setFlipX(isFlipX());
    }
}

void CheckBox::updateFlippedY()
{
    for (Image& each : m_images)
    {
        each.sprite->setFlipY(isFlipY());
    }
}

void CheckBox::updateRendererColor()
{
    for (Image& each : m_images)
    {
        applyColorToRenderer(each.sprite);
    }
}

void CheckBox::updateRendererOpacity()
{
    for (Image& each : m_images)
    {
        applyOpacityToRenderer(each.sprite);
    }
}

void CheckBox::updateRendererRGBA()
{
    for (Image& each : m_images)
    {
        applyColorAndOpacityToRenderer(each.sprite);
    }
}

Widget* CheckBox::newInstanceForClone()
{
    return create();
}

// Copies images and selection from a model of the same class; the listener is not copied here.
void CheckBox::copyTypeProperties(Widget* model)
{
    auto* box = dynamic_cast<CheckBox*>(model);
    if (box == nullptr)
    {
        return;
    }
    for (Part part :
         {Part::kBox, Part::kBoxSelected, Part::kCross, Part::kBoxDisabled, Part::kCrossDisabled})
    {
        const Image& source = box->image(part);
        // A part the model never loaded has an empty name, which loadImage ignores.
        loadImage(part, source.file.c_str(), source.type);
    }
    // A new box starts unselected, so this changes something only for a selected model, and it
    // sends no event.
    setSelectedState(box->m_isSelected);
}

} // namespace engine2d::ui
