#pragma once

#include "core/base/Retained.h"
#include "core/textures/SGTexture2D.h"
#include "gui/graphic/shader/IShader.h"
#include "gui/graphic/texture/ITexture.h"

namespace gui
{

// A texture over an engine texture, loaded lazily from its load path: load learns only the
// image's size, and the render layer's ensureLoaded makes the GL texture at the first draw.
// Holds the engine texture and the shader it is given.
class CTexture : public ITexture
{
public:
    // Every texture object takes the next layer number of a process-wide counter from 100.
    CTexture();
    ~CTexture() override;

    // The counter starts at 100 again; for test fixtures.
    static void resetLayerCounter();

    const std::string& getTextureName() const override;
    void setTextureName(const std::string& name) override;
    int getLayer() const override;
    void setLayer(int layer) override;
    unsigned int getGLName() const override;
    int getWidth() const override;
    int getHeight() const override;
    void load(const std::string& path) override;
    void setLoadParams(const std::string& path, int width, int height) override;
    void loadSGTexture2D(const std::string& name, engine2d::SGTexture2D* texture) override;
    void bind(IShader* shader) override;
    void unbind(IShader* shader) override;
    ITexture* newClone() const override;
    void updateSubImage(int x, int y, int width, int height, const unsigned char* pixels) override;
    IShader* getShader() const override;
    void setShader(IShader* shader) override;
    bool isValid() const override;
    void clear() override;
    void ensureLoaded(const char* path) override;
    bool isFont() const override;
    void setFixed(bool fixed) override;
    bool getFixed() const override;

    const std::string& getLoadPath() const
    {
        return m_loadPath;
    }
    engine2d::SGTexture2D* getSGTexture() const
    {
        return m_texture.get();
    }

protected:
    engine2d::SGTexture2D* _doLoad(const std::string& path);

    std::string m_name;
    std::string m_loadPath;
    engine2d::Retained<engine2d::SGTexture2D> m_texture;
    engine2d::Retained<IShader> m_shader;
    int m_layer;
    int m_width = 1;
    int m_height = 1;
    bool m_fixed = false;
};

} // namespace gui
