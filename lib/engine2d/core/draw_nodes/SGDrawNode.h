#pragma once

#include "core/draw_nodes/sgColoredVertex2D.h"
#include "core/layers/SGBlendProtocol.h"
#include "core/math/SGPoint.h"
#include "core/node/SGNode.h"

namespace engine2d
{

class SGGLProgram;

// A node that accumulates coloured triangles (dots, round-ended segments, polygons with an
// optional border) in one vertex buffer and draws them all in one call. Its program keeps a
// fragment only where the texture coordinates have a length of at most 1, which turns squares
// into discs and segment ends into round caps. Main (GL) thread only.
class SGDrawNode : public SGNode
{
public:
    // Null when initialisation fails.
    static SGDrawNode* create();

    SGDrawNode();
    ~SGDrawNode() override;

    bool init() override;
    void draw() override;

    void drawDot(const SGPoint& position, float radius, const sgColor4F& color);
    // A band of half-width radius with round caps at both ends.
    void drawSegment(const SGPoint& from, const SGPoint& to, float radius,
                     const sgColor4F& color);
    // A convex polygon; with a border of positive width and alpha the border is drawn across
    // the edges, else a half-unit rim of the fill colour. Fewer than two vertices add nothing.
    void drawPolygon(const SGPoint* vertices, unsigned int count, const sgColor4F& fillColor,
                     float borderWidth, const sgColor4F& borderColor);
    void clear();

    sgBlendFunc getBlendFunc() const;
    void setBlendFunc(const sgBlendFunc& blendFunc);

    // The triangles' vertices, three per triangle.
    const sgColoredVertex2D* getVertices() const;
    int getVertexCount() const;

protected:
    // Grows the buffer, at least twofold, so that n more vertices fit.
    void reserveVertices(unsigned int n);
    void flushAndDraw();

private:
    void append(const SGPoint& position, const sgColor4B& color, const SGPoint& texCoord);
    void pointAttributes();

    unsigned int m_vbo = 0;
    unsigned int m_bufferCapacity = 0;
    int m_bufferCount = 0;
    sgColoredVertex2D* m_buffer = nullptr;
    sgBlendFunc m_blendFunc;
    bool m_dirty = false;
    SGGLProgram* m_program = nullptr;
};

} // namespace engine2d
