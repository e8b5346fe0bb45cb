/*
 * Shows a horizontal bar with a filled part and a ball, and turns a touch along the bar into a
 * whole percent. Loading an image or resizing the widget leads to fitBar, which works out the bar
 * length, and then to fitProgressBar, which starts the fill at the bar's left end. setPercent uses
 * that length to place the ball and cut the fill, and percentForPosition uses it the other way
 * round for touches. Positions are measured from the middle of the bar, so it runs from minus half
 * its length to plus half. The nine-slice flag and the kind of the two bar renderers have to
 * change together, because setPercent picks its way of drawing by the flag.
 */
#include "extension/ui/widgets/Slider.h"

#include "core/layers/create_initialised.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/touch/SGTouch.h"
#include "extension/ui/base/renderer_image.h"

#include <algorithm>

namespace engine2d::ui
{

namespace
{

// The bar lies lowest, the fill covers it and the ball is on top of both.
constexpr int kBarZ = -3;
constexpr int kProgressBarZ = -2;
constexpr int kBallZ = -1;

} // namespace

Slider* Slider::create()
{
    return createInitialised<Slider>([](Slider* widget) { return widget->init(); });
}

bool Slider::init()
{
    if (!Widget::init())
    {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

// Starts with plain renderers, which matches the initial m_isScale9 of false. The three ball
// sprites share one parent, so moving that parent moves them all and a state change only has to
// switch visibility.
void Slider::createRenderers()
{
    m_barRenderer = createImageRenderer(false);
    m_progressBarRenderer = createImageRenderer(false);
    // Anchored at its left edge, the fill grows to the right when its width changes.
    m_progressBarRenderer->setAnchorPoint(SGPoint(0, 0.5f));
    SGNode::addChild(m_barRenderer, kBarZ, kRendererTag);
    SGNode::addChild(m_progressBarRenderer, kProgressBarZ, kRendererTag);
    m_ballNormal = SGSprite::create();
    m_ballPressed = SGSprite::create();
    m_ballDisabled = SGSprite::create();
    m_ballPressed->setVisible(false);
    m_ballDisabled->setVisible(false);
    m_ballRenderer = SGNode::create();
    m_ballRenderer->addChild(m_ballNormal);
    m_ballRenderer->addChild(m_ballPressed);
    m_ballRenderer->addChild(m_ballDisabled);
    SGNode::addChild(m_ballRenderer, kBallZ, kRendererTag);
}

void Slider::loadBarTexture(const char* file, TextureResType type)
{
    if (file == nullptr || file[0] == '\0')
    {
        return;
    }
    // The name and type are kept so that setScale9Enabled and copyTypeProperties can load the
    // image again.
    m_barFile = file;
    m_barType = type;
    loadImageIntoRenderer(m_barRenderer, file, type, m_barCapInsets);
    applyColorAndOpacityToRenderer(m_barRenderer);
    // Read before fitBar, which may stretch a nine-slice renderer and so change its content size.
    m_barTextureSize = m_barRenderer->getContentSize();
    fitBar();
    // Comes after fitBar because the fill's left end is derived from the new m_barLength.
    fitProgressBar();
}

void Slider::loadProgressBarTexture(const char* file, TextureResType type)
{
    if (file == nullptr || file[0] == '\0')
    {
        return;
    }
    m_progressBarFile = file;
    m_progressBarType = type;
    loadImageIntoRenderer(m_progressBarRenderer, file, type, m_progressBarCapInsets);
    applyColorAndOpacityToRenderer(m_progressBarRenderer);
    // fitProgressBar positions the fill by its left end, so the anchor is set again after the
    // image is loaded.
    m_progressBarRenderer->setAnchorPoint(SGPoint(0, 0.5f));
    // This is the size of the whole fill. It has to be taken before setPercent cuts the texture
    // rectangle, or later cuts would start from a shortened width.
    m_progressBarTextureSize = m_progressBarRenderer->getContentSize();
    fitProgressBar();
}

void Slider::loadSlidBallTextures(const char* normal, const char* pressed, const char* disabled,
                                  TextureResType type)
{
    loadSlidBallTextureNormal(normal, type);
    loadSlidBallTexturePressed(pressed, type);
    loadSlidBallTextureDisabled(disabled, type);
}

// Stores the name and type through the references, so one body serves all three states. The balls
// have no nine-slice form, hence the empty insets, and nothing is refitted because the bar length
// does not depend on the ball.
void Slider::loadBall(SGSprite* ball, std::string& storedFile, TextureResType& storedType,
                      const char* file, TextureResType type)
{
    if (file == nullptr || file[0] == '\0')
    {
        return;
    }
    storedFile = file;
    storedType = type;
    loadImageIntoRenderer(ball, file, type, SGRect());
    applyColorAndOpacityToRenderer(ball);
}

void Slider::loadSlidBallTextureNormal(const char* file, TextureResType type)
{
    loadBall(m_ballNormal, m_ballNormalFile, m_ballNormalType, file, type);
}

void Slider::loadSlidBallTexturePressed(const char* file, TextureResType type)
{
    loadBall(m_ballPressed, m_ballPressedFile, m_ballPressedType, file, type);
}

void Slider::loadSlidBallTextureDisabled(const char* file, TextureResType type)
{
    loadBall(m_ballDisabled, m_ballDisabledFile, m_ballDisabledType, file, type);
}

// Sets m_barLength in one of two ways. While the widget ignores its size, the image decides: a 200
// wide image gives a length of 200. Otherwise the widget decides: at a width of 300 the length is
// 300 whatever the image measures.
void Slider::fitBar()
{
    // The return also keeps setPercent from using a ball node that createRenderers has not made
    // yet.
    if (m_barRenderer == nullptr)
    {
        return;
    }
    if (isIgnoreContentAdaptWithSize())
    {
        m_barRenderer->setScale(1.0f);
        setSizeValue(m_barRenderer->getContentSize());
        m_barLength = getSize().width;
    }
    else
    {
        m_barLength = getSize().width;
        if (m_isScale9)
        {
            setRendererPreferredSize(m_barRenderer, getSize());
        }
        else
        {
            const SGSize content = m_barRenderer->getContentSize();
            scaleRendererToSize(m_barRenderer, content);
            // An empty image has no size to scale from. The length is already updated here, but
            // the ball and fill stay where they were.
            if (content.width <= 0 || content.height <= 0)
            {
                return;
            }
        }
    }
    // The percent is unchanged, but its place along the bar moves with the length.
    setPercent(m_percent);
}

// Fits the fill to the widget and leaves its full size in m_progressBarTextureSize, from which
// setPercent takes the part to show. It relies on the m_barLength that fitBar has set.
void Slider::fitProgressBar()
{
    if (m_progressBarRenderer == nullptr)
    {
        return;
    }
    if (isIgnoreContentAdaptWithSize())
    {
        if (!m_isScale9)
        {
            scaleRendererToSize(m_progressBarRenderer, m_progressBarTextureSize);
        }
    }
    else if (m_isScale9)
    {
        setRendererPreferredSize(m_progressBarRenderer, getSize());
        // The stretched size now counts as the full fill, and its height is the one setPercent
        // keeps.
        m_progressBarTextureSize = m_progressBarRenderer->getContentSize();
    }
    else
    {
        scaleRendererToSize(m_progressBarRenderer, m_progressBarTextureSize);
        if (m_progressBarTextureSize.width <= 0 || m_progressBarTextureSize.height <= 0)
        {
            return;
        }
    }
    // Half a length left of the middle is the bar's left end: -100 for a length of 200.
    m_progressBarRenderer->setPosition(SGPoint(-m_barLength * 0.5f, 0));
    setPercent(m_percent);
}

// Places the ball and cuts the fill without sending an event; only touches report. With a length
// of 200, 25 percent gives a distance of 50 and puts the ball at -100 + 50 = -50.
void Slider::setPercent(int percent)
{
    m_percent = std::clamp(percent, 0, 100);
    const float ratio = static_cast<float>(m_percent) / 100.0f;
    const float distance = m_barLength * ratio;
    m_ballRenderer->setPosition(SGPoint(-m_barLength * 0.5f + distance, 0));
    if (m_isScale9)
    {
        // A nine-slice fill is resized instead of cut, so its end caps stay visible.
        setRendererPreferredSize(m_progressBarRenderer,
                                 SGSize(distance, m_progressBarTextureSize.height));
        return;
    }
    // The cast holds only for a plain renderer, which is why m_isScale9 must match the renderer in
    // use.
    auto* sprite = static_cast<SGSprite*>(m_progressBarRenderer);
    SGRect rect = sprite->getTextureRect();
    // The cut is made in the image's own units: 25 percent of a 120 wide image shows 30, and the
    // node's scale stretches that to the bar.
    rect.size.width = m_progressBarTextureSize.width * ratio;
    sprite->setTextureRect(rect, sprite->isTextureRectRotated(), rect.size);
}

int Slider::getPercent() const
{
    return m_percent;
}

int Slider::percentForPosition(float x) const
{
    // A bar without length has no position to take a fraction of.
    if (m_barLength <= 0)
    {
        return 0;
    }
    // Shifts x from the middle to the left end first. With a length of 200, x = -50 gives (-50 +
    // 100) / 200 * 100 = 25.
    const float percent = (x + m_barLength * 0.5f) / m_barLength * 100.0f;
    // Limited before the cast, since converting a float beyond the int range is undefined. Touches
    // past the ends may still give -1 or 101, which setPercent brings back to 0 and 100. Fractions
    // are dropped.
    return static_cast<int>(std::clamp(percent, -1.0f, 101.0f));
}

void Slider::addEventListenerSlider(SGObject* target, SEL_WidgetEvent selector)
{
    m_listener.set(target, selector);
}

void Slider::reportPercent()
{
    m_listener.send(this, SLIDER_PERCENTCHANGED);
}

// The base call comes first because isHit and the start position are read after it. A hit moves
// the ball to the touch at once, without waiting for a drag.
bool Slider::onTouchBegan(SGTouch* touch, SGEvent* event)
{
    const bool isTaken = Widget::onTouchBegan(touch, event);
    if (isHit())
    {
        const SGPoint local = convertToNodeSpace(getTouchStartPos());
        setPercent(percentForPosition(local.x));
        reportPercent();
    }
    return isTaken;
}

void Slider::onTouchMoved(SGTouch* touch, SGEvent*)
{
    if (touch == nullptr)
    {
        return;
    }
    setTouchMovePos(touch->getLocation());
    const SGPoint local = convertToNodeSpace(getTouchMovePos());
    m_ballRenderer->setPosition(SGPoint(local.x, 0));
    // setPercent has the last word on the ball's place, so it stops at the bar's ends and moves in
    // whole percents: steps of 2 for a length of 200.
    setPercent(percentForPosition(local.x));
    reportPercent();
}

// The two kinds of renderer are different nodes, so both bars are replaced and everything they
// showed is loaded into the new ones.
void Slider::setScale9Enabled(bool enabled)
{
    if (m_isScale9 == enabled)
    {
        return;
    }
    // Set before the loads below, because they reach setPercent, which reads the flag to decide
    // how to treat the new fill.
    m_isScale9 = enabled;
    SGNode::removeChild(m_barRenderer, true);
    SGNode::removeChild(m_progressBarRenderer, true);
    m_barRenderer = createImageRenderer(enabled);
    m_progressBarRenderer = createImageRenderer(enabled);
    // Copies, so that the pointers passed to the loads do not point into the members those loads
    // assign.
    const std::string barFile = m_barFile;
    const std::string progressFile = m_progressBarFile;
    loadBarTexture(barFile.c_str(), m_barType);
    loadProgressBarTexture(progressFile.c_str(), m_progressBarType);
    SGNode::addChild(m_barRenderer, kBarZ, kRendererTag);
    SGNode::addChild(m_progressBarRenderer, kProgressBarZ, kRendererTag);
    applyScale9SizeMode(enabled, m_previousIgnoreSize);
    setCapInsetsBarRenderer(m_barCapInsets);
    setCapInsetProgressBarRebderer(m_progressBarCapInsets);
}

bool Slider::isScale9Enabled() const
{
    return m_isScale9;
}

void Slider::setCapInsets(const SGRect& capInsets)
{
    setCapInsetsBarRenderer(capInsets);
    setCapInsetProgressBarRebderer(capInsets);
}

void Slider::setCapInsetsBarRenderer(const SGRect& capInsets)
{
    m_barCapInsets = capInsets;
    setRendererCapInsets(m_barRenderer, capInsets);
}

void Slider::setCapInsetProgressBarRebderer(const SGRect& capInsets)
{
    m_progressBarCapInsets = capInsets;
    setRendererCapInsets(m_progressBarRenderer, capInsets);
}

const SGRect& Slider::getCapInsetBarRenderer() const
{
    return m_barCapInsets;
}

const SGRect& Slider::getCapInsetProgressBarRebderer() const
{
    return m_progressBarCapInsets;
}

void Slider::ignoreContentAdaptWithSize(bool ignore)
{
    ignoreContentAdaptWithSizeUnlessScale9(ignore, m_isScale9, m_previousIgnoreSize);
}

// This is the bar image's own size, not the widget's: a 200 wide image in a 300 wide widget still
// gives 200.
const SGSize& Slider::getContentSize() const
{
    return m_barTextureSize;
}

SGNode* Slider::getVirtualRenderer()
{
    return m_barRenderer;
}

const char* Slider::getDescription() const
{
    return "Slider";
}

SGNode* Slider::getBarRenderer() const
{
    return m_barRenderer;
}

SGNode* Slider::getProgressBarRenderer() const
{
    return m_progressBarRenderer;
}

SGNode* Slider::getBallRenderer() const
{
    return m_ballRenderer;
}

// fitBar has to run before fitProgressBar, which needs the new bar length.
void Slider::handleSizeChanged()
{
    Widget::handleSizeChanged();
    fitBar();
    fitProgressBar();
}

// Exactly one ball sprite is visible in each state. There is no fallback, so a state without an
// image does not borrow another state's.
void Slider::showNormalState()
{
    m_ballNormal->setVisible(true);
    m_ballPressed->setVisible(false);
    m_ballDisabled->setVisible(false);
}

void Slider::showPressedState()
{
    m_ballNormal->setVisible(false);
    m_ballPressed->setVisible(true);
    m_ballDisabled->setVisible(false);
}

void Slider::showDisabledState()
{
    m_ballNormal->setVisible(false);
    m_ballPressed->setVisible(false);
    m_ballDisabled->setVisible(true);
}

void Slider::updateRendererColor()
{
    // The ball sprites are listed themselves, hidden ones included, so a later state change
    // already has the right colour. The casts give the braced list a single element type.
    for (SGNode* renderer :
         {m_barRenderer, m_progressBarRenderer, static_cast<SGNode*>(m_ballNormal),
          static_cast<SGNode*>(m_ballPressed), static_cast<SGNode*>(m_ballDisabled)})
    {
        applyColorToRenderer(renderer);
    }
}

void Slider::updateRendererOpacity()
{
    for (SGNode* renderer :
         {m_barRenderer, m_progressBarRenderer, static_cast<SGNode*>(m_ballNormal),
          static_cast<SGNode*>(m_ballPressed), static_cast<SGNode*>(m_ballDisabled)})
    {
        applyOpacityToRenderer(renderer);
    }
}

void Slider::updateRendererRGBA()
{
    updateRendererColor();
    updateRendererOpacity();
}

Widget* Slider::newInstanceForClone()
{
    return create();
}

// The nine-slice mode is set before the images, so they load into the right kind of renderer, and
// the remembered size mode before that, because setScale9Enabled passes it on.
void Slider::copyTypeProperties(Widget* model)
{
    auto* slider = dynamic_cast<Slider*>(model);
    if (slider == nullptr)
    {
        return;
    }
    m_previousIgnoreSize = slider->m_previousIgnoreSize;
    setScale9Enabled(slider->m_isScale9);
    loadBarTexture(slider->m_barFile.c_str(), slider->m_barType);
    loadProgressBarTexture(slider->m_progressBarFile.c_str(), slider->m_progressBarType);
    loadSlidBallTextureNormal(slider->m_ballNormalFile.c_str(), slider->m_ballNormalType);
    loadSlidBallTexturePressed(slider->m_ballPressedFile.c_str(), slider->m_ballPressedType);
    loadSlidBallTextureDisabled(slider->m_ballDisabledFile.c_str(), slider->m_ballDisabledType);
    // Set after the bar image, so the copied percent is placed along the final bar length.
    setPercent(slider->m_percent);
}

} // namespace engine2d::ui
