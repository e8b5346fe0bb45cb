#pragma once

#include "core/base/Retained.h"
#include "gui/graphic/texture/ITexture.h"
#include "gui/image/IImage.h"

namespace gui
{

// A nine-slice image: a texture rectangle cut by insets into corners that keep their size,
// edges that stretch along one axis and a centre that stretches along both. Insets shrink
// evenly when the block is smaller than they are. Holds its texture.
class Scale9Image : public IImage
{
public:
    // Order of the nine pieces.
    enum Piece
    {
        kTopLeft,
        kBottomLeft,
        kTopRight,
        kBottomRight,
        kLeft,
        kRight,
        kTop,
        kBottom,
        kCentre,
        kPieceCount
    };

    Scale9Image(ITexture* texture, const Pixmap& pixmap, const Square& insets);

    // Autoreleased.
    static Scale9Image* create(ITexture* texture, const Pixmap& pixmap, const Square& insets);

    // Nine quads; the texture rectangles are rebuilt from the texture's current size.
    void drawTo(IRenderBatch* batch, const float* matrix) override;
    // Exchanges the texture as Image does, keeping pixmap and insets.
    void setTexture(ITexture* texture) override;
    ITexture* getTexture() const override;

    const Atlasmap& getAtlasmap(Piece piece) const
    {
        return m_atlas[piece];
    }
    const Square& getInsets() const
    {
        return m_insets;
    }

    void _makeAtlas(const Pixmap& pixmap, const Square& insets);

private:
    Atlasmap m_atlas[kPieceCount];
    Square m_insets;
    Pixmap m_pixmap;
    engine2d::Retained<ITexture> m_texture;
};

} // namespace gui
