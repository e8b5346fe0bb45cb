#pragma once

#include "core/base/Retained.h"
#include "core/base/sg_color.h"
#include "core/node/SGNode.h"
#include "core/textures/texture_pixel_format.h"

namespace engine2d
{

// The depth-stencil format that attaches one renderbuffer as both depth and stencil.
constexpr unsigned int kSGDepth24Stencil8 = 0x88F0;

class SGImage;
class SGSprite;
class SGTexture2D;

// An off-screen render target: a framebuffer whose colour attachment is a texture, with an
// optional depth or depth-and-stencil renderbuffer. Between begin and end everything drawn
// goes into the texture; a sprite child (flipped vertically) shows it in the scene. In
// auto-draw mode the node renders its other children into the texture every frame. Main
// (GL) thread only.
class SGRenderTexture : public SGNode
{
public:
    // Sizes in points. Null when the framebuffer cannot be made complete.
    static SGRenderTexture* create(int width, int height);
    static SGRenderTexture* create(int width, int height, SGTexture2DPixelFormat format);
    static SGRenderTexture* create(int width, int height, SGTexture2DPixelFormat format,
                                   unsigned int depthStencilFormat);

    SGRenderTexture();
    ~SGRenderTexture() override;

    bool initWithPixelSize(int width, int height, SGTexture2DPixelFormat format,
                           unsigned int depthStencilFormat);

    void begin();
    void end();
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, float depth);
    void beginWithClear(float r, float g, float b, float a, float depth, int stencil);
    void beginWithClear(float r, float g, float b, float a, float depth, int stencil,
                        unsigned int flags);
    void clear(float r, float g, float b, float a);
    void clearDepth(float depth);
    // On whatever framebuffer is bound: it neither begins nor ends.
    void clearStencil(int stencil);

    // The texture's pixels as RGBA rows, top row first when flipped; owned by the caller.
    // Null without texture.
    SGImage* newSGImage(bool flipImage);
    // A PNG with alpha when the path contains ".png", else a JPEG; a relative path lies in the
    // writable folder.
    bool saveToFile(const char* path);
    // The same without alpha; the name's extension decides the format, not the format
    // argument.
    bool saveToFile(const char* name, int format);

    void visit() override;
    void draw() override;

    virtual SGSprite* getSprite() const;
    virtual void setSprite(SGSprite* sprite);

    unsigned int getClearFlags() const;
    void setClearFlags(unsigned int flags);
    const sgColor4F& getClearColor() const;
    void setClearColor(const sgColor4F& color);
    float getClearDepth() const;
    void setClearDepth(float depth);
    int getClearStencil() const;
    // Stores the integer part.
    void setClearStencil(float stencil);
    bool isAutoDraw() const;
    void setAutoDraw(bool autoDraw);

private:
    void clearWith(unsigned int flags, const sgColor4F& color, float depth, int stencil);

    Retained<SGSprite> m_sprite;
    unsigned int m_fbo = 0;
    unsigned int m_depthRenderBuffer = 0;
    int m_oldFBO = 0;
    SGTexture2D* m_texture = nullptr;
    Retained<SGTexture2D> m_textureCopy;
    SGTexture2DPixelFormat m_pixelFormat = kSGTexture2DPixelFormat_RGBA8888;
    unsigned int m_clearFlags = 0;
    sgColor4F m_clearColor;
    float m_clearDepth = 0.0f;
    int m_clearStencil = 0;
    bool m_autoDraw = false;
};

} // namespace engine2d
