#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"
#include "core/director/SGDirector.h"
#include "core/math/SGPoint.h"
#include "core/math/SGSize.h"

#include <cstdint>
#include <vector>

namespace engine2d
{

class SGGLProgram;
class SGGrabber;
class SGNode;
class SGTexture2D;

// A node's picture as a deformable mesh: while the grid is active the node's visit renders its
// subtree into the grid's window-sized texture (startCapture ... endCaptureAndBlit), and the
// texture is then drawn through the mesh the grid actions move. Subclasses hold the mesh.
//
// The node, one layer below rendering, reaches the grid only through this header: the
// operations it calls are virtual, so it needs none of the rendering code. Main (GL) thread.
class SGGridBase : public SGObject
{
public:
    SGGridBase();
    ~SGGridBase() override;

    // A texture the size of the window in pixels (power-of-two wide and high), then
    // initWithGridSizeAndTexture. False when the texture or its framebuffer cannot be made.
    bool initWithGridSize(const SGSize& gridSize);
    // False for a grid size below 1 × 1, one whose mesh does not fit 16-bit indices, or a
    // texture the framebuffer cannot render into.
    bool initWithGridSizeAndTexture(const SGSize& gridSize, SGTexture2D* texture, bool flipped);

    // Draws the grid texture through the current vertices: one indexed draw call.
    virtual void drawGrid();
    // While the reuse count is above 0: the current vertices become the rest vertices and the
    // count goes down by one.
    virtual void reuseVertices();
    // Builds the undeformed mesh; the current and rest vertices start equal.
    virtual void buildVertexPoints() = 0;
    // Renders the node's subtree into the grid texture from here to endCaptureAndBlit.
    virtual void startCapture();
    virtual void endCaptureAndBlit(SGNode* target);

    // Inline, as the node reads it from below the rendering layer.
    bool isActive() const
    {
        return m_isActive;
    }
    // Switching off re-applies the director's projection.
    void setGridActive(bool active);
    int getReuseCount() const;
    void setReuseCount(int count);
    const SGSize& getGridSize() const;
    // Texture content size (points) per tile.
    const SGPoint& getStep() const;
    SGTexture2D* getTexture() const;
    bool isTextureFlipped() const;

    void applyWindowOrthoProjection();

    // The mesh: x, y, z per vertex (current and rest), u, v per vertex, 16-bit indices.
    const std::vector<float>& getVertices() const;
    const std::vector<float>& getBaseVertices() const;
    const std::vector<float>& getTexCoords() const;
    const std::vector<uint16_t>& getIndices() const;

    // The largest number of mesh points 16-bit indices can address.
    static constexpr unsigned int kMaxMeshPoints = 65536;

protected:
    // The number of vertices the subclass's mesh needs for the grid size.
    virtual unsigned long meshPointCount(const SGSize& gridSize) const = 0;

    // The texture coordinate of a point of the capture (in points), flipped when the texture is.
    void texCoordAt(float x, float y, float* out) const;

    SGGLProgram* m_shaderProgram = nullptr;
    std::vector<float> m_vertices;
    std::vector<float> m_baseVertices;
    std::vector<float> m_texCoords;
    std::vector<uint16_t> m_indices;

private:
    bool m_isActive = false;
    int m_reuseCount = 0;
    SGSize m_gridSize;
    Retained<SGTexture2D> m_texture;
    SGPoint m_step;
    Retained<SGGrabber> m_grabber;
    bool m_isTextureFlipped = false;
    SGDirectorProjection m_directorProjection = kSGDirectorProjectionDefault;
};

} // namespace engine2d
