/*
 * Captures a node's drawing into a texture and draws that texture back over a mesh that effects
 * can deform. Initialisation stores size, texture and step, then lets the subclass build the
 * points through the virtual buildVertexPoints. For a frame, startCapture redirects the drawing
 * and endCaptureAndBlit ends the capture, restores the projection and draws the mesh, so the two
 * calls belong in a pair. Two copies of the positions exist: the current one is drawn, and the
 * base one is the rest shape that reuseVertices can replace.
 */
#include "core/node/SGGridBase.h"

#include "core/config/SGCamera.h"
#include "core/grid_nodes/SGGrabber.h"
#include "core/log/SGLog.h"
#include "core/math/matrix_stacks.h"
#include "core/math/scalar_math.h"
#include "core/node/SGNode.h"
#include "core/renderer/pending_draws.h"
#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/renderer/gl_state_cache.h"
#include "core/shaders/vertex_attributes.h"
#include "core/renderer/RenderServices.h"
#include "core/renderer/SGGLProgram.h"
#include "core/textures/SGTexture2D.h"

#include <GLES2/gl2.h>

#include <cstdlib>

namespace engine2d
{

SGGridBase::SGGridBase() = default;

SGGridBase::~SGGridBase() = default;

bool SGGridBase::initWithGridSize(const SGSize& gridSize)
{
    const SGSize window = SGDirector::sharedDirector()->getWinSizeInPixels();
    // Each side is rounded up to a power of two, while the content size passed below stays that of
    // the window. A window of 800 × 480 gets a 1024 × 512 texture.
    const unsigned int pixelsWide = nextPowerOfTwo(static_cast<unsigned int>(window.width));
    const unsigned int pixelsHigh = nextPowerOfTwo(static_cast<unsigned int>(window.height));
    // Four bytes per pixel for RGBA8888, zeroed so that the texture starts fully transparent. For
    // 1024 × 512 that is 2,097,152 bytes, freed right after the upload.
    void* zeroes = std::calloc(static_cast<size_t>(pixelsWide) * pixelsHigh, 4);
    if (zeroes == nullptr)
    {
        SGLogError("SGGridBase: no memory for a %ux%u grid texture", pixelsWide, pixelsHigh);
        return false;
    }
    auto* texture = new SGTexture2D();
    const bool uploaded = texture->initWithPixelData(zeroes, kSGTexture2DPixelFormat_RGBA8888,
                                                     pixelsWide, pixelsHigh, window);
    std::free(zeroes);
    const bool ready = uploaded && initWithGridSizeAndTexture(gridSize, texture, false);
    // Gives up the reference obtained from new; m_texture holds its own once the call above has
    // stored it. This line also runs on failure, so the texture does not leak.
    texture->release();
    return ready;
}

bool SGGridBase::initWithGridSizeAndTexture(const SGSize& gridSize, SGTexture2D* texture,
                                            bool flipped)
{
    if (texture == nullptr || gridSize.width < 1.0f || gridSize.height < 1.0f)
    {
        SGLogError("SGGridBase: a grid needs a texture and at least one tile");
        return false;
    }
    // The count comes from the subclass, which knows how many points a tile needs. It takes the
    // size as an argument because m_gridSize is not set yet.
    if (meshPointCount(gridSize) > kMaxMeshPoints)
    {
        SGLogError("SGGridBase: a %gx%g grid has too many points for 16-bit indices",
                    gridSize.width, gridSize.height);
        return false;
    }
    m_isActive = false;
    m_reuseCount = 0;
    m_gridSize = gridSize;
    m_texture.reset(texture);
    m_isTextureFlipped = flipped;
    const SGSize content = texture->getContentSize();
    // The step is the size of one tile: content of 480 × 320 under a 16 × 10 grid gives 30 × 32.
    m_step = SGPoint(content.width / gridSize.width, content.height / gridSize.height);
    m_grabber = Retained<SGGrabber>::adopt(new SGGrabber());
    if (!m_grabber->attachTexture(texture))
    {
        return false;
    }
    m_shaderProgram = SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTexture);
    // This has to come after size, step, texture and flip flag are stored, because building the
    // points reads them through getGridSize, getStep and texCoordAt.
    buildVertexPoints();
    return true;
}

void SGGridBase::drawGrid()
{
    if (m_indices.empty() || m_shaderProgram == nullptr)
    {
        return;
    }
    glStateEnableVertexAttribs(kSGVertexAttribFlag_Position | kSGVertexAttribFlag_TexCoords);
    m_shaderProgram->makeCurrent();
    m_shaderProgram->applyBuiltinUniforms();
    // OpenGL reads the arrays from client memory during glDrawElements, so the vectors must keep
    // their storage until that call returns. A stride of 0 means tightly packed values, three
    // floats per position and two per texture coordinate.
    glVertexAttribPointer(kSGVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, 0, m_vertices.data());
    glVertexAttribPointer(kSGVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0,
                          m_texCoords.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_indices.size()), GL_UNSIGNED_SHORT,
                   m_indices.data());
    RenderServices::current()->addDrawCall();
}

// Makes the deformed mesh the new rest shape and uses up one reuse. With a count of 2, two starts
// continue from the current mesh; at 0 the call changes nothing.
void SGGridBase::reuseVertices()
{
    if (m_reuseCount > 0)
    {
        m_baseVertices = m_vertices;
        --m_reuseCount;
    }
}

const std::vector<float>& SGGridBase::getVertices() const
{
    return m_vertices;
}

const std::vector<float>& SGGridBase::getBaseVertices() const
{
    return m_baseVertices;
}

const std::vector<float>& SGGridBase::getTexCoords() const
{
    return m_texCoords;
}

const std::vector<uint16_t>& SGGridBase::getIndices() const
{
    return m_indices;
}

// Divides by the full texture size, not by the content size, so the padding is never stretched
// over the mesh: x = 800 in a texture 1024 wide gives 0.78125. When flipped, y is mirrored within
// the image height: with 480 in 512, y = 0 gives 0.9375 and y = 480 gives 0.
void SGGridBase::texCoordAt(float x, float y, float* out) const
{
    const float imageHeight = m_texture->getContentSizeInPixels().height;
    out[0] = x / static_cast<float>(m_texture->getPixelsWide());
    out[1] = (m_isTextureFlipped ? imageHeight - y : y) /
             static_cast<float>(m_texture->getPixelsHigh());
}

void SGGridBase::setGridActive(bool active)
{
    m_isActive = active;
    if (!active)
    {
        SGDirector* director = SGDirector::sharedDirector();
        // Passing the director its own current value makes it set the projection up again without
        // changing the setting.
        director->setProjection(director->getProjection());
    }
}

int SGGridBase::getReuseCount() const
{
    return m_reuseCount;
}

void SGGridBase::setReuseCount(int count)
{
    m_reuseCount = count;
}

const SGSize& SGGridBase::getGridSize() const
{
    return m_gridSize;
}

const SGPoint& SGGridBase::getStep() const
{
    return m_step;
}

SGTexture2D* SGGridBase::getTexture() const
{
    return m_texture.get();
}

bool SGGridBase::isTextureFlipped() const
{
    return m_isTextureFlipped;
}

void SGGridBase::startCapture()
{
    // Saved before the matrices are overwritten, so that endCaptureAndBlit can restore it.
    m_directorProjection = SGDirector::sharedDirector()->getProjection();
    applyWindowOrthoProjection();
    m_grabber->beginCapture(m_texture.get());
}

void SGGridBase::endCaptureAndBlit(SGNode* target)
{
    m_grabber->endCapture();
    SGDirector::sharedDirector()->setProjection(m_directorProjection);
    SGCamera* camera = target->getCamera();
    // The camera turns about the node's anchor point: move there, apply the camera, move back.
    // Nothing is pushed or popped here, so the transform stays on the current matrix after the
    // return.
    if (camera->isDirty())
    {
        const SGPoint anchor = target->getAnchorPointInPoints();
        matrixStackTranslate(anchor.x, anchor.y, 0.0f);
        camera->locate();
        matrixStackTranslate(-anchor.x, -anchor.y, 0.0f);
    }
    glStateBindTexture2D(m_texture->getName());
    drawGrid();
}

void SGGridBase::applyWindowOrthoProjection()
{
    // Draws still queued belong to the old viewport and projection, so they go out before either
    // changes.
    flushPendingDraws();
    const SGSize window = SGDirector::sharedDirector()->getWinSizeInPixels();
    glViewport(0, 0, static_cast<GLsizei>(window.width), static_cast<GLsizei>(window.height));
    matrixStackSetMode(kMatrixModeProjection);
    matrixStackLoadIdentity();
    Mat4 orthographic;
    // One unit is one pixel with the origin at the bottom left. In a window 800 wide, x = 400
    // lands in the middle.
    mat4OrthographicProjection(&orthographic, 0.0f, window.width, 0.0f, window.height, -1.0f,
                               1.0f);
    matrixStackMultiply(&orthographic);
    // Leaves the model-view matrix selected and reset to identity, so a caller that needs its old
    // matrix has to save it first.
    matrixStackSetMode(kMatrixModeModelView);
    matrixStackLoadIdentity();
}

} // namespace engine2d
