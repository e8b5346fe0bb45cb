#pragma once

#include "core/draw_nodes/SGShapeNode.h"
#include "core/math/SGSize.h"

#include <vector>

namespace engine2d
{

class SGPointArray;

// A circle or, with its own X and Y scales, an ellipse; outlined unless filled.
class SGCircleShape : public SGShapeNode
{
public:
    static SGCircleShape* create(float radius);
    static SGCircleShape* create(float radius, bool fill);

    float getRadius() const;
    void setRadius(float radius);
    // Radians from three o'clock where the outline starts.
    float getAngle() const;
    void setAngle(float angle);
    unsigned int getSegments() const;
    void setSegments(unsigned int segments);
    bool isDrawLineToCenter() const;
    void setDrawLineToCenter(bool drawLineToCenter);
    bool isFill() const;
    void setFill(bool fill);

    // The circle's own stretch; the node's setScale still scales the node.
    void setScaleX(float scaleX) override;
    float getScaleX() const override;
    void setScaleY(float scaleY) override;
    float getScaleY() const override;

protected:
    void drawShape() override;

private:
    float m_radius = 0.0f;
    float m_angle = 0.0f;
    unsigned int m_segments = 32;
    bool m_drawLineToCenter = false;
    float m_circleScaleX = 1.0f;
    float m_circleScaleY = 1.0f;
    bool m_fill = false;
};

class SGRectShape : public SGShapeNode
{
public:
    static SGRectShape* create(const SGSize& size);

    const SGSize& getSize() const;
    void setSize(const SGSize& size);
    bool isFill() const;
    void setFill(bool fill);

protected:
    void drawShape() override;

private:
    SGSize m_size;
    bool m_fill = false;
};

class SGPointShape : public SGShapeNode
{
public:
    static SGPointShape* create();

protected:
    void drawShape() override;
};

// A polygon of the given points around the node's centre; an open line strip unless closed
// or filled.
class SGPolygonShape : public SGShapeNode
{
public:
    // The points are copied.
    static SGPolygonShape* create(SGPointArray* points);

    bool isFill() const;
    void setFill(bool fill);
    bool isClose() const;
    void setClose(bool close);

protected:
    void drawShape() override;

private:
    std::vector<SGPoint> m_vertices;
    std::vector<SGPoint> m_drawVertices;
    bool m_fill = false;
    bool m_close = false;
};

} // namespace engine2d
