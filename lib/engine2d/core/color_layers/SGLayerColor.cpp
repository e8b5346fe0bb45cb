/*
 * Draws a filled rectangle from two arrays, the corner positions and the corner colours. Size
 * changes reach the positions through setContentSize, and colour or opacity changes reach the
 * colours through updateColor; draw passes both on as they stand, with the current blend function.
 * The creation paths end in the initWithColor that takes a width and height, with the director's
 * window size filled in when the caller gives none.
 */
#include "core/color_layers/SGLayerColor.h"

#include "core/director/SGDirector.h"
#include "core/layers/create_initialised.h"
#include "core/color_layers/position_color_draw.h"

#include <GLES2/gl2.h>

namespace engine2d
{

namespace
{
SGSize directorWinSize()
{
    // Without a director the callers get a default SGSize and need no test of their own.
    SGDirector* director = SGDirector::currentDirector();
    return director != nullptr ? director->getWinSize() : SGSize();
}
} // namespace

SGLayerColor::SGLayerColor()
{
    m_blendFunc.src = GL_ONE;
    m_blendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
}

SGLayerColor* SGLayerColor::create()
{
    return createInitialised<SGLayerColor>([](SGLayerColor* layer) { return layer->init(); });
}

SGLayerColor* SGLayerColor::create(const sgColor4B& color)
{
    return createInitialised<SGLayerColor>([&color](SGLayerColor* layer)
                                           { return layer->initWithColor(color); });
}

SGLayerColor* SGLayerColor::create(const sgColor4B& color, float width, float height)
{
    return createInitialised<SGLayerColor>([&](SGLayerColor* layer)
                                           { return layer->initWithColor(color, width, height); });
}

bool SGLayerColor::init()
{
    const SGSize size = directorWinSize();
    return initWithColor(sgColor4B{0, 0, 0, 0}, size.width, size.height);
}

bool SGLayerColor::initWithColor(const sgColor4B& color, float width, float height)
{
    // Without a director the layer misses only the window-sized set-up of the base: widgets
    // build their colour backgrounds before a director runs.
    SGLayer::init();
    // Replaces the constructor's GL_ONE: updateColor does not multiply the colour by the opacity,
    // so the blending has to apply the alpha.
    m_blendFunc.src = GL_SRC_ALPHA;
    m_blendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    setColor(sgColor3B{color.r, color.g, color.b});
    setOpacity(color.a);
    // setContentSize writes only indexes 2 to 7, so this is what puts corner 0 at the origin.
    for (float& coordinate : m_squareVertices)
    {
        coordinate = 0.0f;
    }
    updateColor();
    setContentSize(SGSize(width, height));
    return true;
}

bool SGLayerColor::initWithColor(const sgColor4B& color)
{
    const SGSize size = directorWinSize();
    return initWithColor(color, size.width, size.height);
}

sgBlendFunc SGLayerColor::getBlendFunc()
{
    return m_blendFunc;
}

void SGLayerColor::setBlendFunc(sgBlendFunc blendFunc)
{
    m_blendFunc = blendFunc;
}

// A size of 200 by 100 gives the corners (0, 0), (200, 0), (0, 100) and (200, 100).
void SGLayerColor::setContentSize(const SGSize& size)
{
    m_squareVertices[2] = size.width;
    m_squareVertices[3] = 0.0f;
    m_squareVertices[4] = 0.0f;
    m_squareVertices[5] = size.height;
    m_squareVertices[6] = size.width;
    m_squareVertices[7] = size.height;
    SGLayer::setContentSize(size);
}

void SGLayerColor::changeWidthAndHeight(float width, float height)
{
    setContentSize(SGSize(width, height));
}

void SGLayerColor::changeWidth(float width)
{
    // Goes through setContentSize so that the corner positions and the stored content size change
    // together.
    setContentSize(SGSize(width, getContentSize().height));
}

void SGLayerColor::changeHeight(float height)
{
    setContentSize(SGSize(getContentSize().width, height));
}

void SGLayerColor::updateColor()
{
    const sgColor3B& color = getDisplayedColor();
    // Bytes become fractions of 255: an opacity of 51 gives 0.2 and 255 gives 1.
    const float opacity = getDisplayedOpacity() / 255.0f;
    for (sgColor4F& corner : m_squareColors)
    {
        corner.r = color.r / 255.0f;
        corner.g = color.g / 255.0f;
        corner.b = color.b / 255.0f;
        corner.a = opacity;
    }
}

void SGLayerColor::setColor(const sgColor3B& color)
{
    // The base setter comes first, because updateColor reads the displayed colour back from the
    // base.
    SGLayer::setColor(color);
    updateColor();
}

void SGLayerColor::setOpacity(uint8_t opacity)
{
    SGLayer::setOpacity(opacity);
    updateColor();
}

// The request is dropped, and isOpacityModifyRGB answers false whatever was passed.
void SGLayerColor::setOpacityModifyRGB(bool modify)
{
}

bool SGLayerColor::isOpacityModifyRGB() const
{
    return false;
}

SGPoint SGLayerColor::getCornerVertex(int corner) const
{
    if (corner < 0 || corner > 3)
    {
        return SGPoint();
    }
    // Each corner is an x, y pair: corner 2 reads indexes 4 and 5, which hold (0, height).
    return SGPoint(m_squareVertices[corner * 2], m_squareVertices[corner * 2 + 1]);
}

const sgColor4F& SGLayerColor::getCornerColor(int corner) const
{
    // A corner outside 0 to 3 gives corner 0's colour, so the returned reference always names a
    // member of this layer.
    return m_squareColors[corner < 0 || corner > 3 ? 0 : corner];
}

void SGLayerColor::draw()
{
    drawPositionColorStrip(m_squareVertices, m_squareColors, 4, m_blendFunc);
}

} // namespace engine2d
