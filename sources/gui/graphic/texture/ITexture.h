#pragma once

#include "gui/IObject.h"

#include <string>

namespace engine2d
{
class SGTexture2D;
}

namespace gui
{

class IShader;

// A texture the UI images draw from. File textures load their GL texture lazily and can be
// unloaded again; see CTexture, CTextureFont (glyph atlas) and CAnimTexture (frames).
class ITexture : public IObject
{
public:
    virtual const std::string& getTextureName() const = 0;
    virtual void setTextureName(const std::string& name) = 0;
    virtual int getLayer() const = 0;
    virtual void setLayer(int layer) = 0;
    // 0 while no GL texture exists.
    virtual unsigned int getGLName() const = 0;
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
    // Learns the image's size; the GL texture is made at the first draw.
    virtual void load(const std::string& path) = 0;
    virtual void setLoadParams(const std::string& path, int width, int height) = 0;
    virtual void loadSGTexture2D(const std::string& name, engine2d::SGTexture2D* texture) = 0;
    virtual void bind(IShader* shader) = 0;
    virtual void unbind(IShader* shader) = 0;
    // A new texture owned by the caller.
    virtual ITexture* newClone() const = 0;
    virtual void updateSubImage(int x, int y, int width, int height,
                                const unsigned char* pixels) = 0;
    virtual IShader* getShader() const = 0;
    virtual void setShader(IShader* shader) = 0;
    virtual bool isValid() const = 0;
    // Unloads the GL texture, unless the texture is fixed or cannot reload itself.
    virtual void clear() = 0;
    // Loads the GL texture (from path, or the load path when null) unless fixed.
    virtual void ensureLoaded(const char* path) = 0;
    virtual bool isFont() const = 0;
    virtual void setFixed(bool fixed) = 0;
    virtual bool getFixed() const = 0;
};

} // namespace gui
