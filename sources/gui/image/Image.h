#pragma once

#include "core/base/Retained.h"
#include "gui/graphic/texture/ITexture.h"
#include "gui/image/IImage.h"

namespace gui
{

// A rectangle of a texture drawn as one quad. Holds its texture.
class Image : public IImage
{
public:
    // The atlasmap of pixmap on the texture's size at this moment.
    Image(ITexture* texture, const Pixmap& pixmap);

    // Autoreleased.
    static Image* create(ITexture* texture, const Pixmap& pixmap);

    void drawTo(IRenderBatch* batch, const float* matrix) override;
    int getWidth() const override;
    int getHeight() const override;
    IImage* newClone() const override;
    // Takes the whole new texture; the old one, when loaded, is unloaded (unless fixed).
    void setTexture(ITexture* texture) override;
    ITexture* getTexture() const override;
    void flipX() override;
    void flipY() override;

    const Atlasmap& getAtlasmap() const
    {
        return m_atlas;
    }

private:
    Image() = default;

    Atlasmap m_atlas;
    engine2d::Retained<ITexture> m_texture;
    int m_width = 0;
    int m_height = 0;
};

// Makes held hold texture, unloading the old texture's GL texture when it is loaded (unless
// it is fixed). False, changing nothing, for a null texture or the one already held.
bool exchangeTexture(engine2d::Retained<ITexture>& held, ITexture* texture);

// A texture coordinate: pixels / size, or 0 for a texture of no size, so an empty texture
// never yields NaN coordinates.
float textureCoordinate(int pixels, int size);

} // namespace gui
