/*
 * Renders nodes into a texture by pointing GL at a private framebuffer, and shows the result
 * through a child sprite. initWithPixelSize() builds the texture, the framebuffer and the optional
 * renderbuffer. begin() saves the matrices and the bound framebuffer and switches to its own;
 * end() undoes this, so the two must be called in pairs. The previous framebuffer is kept in one
 * field, m_oldFBO, so pairs on the same node must not nest; clear(), clearDepth(), newSGImage()
 * and auto-draw each open a pair of their own. Drawing may be held back in a batch, hence the
 * flushes around changes of target.
 */
#include "core/misc_nodes/SGRenderTexture.h"

#include "core/base/SGArray.h"
#include "core/config/SGConfiguration.h"
#include "core/director/SGDirector.h"
#include "core/image/SGImage.h"
#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "core/math/Mat4.h"
#include "core/math/matrix_stacks.h"
#include "core/math/scalar_math.h"
#include "core/node/SGGridBase.h"
#include "core/renderer/RenderServices.h"
#include "core/renderer/pending_draws.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/textures/SGTexture2D.h"

#include <GLES2/gl2.h>

#include <string>
#include <vector>

namespace engine2d
{

namespace
{

constexpr const char* kTiledRendererExtension = "GL_QCOM";

// The answer decides only whether init makes m_textureCopy, and through it whether begin() runs
// its extra clear.
bool hasTiledRendererExtension()
{
    return SGConfiguration::sharedConfiguration()->checkForGLExtension(kTiledRendererExtension);
}

// A texture of the given size from zeroed pixels, its content size (w, h) in pixels.
SGTexture2D* newBlankTexture(SGTexture2DPixelFormat format, unsigned int textureWidth,
                             unsigned int textureHeight, int w, int h)
{
    // Four bytes per pixel whatever the format, so 512 x 512 takes 1,048,576 bytes. The size_t
    // cast comes first so that the product is not computed in unsigned int where size_t is wider.
    const std::vector<unsigned char> pixels(size_t(textureWidth) * textureHeight * 4, 0);
    auto* texture = new SGTexture2D();
    if (!texture->initWithPixelData(pixels.data(), format, textureWidth, textureHeight,
                                    SGSize(static_cast<float>(w), static_cast<float>(h))))
    {
        texture->release();
        return nullptr;
    }
    return texture;
}

} // namespace

// The last argument, 0, means no depth or stencil renderbuffer is made, so depth and stencil
// clears have no attachment to act on.
SGRenderTexture* SGRenderTexture::create(int width, int height)
{
    return create(width, height, kSGTexture2DPixelFormat_RGBA8888, 0);
}

SGRenderTexture* SGRenderTexture::create(int width, int height, SGTexture2DPixelFormat format)
{
    return create(width, height, format, 0);
}

SGRenderTexture* SGRenderTexture::create(int width, int height, SGTexture2DPixelFormat format,
                                         unsigned int depthStencilFormat)
{
    return createInitialised<SGRenderTexture>(
        [=](SGRenderTexture* node)
        { return node->initWithPixelSize(width, height, format, depthStencilFormat); });
}

SGRenderTexture::SGRenderTexture() = default;

// Needs the GL context current. Zero marks an object that was never generated, as when init
// returned early; a node whose framebuffer turned out incomplete still has its names here and
// frees them.
SGRenderTexture::~SGRenderTexture()
{
    if (m_fbo != 0)
    {
        glDeleteFramebuffers(1, &m_fbo);
    }
    if (m_depthRenderBuffer != 0)
    {
        glDeleteRenderbuffers(1, &m_depthRenderBuffer);
    }
}

// Sizes come in points and are multiplied by the content scale: 240 x 160 at scale 2 gives a 480 x
// 320 pixel texture. All checks that can fail cheaply run before GL objects are made, and the
// caller's framebuffer and renderbuffer bindings are back in place on every return.
bool SGRenderTexture::initWithPixelSize(int width, int height, SGTexture2DPixelFormat format,
                                        unsigned int depthStencilFormat)
{
    if (!SGNode::init() || width <= 0 || height <= 0)
    {
        return false;
    }
    RenderServices* services = RenderServices::current();
    const float scale = services->getContentScaleFactor();
    // Checked before any pixels are allocated: a size past the GL limit would otherwise ask
    // for gigabytes of zeroed memory first.
    const int maxSize = services->getMaxTextureSize();
    const float scaledWidth = static_cast<float>(width) * scale;
    const float scaledHeight = static_cast<float>(height) * scale;
    const float limit = static_cast<float>(maxSize);
    // Compared as floats, before the casts to int, so a huge product cannot overflow. With a limit
    // of 4096, 3000 points at scale 2 give 6000 and are refused. The negated form also refuses a
    // NaN, for which every comparison is false.
    if (!(scaledWidth <= limit && scaledHeight <= limit))
    {
        SGLogError("SGRenderTexture: %d x %d points (scale %.2f) pass the maximum texture "
                    "size %d",
                    width, height, static_cast<double>(scale), maxSize);
        return false;
    }
    // The casts drop the fraction: 101 points at scale 1.5 give 151.5, hence 151 pixels.
    const int w = static_cast<int>(scaledWidth);
    const int h = static_cast<int>(scaledHeight);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_oldFBO);

    unsigned int textureWidth = static_cast<unsigned int>(w);
    unsigned int textureHeight = static_cast<unsigned int>(h);
    // Without support for other sizes the storage grows to powers of two, 480 x 320 becoming 512 x
    // 512, while the content size stays 480 x 320. The renderbuffer below takes the storage size
    // too, so that it matches the colour attachment.
    if (!services->supportsNPOT())
    {
        textureWidth = nextPowerOfTwo(textureWidth);
        textureHeight = nextPowerOfTwo(textureHeight);
    }
    m_pixelFormat = format;
    m_texture = newBlankTexture(format, textureWidth, textureHeight, w, h);
    if (m_texture == nullptr)
    {
        return false;
    }
    GLint oldRenderBuffer = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &oldRenderBuffer);
    if (hasTiledRendererExtension())
    {
        // Only a scratch target for the clear in begin(); nothing reads its pixels. Failing to
        // make it does not fail init, since begin() tests the pointer. adopt() takes over the
        // reference that new gave.
        m_textureCopy = Retained<SGTexture2D>::adopt(
            newBlankTexture(format, textureWidth, textureHeight, w, h));
    }

    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           m_texture->getName(), 0);
    if (depthStencilFormat != 0)
    {
        glGenRenderbuffers(1, &m_depthRenderBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depthRenderBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, depthStencilFormat,
                              static_cast<GLsizei>(textureWidth),
                              static_cast<GLsizei>(textureHeight));
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  m_depthRenderBuffer);
        // Only this packed format is attached a second time as stencil; with any other value the
        // framebuffer has depth alone.
        if (depthStencilFormat == kSGDepth24Stencil8)
        {
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      m_depthRenderBuffer);
        }
    }
    // A framebuffer the driver cannot render into would swallow every draw silently.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Both bindings are restored before the status is looked at, so the failure path cannot leave
    // the caller drawing into this framebuffer.
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(oldRenderBuffer));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_oldFBO));
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        // The framebuffer and renderbuffer names stay set for the destructor to delete.
        m_texture->release();
        m_texture = nullptr;
        return false;
    }

    m_texture->setAliasTexParameters();
    setSprite(SGSprite::createWithTexture(m_texture));
    // Gives up the reference from new. From here m_texture is a plain pointer with no reference of
    // its own, valid only while another holder, such as the sprite, keeps the texture.
    m_texture->release();
    // GL puts row 0 of a framebuffer at the bottom, so the rendered picture would show upside down
    // without the flip.
    m_sprite->setScaleY(-1.0f);
    // Colours blended into the texture are already multiplied by their alpha: red at alpha 0.5
    // over a transparent clear is stored as 0.5. GL_ONE takes it as it is; multiplying by alpha
    // again would darken it.
    m_sprite->setBlendFunc(sgBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
    m_autoDraw = false;
    // As a child the sprite is part of the node's tree, which is why draw() has to skip it by
    // pointer.
    addChild(m_sprite.get());
    return true;
}

// ----- Rendering into the texture

void SGRenderTexture::begin()
{
    // Anything still held back belongs to the previous target and must reach it before the
    // framebuffer changes.
    flushPendingDraws();
    // Both stacks are pushed because the projection reset below may replace their tops; end() pops
    // the same two.
    matrixStackSetMode(kMatrixModeProjection);
    matrixStackPush();
    matrixStackSetMode(kMatrixModeModelView);
    matrixStackPush();

    SGDirector* director = SGDirector::sharedDirector();
    director->setProjection(director->getProjection());

    const SGSize texture = m_texture->getContentSizeInPixels();
    const SGSize window = director->getWinSizeInPixels();
    // The matrix scales by window over texture, so a pixel of content keeps its size in the
    // smaller viewport. For a 960-pixel window and a 480-pixel texture the ratio is 2 and the
    // bounds are -0.5 to 0.5, a scale of 2: content 480 pixels wide, half the window, then fills
    // the texture.
    const float widthRatio = window.width / texture.width;
    const float heightRatio = window.height / texture.height;
    glViewport(0, 0, static_cast<GLsizei>(texture.width), static_cast<GLsizei>(texture.height));
    Mat4 orthographic;
    mat4OrthographicProjection(&orthographic, -1.0f / widthRatio, 1.0f / widthRatio,
                               -1.0f / heightRatio, 1.0f / heightRatio, -1, 1);
    matrixStackMultiply(&orthographic);

    // Read on each begin() rather than once, so rendering can start while another render texture's
    // framebuffer is bound and end() returns to that one.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_oldFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    // The copy is attached, cleared and swapped out again, so the clear never touches the pixels
    // in m_texture. The depth buffer is shared by both attachments and does get cleared.
    if (m_textureCopy)
    {
        // Tiled renderers keep the old contents only after the attachment was cleared once.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               m_textureCopy->getName(), 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               m_texture->getName(), 0);
    }
}

void SGRenderTexture::end()
{
    // Must come before the rebind, or the last sprites drawn would land in the previous
    // framebuffer instead of the texture.
    flushPendingDraws();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_oldFBO));
    // begin() set the viewport to the texture's size; the director puts its own back.
    SGDirector::sharedDirector()->setViewport();
    matrixStackSetMode(kMatrixModeProjection);
    matrixStackPop();
    matrixStackSetMode(kMatrixModeModelView);
    matrixStackPop();
}

// Acts on whatever framebuffer is bound. GL's clear values are global state, so those selected by
// flags are saved, changed and restored; arguments whose flag is missing are ignored.
void SGRenderTexture::clearWith(unsigned int flags, const sgColor4F& color, float depth,
                                int stencil)
{
    GLfloat oldColor[4] = {};
    GLfloat oldDepth = 0;
    GLint oldStencil = 0;
    if ((flags & GL_COLOR_BUFFER_BIT) != 0)
    {
        glGetFloatv(GL_COLOR_CLEAR_VALUE, oldColor);
        glClearColor(color.r, color.g, color.b, color.a);
    }
    if ((flags & GL_DEPTH_BUFFER_BIT) != 0)
    {
        glGetFloatv(GL_DEPTH_CLEAR_VALUE, &oldDepth);
        glClearDepthf(depth);
    }
    if ((flags & GL_STENCIL_BUFFER_BIT) != 0)
    {
        glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &oldStencil);
        glClearStencil(stencil);
    }
    // Draws issued before the clear must be executed before it, otherwise they would appear on top
    // of the cleared surface.
    flushPendingDraws();
    glClear(flags);
    if ((flags & GL_COLOR_BUFFER_BIT) != 0)
    {
        glClearColor(oldColor[0], oldColor[1], oldColor[2], oldColor[3]);
    }
    if ((flags & GL_DEPTH_BUFFER_BIT) != 0)
    {
        glClearDepthf(oldDepth);
    }
    if ((flags & GL_STENCIL_BUFFER_BIT) != 0)
    {
        glClearStencil(oldStencil);
    }
}

void SGRenderTexture::beginWithClear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a, 0, 0, GL_COLOR_BUFFER_BIT);
}

void SGRenderTexture::beginWithClear(float r, float g, float b, float a, float depth)
{
    beginWithClear(r, g, b, a, depth, 0, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SGRenderTexture::beginWithClear(float r, float g, float b, float a, float depth,
                                     int stencil)
{
    beginWithClear(r, g, b, a, depth, stencil,
                   GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// The other overloads end here, differing only in flags. The target stays bound, so the caller
// must finish with end().
void SGRenderTexture::beginWithClear(float r, float g, float b, float a, float depth,
                                     int stencil, unsigned int flags)
{
    begin();
    clearWith(flags, sgColor4F{r, g, b, a}, depth, stencil);
}

// A complete pair by itself: do not call it between begin() and end().
void SGRenderTexture::clear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a);
    end();
}

void SGRenderTexture::clearDepth(float depth)
{
    begin();
    clearWith(GL_DEPTH_BUFFER_BIT, sgColor4F{}, depth, 0);
    end();
}

void SGRenderTexture::clearStencil(int stencil)
{
    clearWith(GL_STENCIL_BUFFER_BIT, sgColor4F{}, 0, stencil);
}

// ----- Scene

void SGRenderTexture::visit()
{
    // Only the sprite is drawn into the scene; the other children go into the texture.
    if (!isVisible())
    {
        return;
    }
    matrixStackPush();
    // The local reference keeps the grid alive until endGridCapture(), even if the node's grid is
    // replaced while drawing.
    const Retained<SGGridBase> grid = beginGridCapture();
    if (grid)
    {
        applyAncestorTransforms();
    }
    applyTransform();
    // The sprite goes first, so in auto-draw mode it shows the texture as it was before this
    // frame's draw(); begin() flushes the sprite before the contents change.
    m_sprite->visit();
    draw();
    endGridCapture(grid.get());
    matrixStackPop();
}

void SGRenderTexture::draw()
{
    if (!m_autoDraw)
    {
        return;
    }
    begin();
    // With no flags set, the children are painted over what earlier frames left in the texture.
    if (m_clearFlags != 0)
    {
        clearWith(m_clearFlags, m_clearColor, m_clearDepth, m_clearStencil);
    }
    sortAllChildren();
    SGArray* children = getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
    {
        auto* child = static_cast<SGNode*>(children->objectAtIndex(i));
        // Drawing the sprite here would sample the texture being rendered into, which GL leaves
        // undefined.
        if (child != m_sprite.get())
        {
            child->visit();
        }
    }
    end();
}

// ----- Reading back

SGImage* SGRenderTexture::newSGImage(bool flipImage)
{
    // Opens its own begin() and end(), so it must not be called inside another pair on this node.
    if (m_texture == nullptr)
    {
        return nullptr;
    }
    const SGSize size = m_texture->getContentSizeInPixels();
    const int w = static_cast<int>(size.width);
    const int h = static_cast<int>(size.height);
    const size_t rowBytes = size_t(w) * 4;
    std::vector<unsigned char> read(rowBytes * h);
    begin();
    // Rows must be packed without padding to fit the buffer: at width 5 a row has 20 bytes, and an
    // alignment of 8 would stretch it to 24.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    flushPendingDraws();
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    end();

    std::vector<unsigned char> flipped;
    if (flipImage)
    {
        flipped.resize(read.size());
        for (int row = 0; row < h; ++row)
        {
            // GL delivers the bottom row first, so rows are copied in reverse: with h = 3, row 0
            // comes from row 2, row 1 from row 1 and row 2 from row 0.
            std::copy_n(read.begin() + static_cast<std::ptrdiff_t>(rowBytes * (h - 1 - row)),
                        rowBytes, flipped.begin() + static_cast<std::ptrdiff_t>(rowBytes * row));
        }
    }
    const std::vector<unsigned char>& pixels = flipImage ? flipped : read;
    auto* image = new SGImage();
    if (!image->initWithImageData(pixels.data(), static_cast<int>(pixels.size()),
                                  SGImage::kFmtRawData, w, h, 8))
    {
        image->release();
        return nullptr;
    }
    return image;
}

// Reads back with the flip, since image files start at the top row. The image is owned here and
// released whether or not writing succeeds.
bool SGRenderTexture::saveToFile(const char* path)
{
    SGImage* image = newSGImage(true);
    if (image == nullptr)
    {
        return false;
    }
    const bool saved = image->saveToFile(path, false);
    image->release();
    return saved;
}

bool SGRenderTexture::saveToFile(const char* name, int /*format*/)
{
    SGImage* image = newSGImage(true);
    if (image == nullptr)
    {
        return false;
    }
    const bool saved = image->saveToFile(name, true);
    image->release();
    return saved;
}

// ----- Fields

SGSprite* SGRenderTexture::getSprite() const
{
    return m_sprite.get();
}

// Swaps the retained pointer only; the child list and m_texture stay as they are.
void SGRenderTexture::setSprite(SGSprite* sprite)
{
    m_sprite.reset(sprite);
}

unsigned int SGRenderTexture::getClearFlags() const
{
    return m_clearFlags;
}

// A combination of GL clear bits, read only by draw() in auto-draw mode, as are the clear values
// below.
void SGRenderTexture::setClearFlags(unsigned int flags)
{
    m_clearFlags = flags;
}

const sgColor4F& SGRenderTexture::getClearColor() const
{
    return m_clearColor;
}

void SGRenderTexture::setClearColor(const sgColor4F& color)
{
    m_clearColor = color;
}

float SGRenderTexture::getClearDepth() const
{
    return m_clearDepth;
}

void SGRenderTexture::setClearDepth(float depth)
{
    m_clearDepth = depth;
}

int SGRenderTexture::getClearStencil() const
{
    return m_clearStencil;
}

// The cast truncates towards zero: 2.9 becomes 2.
void SGRenderTexture::setClearStencil(float stencil)
{
    m_clearStencil = static_cast<int>(stencil);
}

bool SGRenderTexture::isAutoDraw() const
{
    return m_autoDraw;
}

void SGRenderTexture::setAutoDraw(bool autoDraw)
{
    m_autoDraw = autoDraw;
}

} // namespace engine2d
