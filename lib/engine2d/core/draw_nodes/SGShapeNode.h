#pragma once

#include "core/base/sg_color.h"
#include "core/node/SGNode.h"

#include <cstdint>

namespace engine2d
{

// A node that redraws one primitive every frame, centred in its content size, with its own
// line width and colour; both go back to 1 and white after the shape draws. The stipple is
// stored for scripts only and does not change drawing.
class SGShapeNode : public SGNode
{
public:
    void draw() override;

    const sgColor4F& getLineColor() const;
    void setLineColor(const sgColor4F& color);
    float getLineWidth() const;
    void setLineWidth(float width);
    uint16_t getLineStipple() const;
    void setLineStipple(uint16_t pattern);
    bool isLineStippleEnabled() const;
    void setLineStippleEnabled(bool enabled);

protected:
    virtual void applyLineStyle();
    virtual void drawShape() = 0;
    virtual void restoreLineStyle();

    // The centre of the content size, where every shape is drawn.
    SGPoint center();

    sgColor4F m_color = {0.0f, 0.0f, 0.0f, 1.0f};
    float m_lineWidth = 1.0f;
    uint16_t m_lineStipple = 0xFFFF;
    bool m_lineStippleEnabled = false;
};

} // namespace engine2d
