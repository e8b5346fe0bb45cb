/*
 * Colours the four corners of a colour layer so that blending between them forms a gradient. The
 * create functions and the shorter init calls end in the three-argument initWithColor, which
 * stores the end colour, both opacities and the direction. The setters for these values and for
 * the interpolation mode store the new value and run updateColor, where the corner colours are
 * computed. The start colour has no field here: it is the node's own colour, read through getColor
 * and getDisplayedColor.
 */
#include "core/color_layers/SGLayerGradient.h"

#include "core/layers/create_initialised.h"

#include <cmath>

namespace engine2d
{

SGLayerGradient* SGLayerGradient::create()
{
    return createInitialised<SGLayerGradient>([](SGLayerGradient* layer) { return layer->init(); });
}

SGLayerGradient* SGLayerGradient::create(const sgColor4B& start, const sgColor4B& end)
{
    return createInitialised<SGLayerGradient>([&](SGLayerGradient* layer)
                                              { return layer->initWithColor(start, end); });
}

SGLayerGradient* SGLayerGradient::create(const sgColor4B& start, const sgColor4B& end,
                                         const SGPoint& vector)
{
    return createInitialised<SGLayerGradient>([&](SGLayerGradient* layer)
                                              { return layer->initWithColor(start, end, vector); });
}

bool SGLayerGradient::init()
{
    return initWithColor(sgColor4B{0, 0, 0, 255}, sgColor4B{0, 0, 0, 255});
}

bool SGLayerGradient::initWithColor(const sgColor4B& start, const sgColor4B& end)
{
    return initWithColor(start, end, SGPoint(0.0f, -1.0f));
}

bool SGLayerGradient::initWithColor(const sgColor4B& start, const sgColor4B& end,
                                    const SGPoint& vector)
{
    // These fields are filled before the base call, so any updateColor it triggers already sees
    // the new gradient.
    m_endColor = sgColor3B{end.r, end.g, end.b};
    m_endOpacity = end.a;
    m_startOpacity = start.a;
    m_alongVector = vector;
    m_isCompressedInterpolation = true;
    // The node's own opacity stays full: the two opacities above carry the gradient's.
    return SGLayerColor::initWithColor(sgColor4B{start.r, start.g, start.b, 255});
}

void SGLayerGradient::updateColor()
{
    SGLayerColor::updateColor();
    const float h =
        std::sqrt(m_alongVector.x * m_alongVector.x + m_alongVector.y * m_alongVector.y);
    // A zero vector has no direction and would divide by zero; the corners then stay as the base
    // update left them.
    if (h == 0.0f)
    {
        return;
    }
    const float c = std::sqrt(2.0f);
    SGPoint u(m_alongVector.x / h, m_alongVector.y / h);
    if (m_isCompressedInterpolation)
    {
        // Rescales u so that |x| + |y| equals c; the corners farthest along the vector then reach
        // a share of exactly 0 or 1. Without it, (0, -1) keeps length 1 and gives shares of about
        // 0.146 and 0.854.
        u = u * (c / (std::fabs(u.x) + std::fabs(u.y)));
    }
    const float opacity = getDisplayedOpacity() / 255.0f;
    const sgColor3B& displayed = getDisplayedColor();
    // Each opacity is scaled by the displayed one: 128 under a displayed 128 gives an alpha of
    // about 0.25.
    const sgColor4F start = {displayed.r / 255.0f, displayed.g / 255.0f, displayed.b / 255.0f,
                             m_startOpacity * opacity / 255.0f};
    const sgColor4F end = {m_endColor.r / 255.0f, m_endColor.g / 255.0f, m_endColor.b / 255.0f,
                           m_endOpacity * opacity / 255.0f};
    // Share of the start colour per corner; the end colour takes the rest. For vector (0, -1) with
    // compression u is (0, -1.414), so corners 0 and 1 get 0 (end) and corners 2 and 3 get 1
    // (start).
    const float t[4] = {
        (c + u.x + u.y) / (2.0f * c),
        (c - u.x + u.y) / (2.0f * c),
        (c + u.x - u.y) / (2.0f * c),
        (c - u.x - u.y) / (2.0f * c),
    };
    for (int corner = 0; corner < 4; ++corner)
    {
        sgColor4F& colour = m_squareColors[corner];
        colour.r = end.r + (start.r - end.r) * t[corner];
        colour.g = end.g + (start.g - end.g) * t[corner];
        colour.b = end.b + (start.b - end.b) * t[corner];
        colour.a = end.a + (start.a - end.a) * t[corner];
    }
}

const sgColor3B& SGLayerGradient::getStartColor() const
{
    return getColor();
}

void SGLayerGradient::setStartColor(const sgColor3B& color)
{
    setColor(color);
}

const sgColor3B& SGLayerGradient::getEndColor() const
{
    return m_endColor;
}

void SGLayerGradient::setEndColor(const sgColor3B& color)
{
    m_endColor = color;
    updateColor();
}

uint8_t SGLayerGradient::getStartOpacity() const
{
    return m_startOpacity;
}

void SGLayerGradient::setStartOpacity(uint8_t opacity)
{
    m_startOpacity = opacity;
    updateColor();
}

uint8_t SGLayerGradient::getEndOpacity() const
{
    return m_endOpacity;
}

void SGLayerGradient::setEndOpacity(uint8_t opacity)
{
    m_endOpacity = opacity;
    updateColor();
}

const SGPoint& SGLayerGradient::getVector() const
{
    return m_alongVector;
}

void SGLayerGradient::setVector(const SGPoint& vector)
{
    m_alongVector = vector;
    updateColor();
}

void SGLayerGradient::setCompressedInterpolation(bool compressed)
{
    m_isCompressedInterpolation = compressed;
    updateColor();
}

bool SGLayerGradient::isCompressedInterpolation() const
{
    return m_isCompressedInterpolation;
}

} // namespace engine2d
