#pragma once

#include "core/base/Retained.h"
#include "core/base/sg_color.h"
#include "core/node/SGNode.h"
#include "core/renderer/SGGLProgram.h"
#include "core/sprite_nodes/SGTextureProtocol.h"

namespace engine2d
{

class SGTextureAtlas;

// A node drawing a run of equally sized cells cut from one texture in one draw call, tinted
// by one colour uniform. Owns its texture atlas; subclasses fill the quads in
// updateAtlasValues. Main thread.
class SGAtlasNode : public SGNode, public SGTextureProtocol
{
public:
    SGAtlasNode();
    ~SGAtlasNode() override;

    // Autoreleased; null when the image cannot be loaded or the cells do not fit it.
    static SGAtlasNode* create(const char* tileFile, unsigned int tileWidth,
                               unsigned int tileHeight, unsigned int itemsToRender);

    bool initWithTileFile(const char* tileFile, unsigned int tileWidth, unsigned int tileHeight,
                          unsigned int itemsToRender);
    // False, after logging, without a texture, for a zero cell size, for a texture smaller
    // than one cell (no cell could be addressed) or when the atlas cannot be made.
    bool initWithTexture(SGTexture2D* texture, unsigned int tileWidth, unsigned int tileHeight,
                         unsigned int itemsToRender);

    void draw() override;
    void setColor(const sgColor3B& color) override;
    const sgColor3B& getColor() const override;
    void setOpacity(uint8_t opacity) override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override;

    virtual SGTextureAtlas* getTextureAtlas() const;
    virtual void setTextureAtlas(SGTextureAtlas* atlas);
    sgBlendFunc getBlendFunc() override;
    void setBlendFunc(sgBlendFunc blendFunc) override;
    virtual unsigned int getQuadsToDraw() const;
    virtual void setQuadsToDraw(unsigned int quadsToDraw);
    // Fills the atlas's quads; the base has none to fill.
    virtual void updateAtlasValues();
    SGTexture2D* getTexture() override;
    void setTexture(SGTexture2D* texture) override;

    // Cell sizes are pixel sizes; set before initialisation.
    void setIgnoresContentScale(bool ignoresContentScale);
    bool isIgnoresContentScale() const;

protected:
    void updateBlendFromTexture(SGTexture2D* texture);

    unsigned int m_itemsPerRow = 0;
    unsigned int m_itemsPerColumn = 0;
    unsigned int m_itemWidth = 0;
    unsigned int m_itemHeight = 0;
    sgColor3B m_colorUnmodified = kSGColorWhite;
    Retained<SGTextureAtlas> m_textureAtlas;
    bool m_isOpacityModifyRGB = false;
    sgBlendFunc m_blendFunc;
    unsigned int m_quadsToDraw = 0;
    int m_uniformColor = 0;
    bool m_ignoreContentScaleFactor = false;
};

} // namespace engine2d
