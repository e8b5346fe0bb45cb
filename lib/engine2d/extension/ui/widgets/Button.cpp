/*
 * Draws a push button from three image renderers and a title label, and switches between them as
 * the widget's state changes. An image goes through loadLook, which stores its name, loads it and
 * lets fitLook size the renderer; the scales that come back are recorded as the resting scales of
 * the normal and pressed looks. The methods that show a state work from those recorded scales, so
 * a change to a renderer's resting scale has to be recorded too. Switching nine-slice on or off
 * replaces the three renderers and loads the images again from the stored names.
 */
#include "extension/ui/widgets/Button.h"

#include "core/actions/SGScaleTo.h"
#include "core/label_nodes/SGLabelTTF.h"
#include "core/layers/create_initialised.h"
#include "core/sprite_nodes/SGSprite.h"
#include "extension/ui/base/renderer_image.h"

namespace engine2d::ui
{

namespace
{

constexpr int kImageZ = -2;
// Higher than kImageZ, so the title is drawn over whichever image is showing.
constexpr int kTitleZ = -1;
constexpr float kZoomSeconds = 0.05f;
// Added to the resting scale, not multiplied with it: a look resting at 1.0 grows to 1.1, a tenth,
// while one resting at 2.0 grows to 2.1, a twentieth.
constexpr float kPressedScaleOffset = 0.1f;
constexpr sgColor3B kPressedGrey = {166, 166, 166};

} // namespace

Button* Button::create()
{
    return createInitialised<Button>([](Button* widget) { return widget->init(); });
}

bool Button::init()
{
    if (!Widget::init())
    {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

// Starts with plain renderers, in step with m_isScale9 being false at first. The explicit
// SGNode::addChild goes past any override in Widget, so the renderers are added as bare nodes.
void Button::createRenderers()
{
    m_normal.renderer = createImageRenderer(false);
    m_pressed.renderer = createImageRenderer(false);
    m_disabled.renderer = createImageRenderer(false);
    m_titleRenderer = SGLabelTTF::create();
    SGNode::addChild(m_normal.renderer, kImageZ, kRendererTag);
    SGNode::addChild(m_pressed.renderer, kImageZ, kRendererTag);
    SGNode::addChild(m_disabled.renderer, kImageZ, kRendererTag);
    SGNode::addChild(m_titleRenderer, kTitleZ, kRendererTag);
}

void Button::loadTextures(const char* normal, const char* pressed, const char* disabled,
                          TextureResType type)
{
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

// The shared path of the three texture loaders. A null or empty name returns before anything
// changes, so the look keeps its earlier image, name and isLoaded flag.
void Button::loadLook(Look& look, const char* file, TextureResType type)
{
    if (file == nullptr || file[0] == '\0')
    {
        return;
    }
    look.file = file;
    look.type = type;
    loadImageIntoRenderer(look.renderer, file, type, look.capInsets);
    // Has to come before the fit, which reads textureSize both to size the button and to scale the
    // renderer.
    look.textureSize = look.renderer->getContentSize();
    if (&look == &m_normal)
    {
        const SGPoint scales = fitLook(m_normal, true);
        m_normalScaleX = scales.x;
        m_normalScaleY = scales.y;
    }
    else if (&look == &m_pressed)
    {
        const SGPoint scales = fitLook(m_pressed, false);
        m_pressedScaleX = scales.x;
        m_pressedScaleY = scales.y;
    }
    else
    {
        // The disabled look has no recorded scales, because no state enlarges it, so the result is
        // dropped.
        fitLook(m_disabled, false);
    }
    // Carries the button's anchor, flip and colour over to the newly loaded image. The anchor and
    // flip calls reach the title and all three looks, not just this one, so every renderer has to
    // exist by now.
    reapplyAnchorPoint();
    updateFlippedX();
    updateFlippedY();
    applyColorAndOpacityToRenderer(look.renderer);
    look.isLoaded = true;
}

void Button::loadTextureNormal(const char* file, TextureResType type)
{
    loadLook(m_normal, file, type);
}

void Button::loadTexturePressed(const char* file, TextureResType type)
{
    loadLook(m_pressed, file, type);
}

void Button::loadTextureDisabled(const char* file, TextureResType type)
{
    loadLook(m_disabled, file, type);
}

// Sizes one renderer by the mode in force. A plain image goes to scale 1 when the button ignores
// its set size, and is scaled to the button otherwise. A nine-slice is stretched when the set size
// counts, and is left untouched when it is ignored. The caller records the returned scales as the
// look's resting scales.
SGPoint Button::fitLook(Look& look, bool resizesButton)
{
    SGNode* renderer = look.renderer;
    // The scales recorded for the look stay as they were when the fit sets none.
    SGPoint scales(renderer->getScaleX(), renderer->getScaleY());
    // The recorded scales are preferred to the renderer's current ones, which may be enlarged by a
    // press or halfway through a zoom.
    if (&look == &m_normal)
    {
        scales = SGPoint(m_normalScaleX, m_normalScaleY);
    }
    else if (&look == &m_pressed)
    {
        scales = SGPoint(m_pressedScaleX, m_pressedScaleY);
    }
    if (isIgnoreContentAdaptWithSize())
    {
        if (!m_isScale9)
        {
            renderer->setScale(1.0f);
            scales = SGPoint(1, 1);
            // Only the normal image decides the button's size; pressed and disabled images of
            // another size are shown at scale 1 without changing it.
            if (resizesButton)
            {
                setSizeValue(m_normal.textureSize);
            }
        }
        return scales;
    }
    if (m_isScale9)
    {
        // A nine-slice reaches the button's size through its preferred size, so its resting scale
        // is 1.
        setRendererPreferredSize(renderer, getSize());
        return SGPoint(1, 1);
    }
    const SGSize& texture = look.textureSize;
    // True for a look that has no image yet: there is no side to scale from, so the renderer goes
    // to 1 and the recorded scales are handed back unchanged.
    if (texture.width <= 0 || texture.height <= 0)
    {
        renderer->setScale(1.0f);
        return scales;
    }
    // A 100 by 50 texture on a 200 by 50 button ends with the scales 2 and 1, which become the
    // resting scales.
    scaleRendererToSize(renderer, texture);
    return SGPoint(renderer->getScaleX(), renderer->getScaleY());
}

void Button::fitLooks()
{
    // The renderers are null until createRenderers has run; a size change before that has nothing
    // to fit.
    if (m_normal.renderer == nullptr)
    {
        return;
    }
    SGPoint scales = fitLook(m_normal, true);
    m_normalScaleX = scales.x;
    m_normalScaleY = scales.y;
    scales = fitLook(m_pressed, false);
    m_pressedScaleX = scales.x;
    m_pressedScaleY = scales.y;
    fitLook(m_disabled, false);
}

void Button::handleSizeChanged()
{
    Widget::handleSizeChanged();
    fitLooks();
}

// Rebuilds the renderers as the other kind, since a plain sprite and a nine-slice are different
// nodes. Names, types and cap insets survive in the looks, and the images are loaded again from
// them.
void Button::setScale9Enabled(bool enabled)
{
    if (m_isScale9 == enabled)
    {
        return;
    }
    // The look is shown again below, whatever the style was.
    setBrightStyle(BRIGHT_NONE);
    m_isScale9 = enabled;
    // Every renderer is of the new kind before any image loads: loading touches all three.
    for (Look* look : {&m_normal, &m_pressed, &m_disabled})
    {
        // The old pointer is replaced at once, so nothing later in the rebuild reaches the removed
        // node.
        SGNode::removeChild(look->renderer, true);
        look->renderer = createImageRenderer(enabled);
    }
    for (Look* look : {&m_normal, &m_pressed, &m_disabled})
    {
        // A copy, because loadLook assigns to look.file while it still needs the name passed in.
        const std::string file = look->file;
        loadLook(*look, file.c_str(), look->type);
        SGNode::addChild(look->renderer, kImageZ, kRendererTag);
    }
    applyScale9SizeMode(enabled, m_previousIgnoreSize);
    // A look without a file leaves loadLook early, so this is where its new renderer gets its cap
    // insets.
    setCapInsetsNormalRenderer(m_normal.capInsets);
    setCapInsetsPressedRenderer(m_pressed.capInsets);
    setCapInsetsDisabledRenderer(m_disabled.capInsets);
    setBright(isBright());
}

bool Button::isScale9Enabled() const
{
    return m_isScale9;
}

// Kept in the look as well as sent to the renderer, so that a later image load or a new renderer
// can be given the same insets.
void Button::setLookCapInsets(Look& look, const SGRect& capInsets)
{
    look.capInsets = capInsets;
    setRendererCapInsets(look.renderer, capInsets);
}

void Button::setCapInsets(const SGRect& capInsets)
{
    setCapInsetsNormalRenderer(capInsets);
    setCapInsetsPressedRenderer(capInsets);
    setCapInsetsDisabledRenderer(capInsets);
}

void Button::setCapInsetsNormalRenderer(const SGRect& capInsets)
{
    setLookCapInsets(m_normal, capInsets);
}

void Button::setCapInsetsPressedRenderer(const SGRect& capInsets)
{
    setLookCapInsets(m_pressed, capInsets);
}

void Button::setCapInsetsDisabledRenderer(const SGRect& capInsets)
{
    setLookCapInsets(m_disabled, capInsets);
}

const SGRect& Button::getCapInsetNormalRenderer() const
{
    return m_normal.capInsets;
}

const SGRect& Button::getCapInsetPressedRenderer() const
{
    return m_pressed.capInsets;
}

const SGRect& Button::getCapInsetDisabledRenderer() const
{
    return m_disabled.capInsets;
}

// Only sets a flag, which the next change to the normal or pressed state reads. It has no effect
// until a pressed image is loaded.
void Button::setPressedActionEnabled(bool enabled)
{
    m_isPressedActionEnabled = enabled;
}

void Button::setTitleText(const char* text)
{
    m_titleRenderer->setString(text);
}

const char* Button::getTitleText() const
{
    return m_titleRenderer->getString();
}

void Button::setTitleColor(const sgColor3B& color)
{
    // The label gets the colour only as its displayed colour, so the getter and copyTypeProperties
    // rely on this member.
    m_titleColor = color;
    m_titleRenderer->updateDisplayedColor(color);
}

const sgColor3B& Button::getTitleColor() const
{
    return m_titleColor;
}

void Button::setTitleFontSize(float size)
{
    m_titleRenderer->setFontSize(size);
}

float Button::getTitleFontSize() const
{
    return m_titleRenderer->getFontSize();
}

void Button::setTitleFontName(const char* name)
{
    m_titleRenderer->setFontName(name);
}

const char* Button::getTitleFontName() const
{
    return m_titleRenderer->getFontName();
}

void Button::setAnchorPoint(const SGPoint& anchorPoint)
{
    Widget::setAnchorPoint(anchorPoint);
    m_normal.renderer->setAnchorPoint(anchorPoint);
    m_pressed.renderer->setAnchorPoint(anchorPoint);
    m_disabled.renderer->setAnchorPoint(anchorPoint);
    const SGSize size = getSize();
    // Keeps the title on the button's centre, measured from the anchor. For a 200 by 50 button,
    // anchor (0, 0) puts it at (100, 25) and anchor (0.5, 0.5) at (0, 0).
    m_titleRenderer->setPosition(
        SGPoint(size.width * (0.5f - anchorPoint.x), size.height * (0.5f - anchorPoint.y)));
}

void Button::ignoreContentAdaptWithSize(bool ignore)
{
    ignoreContentAdaptWithSizeUnlessScale9(ignore, m_isScale9, m_previousIgnoreSize);
}

const SGSize& Button::getContentSize() const
{
    return m_normal.textureSize;
}

SGNode* Button::getVirtualRenderer()
{
    // Being disabled outranks the bright style, which may still say normal or highlight.
    if (!isBright())
    {
        return m_disabled.renderer;
    }
    switch (getBrightStyle())
    {
    case BRIGHT_NORMAL:
        return m_normal.renderer;
    case BRIGHT_HIGHLIGHT:
        return m_pressed.renderer;
    default:
        return nullptr;
    }
}

const char* Button::getDescription() const
{
    return "Button";
}

SGNode* Button::getNormalRenderer() const
{
    return m_normal.renderer;
}

SGNode* Button::getPressedRenderer() const
{
    return m_pressed.renderer;
}

SGNode* Button::getDisabledRenderer() const
{
    return m_disabled.renderer;
}

SGLabelTTF* Button::getTitleRenderer() const
{
    return m_titleRenderer;
}

// Undoes what showPressedState did, by the same three cases: pressed image loaded, nine-slice
// without one, and plain sprite without one.
void Button::showNormalState()
{
    m_normal.renderer->setVisible(true);
    m_pressed.renderer->setVisible(false);
    m_disabled.renderer->setVisible(false);
    if (m_pressed.isLoaded)
    {
        if (m_isPressedActionEnabled)
        {
            m_normal.renderer->stopAllActions();
            m_pressed.renderer->stopAllActions();
            // showPressedState left the hidden normal image at the enlarged scale, so the swap
            // back starts large and shrinks, for instance from 1.1 to 1.0, without a jump.
            m_normal.renderer->runAction(
                SGScaleTo::create(kZoomSeconds, m_normalScaleX, m_normalScaleY));
            m_pressed.renderer->setScaleX(m_pressedScaleX);
            m_pressed.renderer->setScaleY(m_pressedScaleY);
        }
        return;
    }
    if (m_isScale9)
    {
        // Puts the button's own colour back over the grey of the pressed state.
        updateRendererRGBA();
        return;
    }
    m_normal.renderer->stopAllActions();
    m_normal.renderer->setScaleX(m_normalScaleX);
    m_normal.renderer->setScaleY(m_normalScaleY);
}

void Button::showPressedState()
{
    m_disabled.renderer->setVisible(false);
    if (m_pressed.isLoaded)
    {
        m_normal.renderer->setVisible(false);
        m_pressed.renderer->setVisible(true);
        if (m_isPressedActionEnabled)
        {
            // Ends a zoom that is still running, so that two scale actions do not pull at one
            // renderer.
            m_normal.renderer->stopAllActions();
            m_pressed.renderer->stopAllActions();
            const float scaleX = m_pressedScaleX + kPressedScaleOffset;
            const float scaleY = m_pressedScaleY + kPressedScaleOffset;
            m_pressed.renderer->runAction(SGScaleTo::create(kZoomSeconds, scaleX, scaleY));
            // The normal image is hidden here; it takes the enlarged scale at once so that
            // showNormalState can shrink it from there.
            m_normal.renderer->setScaleX(scaleX);
            m_normal.renderer->setScaleY(scaleY);
        }
        return;
    }
    m_normal.renderer->setVisible(true);
    m_pressed.renderer->setVisible(true);
    if (m_isScale9)
    {
        // Without a pressed image a nine-slice is darkened instead of enlarged, so its scale needs
        // no reset afterwards.
        m_normal.renderer->setColor(kPressedGrey);
        return;
    }
    m_normal.renderer->stopAllActions();
    // Set from the resting scale and not from the current one, so repeated presses do not add up.
    m_normal.renderer->setScaleX(m_normalScaleX + kPressedScaleOffset);
    m_normal.renderer->setScaleY(m_normalScaleY + kPressedScaleOffset);
}

void Button::showDisabledState()
{
    m_normal.renderer->setVisible(false);
    m_pressed.renderer->setVisible(false);
    m_disabled.renderer->setVisible(true);
    m_normal.renderer->setScaleX(m_normalScaleX);
    m_normal.renderer->setScaleY(m_normalScaleY);
    m_pressed.renderer->setScaleX(m_pressedScaleX);
    m_pressed.renderer->setScaleY(m_pressedScaleY);
}

void Button::updateFlippedX()
{
    m_titleRenderer->setFlipX(isFlipX());
    for (Look* look : {&m_normal, &m_pressed, &m_disabled})
    {
        flipRendererX(look->renderer, isFlipX());
    }
}

void Button::updateFlippedY()
{
    m_titleRenderer->setFlipY(isFlipY());
    for (Look* look : {&m_normal, &m_pressed, &m_disabled})
    {
        flipRendererY(look->renderer, isFlipY());
    }
}

// The title is left out here and in the two methods below, so the button's colour and opacity are
// not applied to it through them.
void Button::updateRendererColor()
{
    for (Look* look : {&m_normal, &m_pressed, &m_disabled})
    {
        applyColorToRenderer(look->renderer);
    }
}

void Button::updateRendererOpacity()
{
    for (Look* look : {&m_normal, &m_pressed, &m_disabled})
    {
        applyOpacityToRenderer(look->renderer);
    }
}

void Button::updateRendererRGBA()
{
    for (Look* look : {&m_normal, &m_pressed, &m_disabled})
    {
        applyColorAndOpacityToRenderer(look->renderer);
    }
}

Widget* Button::newInstanceForClone()
{
    return create();
}

// Copies the button's own settings from a model; a model of another class fails the cast and
// leaves this button as it is.
void Button::copyTypeProperties(Widget* model)
{
    auto* button = dynamic_cast<Button*>(model);
    if (button == nullptr)
    {
        return;
    }
    // Comes before setScale9Enabled, which passes this value on when the mode changes.
    m_previousIgnoreSize = button->m_previousIgnoreSize;
    // Comes before the images, so that they load into renderers of the right kind and are not
    // loaded twice.
    setScale9Enabled(button->m_isScale9);
    loadTextureNormal(button->m_normal.file.c_str(), button->m_normal.type);
    loadTexturePressed(button->m_pressed.file.c_str(), button->m_pressed.type);
    loadTextureDisabled(button->m_disabled.file.c_str(), button->m_disabled.type);
    setCapInsetsNormalRenderer(button->m_normal.capInsets);
    setCapInsetsPressedRenderer(button->m_pressed.capInsets);
    setCapInsetsDisabledRenderer(button->m_disabled.capInsets);
    setTitleText(button->getTitleText());
    setTitleFontName(button->getTitleFontName());
    setTitleFontSize(button->getTitleFontSize());
    setTitleColor(button->m_titleColor);
    m_isPressedActionEnabled = button->m_isPressedActionEnabled;
}

} // namespace engine2d::ui
