/*
 * Keeps one textured quad in step with the texture, rectangle, flips, sprite frame, colour and
 * opacity set on a sprite, and draws it. The factories and init overloads lead to the
 * three-argument initWithTexture, which resets the state, then sets the texture, then the
 * rectangle. Later changes of frame, rectangle or flip go through the three-argument
 * setTextureRect, and changes of colour through updateColor. The batch node splits these paths:
 * with one, the sprite marks itself dirty or writes its quad to the atlas and draws nothing
 * itself; without one, it keeps the quad in its own node space and drawQuad submits it.
 */
#include "core/sprite_nodes/SGSprite.h"

#include "core/base/SGArray.h"
#include "core/image/SGImage.h"
#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "core/renderer/RenderServices.h"
#include "core/renderer/SGGLProgram.h"
#include "core/renderer/gl_state_cache.h"
#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/shaders/vertex_attributes.h"
#include "core/sprite_frames/SGAnimation.h"
#include "core/sprite_frames/SGAnimationCache.h"
#include "core/sprite_frames/SGAnimationFrame.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/sprite_nodes/SGSpriteBatchNode.h"
#include "core/sprite_nodes/SpriteQuadBatcher.h"
#include "core/sprite_nodes/image_file_texture.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureAtlas.h"
#include "core/textures/SGTextureCache.h"
#include "core/textures/quad_vertex_pointers.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <utility>

namespace engine2d
{

namespace
{
constexpr const char* kWhiteImageKey = "sg_2x2_white_image";
constexpr sgColor4B kOpaqueWhite = {255, 255, 255, 255};

// The 2 × 2 opaque white texture shown by sprites without a texture, made once and kept by
// the texture cache.
SGTexture2D* whiteFallbackTexture()
{
    SGTextureCache* cache = SGTextureCache::sharedTextureCache();
    if (SGTexture2D* texture = cache->textureForKey(kWhiteImageKey))
    {
        return texture;
    }
    // Four pixels of four bytes make 16 bytes; filling them with 0xFF gives white at full alpha.
    unsigned char pixels[2 * 2 * 4];
    std::memset(pixels, 0xFF, sizeof(pixels));
    auto* image = new SGImage();
    SGTexture2D* texture = nullptr;
    if (image->initWithImageData(pixels, static_cast<int>(sizeof(pixels)), SGImage::kFmtRawData, 2,
                                 2, 8))
    {
        texture = cache->addUIImage(image, kWhiteImageKey);
    }
    // Gives up the reference that new created, whether or not a texture was made; on failure the
    // result stays null.
    image->release();
    return texture;
}

// The shared cache's frame of that name; null, after logging, when there is none.
SGSpriteFrame* spriteFrameNamed(const char* name)
{
    SGSpriteFrame* frame =
        name != nullptr ? SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name)
                        : nullptr;
    if (frame == nullptr)
    {
        SGLogError("SGSprite: no sprite frame named \"%s\"", name != nullptr ? name : "(null)");
    }
    return frame;
}

// Converts points to pixels by the content scale factor: at scale 2, origin (10, 20) and size 30 ×
// 50 become (20, 40) and 60 × 100.
SGRect rectInPixels(const SGRect& rect)
{
    const float scale = RenderServices::current()->getContentScaleFactor();
    return SGRect(rect.origin.x * scale, rect.origin.y * scale, rect.size.width * scale,
                  rect.size.height * scale);
}
} // namespace

SGSprite::SGSprite() = default;

SGSprite::~SGSprite() = default;

// ----- Creation

SGSprite* SGSprite::create()
{
    return createInitialised<SGSprite>([](SGSprite* sprite) { return sprite->init(); });
}

SGSprite* SGSprite::create(const char* fileName)
{
    return createInitialised<SGSprite>([fileName](SGSprite* sprite)
                                       { return sprite->initWithFile(fileName); });
}

SGSprite* SGSprite::create(const char* fileName, const SGRect& rect)
{
    // The lambda holds the rectangle by reference, so it has to run before this function returns.
    return createInitialised<SGSprite>([fileName, &rect](SGSprite* sprite)
                                       { return sprite->initWithFile(fileName, rect); });
}

SGSprite* SGSprite::createWithTexture(SGTexture2D* texture)
{
    return createInitialised<SGSprite>([texture](SGSprite* sprite)
                                       { return sprite->initWithTexture(texture); });
}

SGSprite* SGSprite::createWithTexture(SGTexture2D* texture, const SGRect& rect)
{
    return createInitialised<SGSprite>([texture, &rect](SGSprite* sprite)
                                       { return sprite->initWithTexture(texture, rect); });
}

SGSprite* SGSprite::createWithSpriteFrame(SGSpriteFrame* frame)
{
    // Returns without logging, since spriteFrameNamed has already reported an unknown name for
    // createWithSpriteFrameName.
    if (frame == nullptr)
    {
        return nullptr;
    }
    return createInitialised<SGSprite>([frame](SGSprite* sprite)
                                       { return sprite->initWithSpriteFrame(frame); });
}

SGSprite* SGSprite::createWithSpriteFrameName(const char* name)
{
    return createWithSpriteFrame(spriteFrameNamed(name));
}

// ----- Initialisation

bool SGSprite::init()
{
    return initWithTexture(nullptr, SGRect());
}

bool SGSprite::initWithTexture(SGTexture2D* texture)
{
    // The whole texture is the rectangle; for a null texture it stays empty, so the sprite has no
    // size even though it holds the white texture.
    SGRect rect;
    if (texture != nullptr)
    {
        const SGSize size = texture->getContentSize();
        rect.size = size;
    }
    return initWithTexture(texture, rect);
}

bool SGSprite::initWithTexture(SGTexture2D* texture, const SGRect& rect)
{
    return initWithTexture(texture, rect, false);
}

// The rectangle is in points. A rotated one gives the upright size of the image, not the turned
// size it takes up in the texture.
bool SGSprite::initWithTexture(SGTexture2D* texture, const SGRect& rect, bool rotated)
{
    if (!SGNode::init())
    {
        return false;
    }
    // Must come before setTexture, which ignores its argument while a batch node is set.
    m_batchNode = nullptr;
    m_isRecursiveDirty = false;
    setDirty(false);
    m_isOpacityModifyRGB = true;
    m_blendFunc = sgBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    m_isFlipX = false;
    m_isFlipY = false;
    setAnchorPoint(SGPoint(0.5f, 0.5f));
    m_offsetPosition = kSGPointZero;
    m_hasChildren = false;

    m_quad = sgQuad();
    // A start colour is needed because updateColor may not run during initialisation: with a
    // premultiplied texture the opacity setting is already true, so setOpacityModifyRGB changes
    // nothing. Without this the zeroed quad would stay transparent.
    m_quad.bl.colors = kOpaqueWhite;
    m_quad.br.colors = kOpaqueWhite;
    m_quad.tl.colors = kOpaqueWhite;
    m_quad.tr.colors = kOpaqueWhite;

    setShaderProgram(
        SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTextureColor));
    // On a new sprite the rectangle is still empty, so setTexture first fits it to the whole
    // texture. The setTextureRect call after it then puts the requested rectangle in place, even
    // an empty one.
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    setBatchNode(nullptr);
    return true;
}

bool SGSprite::initWithSpriteFrame(SGSpriteFrame* frame)
{
    if (frame == nullptr)
    {
        SGLogError("SGSprite: initWithSpriteFrame refused a null frame");
        return false;
    }
    // Sets up the sprite with the frame's texture and rectangle only; setDisplayFrame then adds
    // the trim offset, the rotation and the untrimmed size.
    const bool isInitialised = initWithTexture(frame->getTexture(), frame->getRect());
    setDisplayFrame(frame);
    return isInitialised;
}

bool SGSprite::initWithSpriteFrameName(const char* name)
{
    SGSpriteFrame* frame = spriteFrameNamed(name);
    return frame != nullptr && initWithSpriteFrame(frame);
}

bool SGSprite::initWithFile(const char* fileName)
{
    SGTexture2D* texture = imageFileTexture(fileName, "SGSprite");
    return texture != nullptr && initWithTexture(texture);
}

bool SGSprite::initWithFile(const char* fileName, const SGRect& rect)
{
    SGTexture2D* texture = imageFileTexture(fileName, "SGSprite");
    return texture != nullptr && initWithTexture(texture, rect);
}

// ----- Texture and blending

void SGSprite::setTexture(SGTexture2D* texture)
{
    // A batched sprite draws with its batch node's texture.
    if (m_batchNode != nullptr)
    {
        return;
    }
    // Null stands for the white texture, so a sprite can still show its colour. Only if that
    // texture cannot be made does the sprite end up with none.
    if (texture == nullptr)
    {
        texture = whiteFallbackTexture();
    }
    if (texture != m_texture.get())
    {
        // The new texture is stored first because setTextureRect below divides by its size.
        m_texture.reset(texture);
        // Only an empty rectangle is fitted to the new texture. Otherwise the rectangle and
        // texture coordinates stay as they are, so a caller changing to a texture of another size
        // also has to set the rectangle, as setDisplayFrame does.
        if (texture != nullptr && m_rect.equals(SGRect()))
        {
            SGRect rect;
            rect.size = texture->getContentSize();
            setTextureRect(rect);
        }
        updateBlendFunc();
    }
}

SGTexture2D* SGSprite::getTexture()
{
    return m_texture.get();
}

// Lasts until setTexture takes a different texture, which chooses the blend function anew; set a
// custom one after the texture.
void SGSprite::setBlendFunc(sgBlendFunc blendFunc)
{
    m_blendFunc = blendFunc;
}

sgBlendFunc SGSprite::getBlendFunc()
{
    return m_blendFunc;
}

// Premultiplied textures already carry alpha in their colours, so the source factor is GL_ONE and
// the vertex colour must be multiplied by opacity too. Other textures leave that multiplication to
// GL_SRC_ALPHA, and doing it in updateColor as well would apply opacity twice.
void SGSprite::updateBlendFunc()
{
    if (m_texture && m_texture->hasPremultipliedAlpha())
    {
        m_blendFunc = sgBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
        setOpacityModifyRGB(true);
    }
    else
    {
        m_blendFunc = sgBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
        setOpacityModifyRGB(false);
    }
}

// ----- Rectangle and coordinates

void SGSprite::setTextureRect(const SGRect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void SGSprite::setTextureRect(const SGRect& rect, bool rotated, const SGSize& untrimmedSize)
{
    // The rotation and rectangle are stored before use: setTextureCoords reads the rotation, and
    // the offset below reads the rectangle and content size.
    m_isRectRotated = rotated;
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);

    // The stored offset is kept unflipped and mirrored in a copy, so flipping twice restores the
    // original position.
    SGPoint relativeOffset = m_unflippedOffsetPositionFromCenter;
    if (m_isFlipX)
    {
        relativeOffset.x = -relativeOffset.x;
    }
    if (m_isFlipY)
    {
        relativeOffset.y = -relativeOffset.y;
    }
    const SGSize& contentSize = getContentSize();
    // Turns an offset between centres into the lower left corner of the trimmed image. For an
    // untrimmed size of 100 × 80, a rectangle of 60 × 40 and an offset of (5, -10), this gives x =
    // 5 + 20 = 25 and y = -10 + 20 = 10; flipped across x, x becomes -5 + 20 = 15.
    m_offsetPosition.x = relativeOffset.x + (contentSize.width - m_rect.size.width) / 2;
    m_offsetPosition.y = relativeOffset.y + (contentSize.height - m_rect.size.height) / 2;

    if (m_batchNode != nullptr)
    {
        setDirty(true);
    }
    else
    {
        setQuadPositionsInNodeSpace();
    }
}

void SGSprite::setTextureRectWithOffset(const SGRect& rect, const SGSize& untrimmedSize,
                                        const SGPoint& offset)
{
    // Stored first because setTextureRect works out the quad's position from it.
    m_unflippedOffsetPositionFromCenter = offset;
    setTextureRect(rect, false, untrimmedSize);
}

// Corners are relative to the node's origin: offset (25, 10) with a 60 × 40 rectangle spans x 25
// to 85 and y 10 to 50. Rotation plays no part, as the rectangle's size is upright.
void SGSprite::setQuadPositionsInNodeSpace()
{
    const float x1 = m_offsetPosition.x;
    const float y1 = m_offsetPosition.y;
    const float x2 = x1 + m_rect.size.width;
    const float y2 = y1 + m_rect.size.height;
    m_quad.bl.vertices = sgVertex3F{x1, y1, 0.0f};
    m_quad.br.vertices = sgVertex3F{x2, y1, 0.0f};
    m_quad.tl.vertices = sgVertex3F{x1, y2, 0.0f};
    m_quad.tr.vertices = sgVertex3F{x2, y2, 0.0f};
}

void SGSprite::setVertexRect(const SGRect& rect)
{
    m_rect = rect;
}

void SGSprite::setTextureCoords(const SGRect& rect)
{
    const SGRect pixels = rectInPixels(rect);
    // A batched sprite measures against the atlas texture, because setTexture leaves its own
    // unchanged while it is in a batch.
    SGTexture2D* texture = m_batchNode != nullptr && m_textureAtlas != nullptr
                               ? m_textureAtlas->getTexture()
                               : m_texture.get();
    if (texture == nullptr)
    {
        return;
    }
    const auto width = static_cast<float>(texture->getPixelsWide());
    const auto height = static_cast<float>(texture->getPixelsHigh());
    // A texture without size would mean dividing by zero; the previous coordinates are kept.
    if (width <= 0.0f || height <= 0.0f)
    {
        return;
    }
    // A rectangle stored turned by 90 degrees has its height along the texture's x, and
    // flipping it across x runs along the texture's y.
    const bool rotated = m_isRectRotated;
    // In a 128 × 128 texture at scale 1, a rotated rectangle at (10, 20) of size 30 × 50 covers 50
    // pixels across and 30 down: left 10/128, right 60/128, top 20/128, bottom 50/128.
    float left = pixels.origin.x / width;
    float top = pixels.origin.y / height;
    float right = (pixels.origin.x + (rotated ? pixels.size.height : pixels.size.width)) / width;
    float bottom = (pixels.origin.y + (rotated ? pixels.size.width : pixels.size.height)) / height;
    if (rotated ? m_isFlipY : m_isFlipX)
    {
        std::swap(left, right);
    }
    if (rotated ? m_isFlipX : m_isFlipY)
    {
        std::swap(top, bottom);
    }
    if (rotated)
    {
        // The sprite's bottom edge, bl to br, follows the texture's left edge from top to bottom,
        // which turns the stored image upright.
        m_quad.bl.texCoords = sgTex2F{left, top};
        m_quad.br.texCoords = sgTex2F{left, bottom};
        m_quad.tl.texCoords = sgTex2F{right, top};
        m_quad.tr.texCoords = sgTex2F{right, bottom};
    }
    else
    {
        m_quad.bl.texCoords = sgTex2F{left, bottom};
        m_quad.br.texCoords = sgTex2F{right, bottom};
        m_quad.tl.texCoords = sgTex2F{left, top};
        m_quad.tr.texCoords = sgTex2F{right, top};
    }
}

void SGSprite::setFlipX(bool flipX)
{
    if (m_isFlipX != flipX)
    {
        m_isFlipX = flipX;
        // Runs the whole rectangle update, since a flip changes both the texture coordinates and
        // the offset of a trimmed image.
        setTextureRect(m_rect, m_isRectRotated, getContentSize());
    }
}

bool SGSprite::isFlipX() const
{
    return m_isFlipX;
}

void SGSprite::setFlipY(bool flipY)
{
    if (m_isFlipY != flipY)
    {
        m_isFlipY = flipY;
        setTextureRect(m_rect, m_isRectRotated, getContentSize());
    }
}

bool SGSprite::isFlipY() const
{
    return m_isFlipY;
}

// ----- Frames

void SGSprite::setDisplayFrame(SGSpriteFrame* frame)
{
    if (frame == nullptr)
    {
        SGLogError("SGSprite: setDisplayFrame refused a null frame");
        return;
    }
    // Set before the texture and rectangle, because both setTexture and setTextureRect may place
    // the quad from it.
    m_unflippedOffsetPositionFromCenter = frame->getOffset();
    SGTexture2D* texture = frame->getTexture();
    if (texture != m_texture.get())
    {
        setTexture(texture);
    }
    m_isRectRotated = frame->isRotated();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

// Textures are compared by GL name, with 0 for none. The rectangle and offset are the unflipped
// ones, so flipping the sprite does not change the answer.
bool SGSprite::isFrameDisplayed(SGSpriteFrame* frame)
{
    if (frame == nullptr)
    {
        return false;
    }
    SGTexture2D* texture = frame->getTexture();
    const uint32_t frameName = texture != nullptr ? texture->getName() : 0;
    const uint32_t ownName = m_texture ? m_texture->getName() : 0;
    return frame->getRect().equals(m_rect) && frameName == ownName &&
           frame->getOffset().equals(m_unflippedOffsetPositionFromCenter);
}

// Builds a new frame from the current state, converting rectangle, offset and size from points to
// pixels. The offset is the unflipped one, so flips are not carried into the frame.
SGSpriteFrame* SGSprite::displayFrame()
{
    const float scale = RenderServices::current()->getContentScaleFactor();
    const SGSize& size = getContentSize();
    return SGSpriteFrame::createWithTexture(m_texture.get(), rectInPixels(m_rect), m_isRectRotated,
                                            m_unflippedOffsetPositionFromCenter * scale,
                                            SGSize(size.width * scale, size.height * scale));
}

void SGSprite::setDisplayFrameWithAnimationName(const char* animationName, int frameIndex)
{
    SGAnimation* animation =
        animationName != nullptr
            ? SGAnimationCache::sharedAnimationCache()->animationByName(animationName)
            : nullptr;
    if (animation == nullptr)
    {
        SGLogError("SGSprite: no animation named \"%s\"",
                    animationName != nullptr ? animationName : "(null)");
        return;
    }
    SGArray* frames = animation->getFrames();
    const unsigned int count = frames != nullptr ? frames->count() : 0;
    // A missing frame array counts as empty. The sign is tested before the cast, which would turn
    // a negative index into a large unsigned number. On failure the sprite keeps the frame it
    // shows.
    if (frameIndex < 0 || static_cast<unsigned int>(frameIndex) >= count)
    {
        SGLogError("SGSprite: animation \"%s\" has no frame %d (it has %u)", animationName,
                    frameIndex, count);
        return;
    }
    auto* frame = static_cast<SGAnimationFrame*>(frames->objectAtIndex(frameIndex));
    setDisplayFrame(frame->getSpriteFrame());
}

// ----- Colour

void SGSprite::updateColor()
{
    sgColor4B color{getDisplayedColor().r, getDisplayedColor().g, getDisplayedColor().b,
                    getDisplayedOpacity()};
    // Scales the colour by opacity, dropping fractions: red 200 at opacity 128 gives 100.39,
    // stored as 100. At opacity 255 the colour is unchanged.
    if (m_isOpacityModifyRGB)
    {
        const float alpha = color.a / 255.0f;
        color.r = static_cast<uint8_t>(alpha * color.r);
        color.g = static_cast<uint8_t>(alpha * color.g);
        color.b = static_cast<uint8_t>(alpha * color.b);
    }
    m_quad.bl.colors = color;
    m_quad.br.colors = color;
    m_quad.tl.colors = color;
    m_quad.tr.colors = color;

    if (m_batchNode == nullptr)
    {
        return;
    }
    // With a place in the atlas the whole quad is copied there at once; without one, the dirty
    // flag leaves the colour for a later update.
    if (m_atlasIndex != kSGSpriteIndexNotInitialized && m_textureAtlas != nullptr)
    {
        m_textureAtlas->setQuadAt(m_quad, m_atlasIndex);
    }
    else
    {
        setDirty(true);
    }
}

// The base class goes first here and in the three similar overrides below, because updateColor
// reads the displayed colour and opacity that it maintains.
void SGSprite::setColor(const sgColor3B& color)
{
    SGNode::setColor(color);
    updateColor();
}

void SGSprite::setOpacity(uint8_t opacity)
{
    SGNode::setOpacity(opacity);
    updateColor();
}

void SGSprite::setOpacityModifyRGB(bool modify)
{
    if (m_isOpacityModifyRGB != modify)
    {
        m_isOpacityModifyRGB = modify;
        // Starts again from the displayed colour rather than the quad's, so repeated switching
        // does not multiply by opacity twice.
        updateColor();
    }
}

bool SGSprite::isOpacityModifyRGB() const
{
    return m_isOpacityModifyRGB;
}

void SGSprite::updateDisplayedColor(const sgColor3B& parentColor)
{
    SGNode::updateDisplayedColor(parentColor);
    updateColor();
}

void SGSprite::updateDisplayedOpacity(uint8_t parentOpacity)
{
    SGNode::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

// ----- Drawing

void SGSprite::draw()
{
    drawQuad(m_quad);
}

// Takes the quad as an argument, so a caller can draw one other than the sprite's own with the
// same program, texture and blending. Does nothing in a batch or without a shader program.
void SGSprite::drawQuad(const sgQuad& quad)
{
    SGGLProgram* program = getShaderProgram();
    if (m_batchNode != nullptr || program == nullptr)
    {
        return;
    }
    const uint32_t texture = m_texture ? m_texture->getName() : 0;
    glStateEnableCapabilities(getGLStateFlags());
    // A quad the batcher accepts needs no GL calls here; a refused one is drawn at once below.
    if (SpriteQuadBatcher::shared().add(quad, program, texture, m_blendFunc))
    {
        return;
    }
    // The program must be current before its uniforms are set, since GL applies uniform values to
    // the current program.
    program->makeCurrent();
    program->applyBuiltinUniforms();
    glStateBlendFunc(m_blendFunc.src, m_blendFunc.dst);
    glStateBindTexture2D(texture);
    glStateEnableVertexAttribs(kSGVertexAttribFlag_PosColorTex);

    // Attributes start at tl, the first vertex; the strip then forms the triangles tl, bl, tr and
    // bl, tr, br.
    pointAttributesAtQuadVertices(&quad.tl);
    // The quad's vertex order tl, bl, tr, br is a triangle strip as it stands.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    RenderServices::current()->addDrawCall();
}

// ----- Fields

bool SGSprite::isDirty()
{
    return isQuadStale();
}

// Clearing the flag also calls clearMoved; setting it does not.
void SGSprite::setDirty(bool dirty)
{
    m_isDirty = dirty;
    if (!dirty)
    {
        clearMoved();
    }
}

const SGRect& SGSprite::getTextureRect() const
{
    return m_rect;
}

bool SGSprite::isTextureRectRotated() const
{
    return m_isRectRotated;
}

const SGPoint& SGSprite::getOffsetPosition() const
{
    return m_offsetPosition;
}

unsigned int SGSprite::getAtlasIndex() const
{
    return m_atlasIndex;
}

// Only stores the index and moves no quad. updateColor writes to this slot, so it has to match the
// sprite's place in the atlas unless it is kSGSpriteIndexNotInitialized.
void SGSprite::setAtlasIndex(unsigned int atlasIndex)
{
    m_atlasIndex = atlasIndex;
}

SGTextureAtlas* SGSprite::getTextureAtlas() const
{
    return m_textureAtlas;
}

void SGSprite::setTextureAtlas(SGTextureAtlas* atlas)
{
    m_textureAtlas = atlas;
}

const sgQuad& SGSprite::getQuad() const
{
    return m_quad;
}



bool SGSprite::isReorderChildDirty() const
{
    return m_isReorderChildDirty;
}

} // namespace engine2d
