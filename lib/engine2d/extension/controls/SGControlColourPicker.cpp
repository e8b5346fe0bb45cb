#include "extension/controls/SGControlColourPicker.h"

#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/sprite_nodes/SGSpriteBatchNode.h"
#include "extension/controls/control_colours.h"

namespace engine2d::extension
{
namespace
{

const char* const kSpriteSheet = "extensions/SGControlColourPickerSpriteSheet.plist";
const char* const kPanelFrame = "menuColourPanelBackground.png";
constexpr unsigned int kBatchCapacity = 29;
// Where the pickers' lower-left corners sit from the panel's lower-left corner.
const SGPoint kHuePickerOffset(8, 8);
const SGPoint kColourPickerOffset(28, 28);

// Removes the part from its parent and lets go of it.
template <typename T> void dropPart(Retained<T>& part)
{
    if (part)
    {
        part->removeFromParentAndCleanup(true);
        part.reset();
    }
}

} // namespace

SGControlColourPicker::SGControlColourPicker() = default;

SGControlColourPicker::~SGControlColourPicker()
{
    // The pickers call back a target they do not retain: this picker leaves them first.
    if (m_huePicker)
    {
        m_huePicker->removeTargetWithActionForControlEvents(this, nullptr,
                                                            SGControlEventValueChanged);
    }
    if (m_colourPicker)
    {
        m_colourPicker->removeTargetWithActionForControlEvents(this, nullptr,
                                                               SGControlEventValueChanged);
    }
    dropPart(m_background);
    dropPart(m_huePicker);
    dropPart(m_colourPicker);
}

SGControlColourPicker* SGControlColourPicker::create()
{
    return createInitialised<SGControlColourPicker>(
        [](SGControlColourPicker* picker) { return picker->init(); });
}

bool SGControlColourPicker::init()
{
    if (!SGControl::init())
    {
        return false;
    }
    setTouchEnabled(true);
    SGSpriteFrameCache* frames = SGSpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile(kSpriteSheet);
    SGSpriteFrame* panelFrame = frames->spriteFrameByName(kPanelFrame);
    if (panelFrame == nullptr)
    {
        SGLogError("SGControlColourPicker: no frame %s; is %s missing?", kPanelFrame,
                    kSpriteSheet);
        return false;
    }
    SGSpriteBatchNode* batch =
        SGSpriteBatchNode::createWithTexture(panelFrame->getTexture(), kBatchCapacity);
    if (batch == nullptr)
    {
        return false;
    }
    addChild(batch);

    m_hsv = HSV{0, 0, 0};
    setBackground(SGControlUtils::addSpriteToTarget(kPanelFrame, batch, SGPoint(0, 0),
                                                    SGPoint(0.5f, 0.5f)));
    const SGSize panelSize = m_background->getContentSize();
    const SGPoint corner = m_background->getPosition() -
                           SGPoint(panelSize.width * 0.5f, panelSize.height * 0.5f);

    auto huePicker = Retained<SGControlHuePicker>::adopt(new SGControlHuePicker());
    auto colourPicker = Retained<SGControlSaturationBrightnessPicker>::adopt(
        new SGControlSaturationBrightnessPicker());
    // Each picker is its own target, so its sprites are its children.
    if (!huePicker->initWithTargetAndPosition(huePicker.get(), corner + kHuePickerOffset) ||
        !colourPicker->initWithTargetAndPosition(colourPicker.get(),
                                                 corner + kColourPickerOffset))
    {
        SGLogError("SGControlColourPicker: a picker could not be made from %s", kSpriteSheet);
        return false;
    }
    setHuePicker(huePicker.get());
    setColourPicker(colourPicker.get());
    // The scene offers a touch to the topmost node whose box holds it, and a swallowing node
    // ends the search even when it refuses the touch. The disc's square box covers parts of the
    // ring, so the disc lets refused touches on to the ring; this picker, which refuses every
    // touch but swallows, still keeps them from the nodes beneath.
    m_colourPicker->setTouchSwallowEnabled(false);
    m_huePicker->addTargetWithActionForControlEvents(
        this, controlHandlerSelector(&SGControlColourPicker::hueSliderValueChanged),
        SGControlEventValueChanged);
    m_colourPicker->addTargetWithActionForControlEvents(
        this, controlHandlerSelector(&SGControlColourPicker::colourSliderValueChanged),
        SGControlEventValueChanged);

    refreshPickers();
    addChild(m_huePicker.get());
    addChild(m_colourPicker.get());
    setContentSize(panelSize);
    return true;
}

SGControlSaturationBrightnessPicker* SGControlColourPicker::getColourPicker() const
{
    return m_colourPicker.get();
}

void SGControlColourPicker::setColourPicker(SGControlSaturationBrightnessPicker* picker)
{
    m_colourPicker.reset(picker);
}

SGControlHuePicker* SGControlColourPicker::getHuePicker() const
{
    return m_huePicker.get();
}

void SGControlColourPicker::setHuePicker(SGControlHuePicker* picker)
{
    m_huePicker.reset(picker);
}

SGSprite* SGControlColourPicker::getBackground() const
{
    return m_background.get();
}

void SGControlColourPicker::setBackground(SGSprite* sprite)
{
    m_background.reset(sprite);
}

void SGControlColourPicker::setColor(const sgColor3B& color)
{
    SGControl::setColor(color);
    m_hsv = SGControlUtils::HSVfromRGB(
        RGBA{color.r / 255.0, color.g / 255.0, color.b / 255.0, 0.0});
    refreshPickers();
}

void SGControlColourPicker::setEnabled(bool enabled)
{
    SGControl::setEnabled(enabled);
    if (m_huePicker)
    {
        m_huePicker->setEnabled(enabled);
    }
    if (m_colourPicker)
    {
        m_colourPicker->setEnabled(enabled);
    }
}

bool SGControlColourPicker::sgTouchBegan(SGTouch* /*touch*/, SGEvent* /*event*/)
{
    return false;
}

HSV SGControlColourPicker::getHSV() const
{
    return m_hsv;
}

void SGControlColourPicker::hueSliderValueChanged(SGObject* sender, int /*controlEvent*/)
{
    m_hsv.h = static_cast<SGControlHuePicker*>(sender)->getHue();
    applyPickedColour();
    // The ring's knob snaps to the hue kept, and the disc takes its tint.
    m_huePicker->setHue(static_cast<float>(m_hsv.h));
    m_colourPicker->updateWithHSV(m_hsv);
}

void SGControlColourPicker::colourSliderValueChanged(SGObject* sender, int /*controlEvent*/)
{
    auto* picker = static_cast<SGControlSaturationBrightnessPicker*>(sender);
    m_hsv.s = picker->getSaturation();
    m_hsv.v = picker->getBrightness();
    applyPickedColour();
}

void SGControlColourPicker::applyPickedColour()
{
    SGControl::setColor(colorFromRGBA(SGControlUtils::RGBfromHSV(m_hsv)));
    sendActionsForControlEvents(SGControlEventValueChanged);
}

void SGControlColourPicker::refreshPickers()
{
    if (!m_huePicker || !m_colourPicker)
    {
        return;
    }
    m_huePicker->setHue(static_cast<float>(m_hsv.h));
    m_colourPicker->updateWithHSV(m_hsv);
    m_colourPicker->updateSliderWithHSV(m_hsv);
}

} // namespace engine2d::extension
