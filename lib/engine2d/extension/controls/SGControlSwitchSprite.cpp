/*
 * Builds the switch picture in two stages. When the slider is set, needsLayout places the images
 * and labels, renders them into m_strip and makes the result this sprite's texture; draw then
 * combines that texture with the mask in the switch shader. The setters for images and labels only
 * store their argument, so a change to the strip appears at the next needsLayout. initWithMask
 * must have succeeded before layout or drawing, as both use its objects unchecked.
 */
#include "extension/controls/SGControlSwitchSprite.h"

#include "core/log/SGLog.h"
#include "core/renderer/RenderServices.h"
#include "core/renderer/SGGLProgram.h"
#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/renderer/gl_state_cache.h"
#include "core/shaders/vertex_attributes.h"
#include "core/textures/quad_vertex_pointers.h"

#include <GLES2/gl2.h>

namespace engine2d::extension
{

SGControlSwitchSprite::SGControlSwitchSprite() = default;

SGControlSwitchSprite::~SGControlSwitchSprite() = default;

bool SGControlSwitchSprite::initWithMask(SGSprite* mask, SGSprite* onSprite, SGSprite* offSprite,
                                         SGSprite* thumb, SGLabelTTF* onLabel, SGLabelTTF* offLabel)
{
    if (mask == nullptr || mask->getTexture() == nullptr || onSprite == nullptr ||
        offSprite == nullptr || thumb == nullptr)
    {
        SGLogError("SGControlSwitchSprite: the mask texture or an image is missing");
        return false;
    }
    // The mask texture only starts the sprite off; the needsLayout call at the end replaces it
    // with the rendered strip.
    if (!initWithTexture(mask->getTexture()))
    {
        return false;
    }
    m_onPosition = 0;
    // Far enough left that the thumb's left edge meets the picture's: with a thumb 40 wide and an
    // on image 100 wide this is −80, which puts the thumb's centre at 100 − 80 = 20.
    m_offPosition = thumb->getContentSize().width * 0.5f - onSprite->getContentSize().width;
    m_sliderXPosition = m_onPosition;

    setOnSprite(onSprite);
    setOffSprite(offSprite);
    setThumbSprite(thumb);
    setOnLabel(onLabel);
    setOffLabel(offLabel);
    // Only the thumb becomes a child. The images and labels are drawn solely by needsLayout, so
    // the members have to keep them alive.
    addChild(thumb);
    setMaskTexture(mask->getTexture());

    SGGLProgram* program =
        SGShaderCache::sharedShaderCache()->programForKey(kSGShader_ControlSwitch);
    if (program == nullptr)
    {
        SGLogError("SGControlSwitchSprite: no %s shader", kSGShader_ControlSwitch);
        return false;
    }
    setShaderProgram(program);
    m_textureLocation = program->getUniformLocation("u_texture");
    m_maskLocation = program->getUniformLocation(kSGUniformMask);

    const SGSize maskSize = m_maskTexture->getContentSize();
    setContentSize(maskSize);
    // The casts drop fractions, so a mask 95.5 wide gets a target 95 wide.
    m_strip.reset(SGRenderTexture::create(static_cast<int>(maskSize.width),
                                          static_cast<int>(maskSize.height)));
    if (!m_strip)
    {
        return false;
    }
    // Comes last because it needs the images, the mask texture and the render target.
    needsLayout();
    return true;
}

void SGControlSwitchSprite::needsLayout()
{
    const SGSize onSize = m_onSprite->getContentSize();
    const SGSize offSize = m_offSprite->getContentSize();
    const float thumbWidth = m_thumbSprite->getContentSize().width;
    // With both images 100 wide and x at −80, the on image is centred at −30, the off image at 70
    // and the thumb at 20, on the seam between them.
    const float x = m_sliderXPosition;
    m_onSprite->setPosition(SGPoint(onSize.width / 2 + x, onSize.height / 2));
    m_offSprite->setPosition(SGPoint(onSize.width + offSize.width / 2 + x, offSize.height / 2));
    m_thumbSprite->setPosition(
        SGPoint(onSize.width + x, m_maskTexture->getContentSize().height / 2));
    if (m_onLabel)
    {
        // Shifts the label away from the seam, where the thumb sits: by 10 for a thumb 60 wide.
        // The off label moves the other way.
        m_onLabel->setPosition(
            SGPoint(m_onSprite->getPositionX() - thumbWidth / 6, onSize.height / 2));
    }
    if (m_offLabel)
    {
        m_offLabel->setPosition(
            SGPoint(m_offSprite->getPositionX() + thumbWidth / 6, offSize.height / 2));
    }

    // The target is reused, so without the transparent clear the previous slider position would
    // show through. The visits must stay between begin and end to land in the texture.
    m_strip->beginWithClear(0, 0, 0, 0);
    m_onSprite->visit();
    m_offSprite->visit();
    if (m_onLabel)
    {
        m_onLabel->visit();
    }
    if (m_offLabel)
    {
        m_offLabel->visit();
    }
    m_strip->end();

    setTexture(m_strip->getSprite()->getTexture());
    // Rendered textures have their rows in the opposite vertical order to loaded images, so the
    // strip would otherwise appear upside down.
    setFlipY(true);
}

void SGControlSwitchSprite::draw()
{
    SGGLProgram* program = getShaderProgram();
    glStateEnableCapabilities(getGLStateFlags());
    // Uniforms apply to the current program, so this precedes every uniform call below.
    program->makeCurrent();
    program->applyBuiltinUniforms();
    glStateEnableVertexAttribs(kSGVertexAttribFlag_PosColorTex);
    glStateBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // The strip goes to texture unit 0 and the mask to unit 1; the sampler uniforms receive those
    // unit numbers, not texture names.
    glStateBindTexture2DN(0, getTexture()->getName());
    program->setUniformInt(m_textureLocation, 0);
    glStateBindTexture2DN(1, m_maskTexture->getName());
    program->setUniformInt(m_maskLocation, 1);

    pointAttributesAtQuadVertices(&getQuad().tl);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Makes unit 0 active again after the mask's binding, so later code that binds without
    // choosing a unit does not touch unit 1.
    glActiveTexture(GL_TEXTURE0);
    RenderServices::current()->addDrawCall();
}

void SGControlSwitchSprite::updateTweenAction(float value, const char* /*key*/)
{
    setSliderXPosition(value);
}

void SGControlSwitchSprite::setSliderXPosition(float x)
{
    // With the ends at −80 and 0, a request for 30 gives 0 and one for −100 gives −80. The strip
    // is rendered again even when the position is unchanged.
    if (x <= m_offPosition)
    {
        x = m_offPosition;
    }
    else if (x >= m_onPosition)
    {
        x = m_onPosition;
    }
    m_sliderXPosition = x;
    needsLayout();
}

float SGControlSwitchSprite::getSliderXPosition() const
{
    return m_sliderXPosition;
}

float SGControlSwitchSprite::getOnPosition() const
{
    return m_onPosition;
}

void SGControlSwitchSprite::setOnPosition(float x)
{
    // Changes the limit only; the slider is neither clamped to it nor redrawn until
    // setSliderXPosition runs again.
    m_onPosition = x;
}

float SGControlSwitchSprite::getOffPosition() const
{
    return m_offPosition;
}

void SGControlSwitchSprite::setOffPosition(float x)
{
    m_offPosition = x;
}

SGTexture2D* SGControlSwitchSprite::getMaskTexture() const
{
    return m_maskTexture.get();
}

void SGControlSwitchSprite::setMaskTexture(SGTexture2D* texture)
{
    // Neither the content size nor the strip's target follows the new texture's size; both keep
    // the size taken in initWithMask.
    m_maskTexture.reset(texture);
}

int SGControlSwitchSprite::getTextureLocation() const
{
    return m_textureLocation;
}

void SGControlSwitchSprite::setTextureLocation(int location)
{
    // A location is valid only for the program it was queried from, so it must change together
    // with the shader.
    m_textureLocation = location;
}

int SGControlSwitchSprite::getMaskLocation() const
{
    return m_maskLocation;
}

void SGControlSwitchSprite::setMaskLocation(int location)
{
    m_maskLocation = location;
}

SGSprite* SGControlSwitchSprite::getOnSprite() const
{
    return m_onSprite.get();
}

void SGControlSwitchSprite::setOnSprite(SGSprite* sprite)
{
    m_onSprite.reset(sprite);
}

SGSprite* SGControlSwitchSprite::getOffSprite() const
{
    return m_offSprite.get();
}

void SGControlSwitchSprite::setOffSprite(SGSprite* sprite)
{
    m_offSprite.reset(sprite);
}

SGSprite* SGControlSwitchSprite::getThumbSprite() const
{
    return m_thumbSprite.get();
}

void SGControlSwitchSprite::setThumbSprite(SGSprite* sprite)
{
    m_thumbSprite.reset(sprite);
}

SGLabelTTF* SGControlSwitchSprite::getOnLabel() const
{
    return m_onLabel.get();
}

void SGControlSwitchSprite::setOnLabel(SGLabelTTF* label)
{
    m_onLabel.reset(label);
}

SGLabelTTF* SGControlSwitchSprite::getOffLabel() const
{
    return m_offLabel.get();
}

void SGControlSwitchSprite::setOffLabel(SGLabelTTF* label)
{
    m_offLabel.reset(label);
}

} // namespace engine2d::extension
