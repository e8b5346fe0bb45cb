#pragma once

#include "core/color_layers/SGLayerColor.h"

namespace engine2d
{

// A colour layer whose corners blend from a start colour and opacity (the node's own colour)
// to an end colour and opacity along a direction vector. With compressed interpolation the
// corners on the vector's ends get exactly the two colours whatever the direction.
class SGLayerGradient : public SGLayerColor
{
public:
    SGLayerGradient() = default;

    // Autoreleased; null when there is no director.
    static SGLayerGradient* create();
    static SGLayerGradient* create(const sgColor4B& start, const sgColor4B& end);
    static SGLayerGradient* create(const sgColor4B& start, const sgColor4B& end,
                                   const SGPoint& vector);

    // Opaque black to opaque black.
    bool init() override;
    // Along (0, −1): from the top down.
    virtual bool initWithColor(const sgColor4B& start, const sgColor4B& end);
    virtual bool initWithColor(const sgColor4B& start, const sgColor4B& end, const SGPoint& vector);

    virtual const sgColor3B& getStartColor() const;
    virtual void setStartColor(const sgColor3B& color);
    virtual const sgColor3B& getEndColor() const;
    virtual void setEndColor(const sgColor3B& color);
    virtual uint8_t getStartOpacity() const;
    virtual void setStartOpacity(uint8_t opacity);
    virtual uint8_t getEndOpacity() const;
    virtual void setEndOpacity(uint8_t opacity);
    virtual const SGPoint& getVector() const;
    virtual void setVector(const SGPoint& vector);
    virtual void setCompressedInterpolation(bool compressed);
    virtual bool isCompressedInterpolation() const;

protected:
    using SGLayerColor::initWithColor;

    void updateColor() override;

private:
    sgColor3B m_endColor;
    uint8_t m_startOpacity = 255;
    uint8_t m_endOpacity = 255;
    SGPoint m_alongVector = SGPoint(0.0f, -1.0f);
    bool m_isCompressedInterpolation = true;
};

} // namespace engine2d
