#pragma once

#include "core/base/sg_color.h"
#include "core/layers/SGBlendProtocol.h"
#include "core/layers/SGLayer.h"

namespace engine2d
{

// A layer that fills its rectangle with one colour (per corner, for the gradient that
// derives from it). The corner colours follow setColor and setOpacity.
class SGLayerColor : public SGLayer, public SGBlendProtocol
{
public:
    SGLayerColor();

    // Autoreleased; null when there is no director. The default is transparent black of the
    // window's size.
    static SGLayerColor* create();
    static SGLayerColor* create(const sgColor4B& color);
    static SGLayerColor* create(const sgColor4B& color, float width, float height);

    bool init() override;
    // False when the layer cannot be initialised (no director).
    virtual bool initWithColor(const sgColor4B& color, float width, float height);
    // Of the window's size.
    virtual bool initWithColor(const sgColor4B& color);

    sgBlendFunc getBlendFunc() override;
    void setBlendFunc(sgBlendFunc blendFunc) override;

    void setContentSize(const SGSize& size) override;
    void draw() override;
    void setColor(const sgColor3B& color) override;
    void setOpacity(uint8_t opacity) override;
    // The corner colours never carry the opacity in their RGB.
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override;

    void changeWidthAndHeight(float width, float height);
    void changeWidth(float width);
    void changeHeight(float height);

    // Corner k in the order (0, 0), (w, 0), (0, h), (w, h).
    SGPoint getCornerVertex(int corner) const;
    const sgColor4F& getCornerColor(int corner) const;

protected:
    // The corner colours from the displayed colour and opacity. Colour that reaches the
    // layer only by cascading from its parent does not call it.
    virtual void updateColor();

    float m_squareVertices[4 * 2] = {};
    sgColor4F m_squareColors[4];
    sgBlendFunc m_blendFunc;
};

} // namespace engine2d
