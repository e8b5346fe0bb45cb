/*
 * Collects quads in one vector and sends them to GL as a single indexed draw. A quad passes
 * through add, which moves its corners by the current model-view matrix, and waits under the
 * program, texture, blend function and projection recorded for the batch; a quad that differs in
 * one of these first forces a flush. The constructor also registers the flush with the
 * pending-draw hook, so flush can be entered from the GL state calls it makes itself. The flushing
 * flag and the order of its last steps exist for that re-entry.
 */
#include "core/sprite_nodes/SpriteQuadBatcher.h"

#include "core/math/matrix_stacks.h"
#include "core/renderer/RenderServices.h"
#include "core/renderer/gl_state_cache.h"
#include "core/renderer/pending_draws.h"
#include "core/renderer/stream_buffers.h"
#include "core/shaders/vertex_attributes.h"
#include "core/textures/quad_vertex_pointers.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace engine2d
{

namespace
{

// 16-bit indices reach 16384 quads; a smaller buffer keeps the upload per call modest.
constexpr unsigned int kMaxQuads = 4096;

// In column-major order these four entries are the bottom row; with 0, 0, 0, 1 there, w stays 1
// and no perspective divide is lost by moving corners on the CPU.
bool isAffine(const Mat4& matrix)
{
    return matrix.m[3] == 0.0f && matrix.m[7] == 0.0f && matrix.m[11] == 0.0f &&
           matrix.m[15] == 1.0f;
}

// The column-major matrix applied to the point, with w = 1 in and out (affine matrices only).
void transformPosition(const Mat4& matrix, sgVertex3F& position)
{
    const float* m = matrix.m;
    // Copied first, because each result needs all three old coordinates and the point is
    // overwritten in place.
    const float x = position.x;
    const float y = position.y;
    const float z = position.z;
    position.x = m[0] * x + m[4] * y + m[8] * z + m[12];
    position.y = m[1] * x + m[5] * y + m[9] * z + m[13];
    position.z = m[2] * x + m[6] * y + m[10] * z + m[14];
}

void flushSharedBatcher()
{
    SpriteQuadBatcher::shared().flush();
}

} // namespace

SpriteQuadBatcher& SpriteQuadBatcher::shared()
{
    static SpriteQuadBatcher batcher;
    return batcher;
}

SpriteQuadBatcher::SpriteQuadBatcher()
{
    // add flushes at kMaxQuads, so the vector does not outgrow this reservation.
    m_quads.reserve(kMaxQuads);
    m_indices.resize(kMaxQuads * kSGIndicesPerQuad);
    // Filled once for the largest batch; a smaller batch draws from the front of the same indices.
    // With four corners per quad the highest index is 4096 * 4 - 1 = 16383, well within 16 bits.
    fillQuadIndices(m_indices.data(), kMaxQuads);
    setPendingDrawFlush(&flushSharedBatcher);
}

bool SpriteQuadBatcher::add(const sgQuad& quad, SGGLProgram* program, uint32_t texture,
                            sgBlendFunc blendFunc)
{
    // The batch is drawn with an identity model-view and draws once for many quads.
    if (!m_isEnabled ||
        program->getBuiltinUniformLocation(SGGLProgram::kUniformMVMatrix) != -1 ||
        program->getBuiltinUniformLocation(SGGLProgram::kUniformRandom01) != -1)
    {
        return false;
    }
    Mat4 modelView;
    matrixStackGet(kMatrixModeModelView, &modelView);
    if (!isAffine(modelView))
    {
        return false;
    }
    Mat4 projection;
    matrixStackGet(kMatrixModeProjection, &projection);
    if (!canJoin(program, texture, blendFunc, projection))
    {
        // The held quads must be drawn under the old state before it is overwritten. With nothing
        // held this does nothing, and only the new state is recorded.
        flush();
        m_program.reset(program);
        m_texture = texture;
        m_blendFunc = blendFunc;
        m_projection = projection;
    }

    m_quads.push_back(quad);
    sgQuad& held = m_quads.back();
    transformPosition(modelView, held.tl.vertices);
    transformPosition(modelView, held.bl.vertices);
    transformPosition(modelView, held.tr.vertices);
    transformPosition(modelView, held.br.vertices);
    if (m_quads.size() == kMaxQuads)
    {
        flush();
    }
    return true;
}

bool SpriteQuadBatcher::canJoin(SGGLProgram* program, uint32_t texture, sgBlendFunc blendFunc,
                                const Mat4& projection) const
{
    // An empty batch has no program to match, so its first quad always records the state. The
    // projection is compared byte by byte; 0.0 and -0.0 count as different, which costs an extra
    // draw but no wrong one.
    return !m_quads.empty() && m_program.get() == program && m_texture == texture &&
           m_blendFunc.src == blendFunc.src && m_blendFunc.dst == blendFunc.dst &&
           std::memcmp(m_projection.m, projection.m, sizeof projection.m) == 0;
}

void SpriteQuadBatcher::flush()
{
    // The state changes below come back here through the pending-draw seam.
    if (m_quads.empty() || m_isFlushing)
    {
        return;
    }
    m_isFlushing = true;
    SGGLProgram* program = m_program.get();
    program->makeCurrent();
    Mat4 identity;
    mat4Identity(&identity);
    // Identity, because add has already applied each quad's model-view matrix to its corners.
    program->applyBuiltinUniforms(m_projection, identity);
    glStateBlendFunc(m_blendFunc.src, m_blendFunc.dst);
    glStateBindTexture2D(m_texture);
    glStateEnableVertexAttribs(kSGVertexAttribFlag_PosColorTex);

    streamVertexData(m_quads.data(), m_quads.size() * sizeof(sgQuad));
    pointAttributesAtBufferedQuads(0);
    bindStreamIndices(m_indices.data(), m_indices.size());
    // The null pointer means offset 0 in the bound index buffer, so the indices must be bound
    // before this call. The count limits the draw to the quads held.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_quads.size() * kSGIndicesPerQuad),
                   GL_UNSIGNED_SHORT, nullptr);
    RenderServices::current()->addDrawCall();
    // Other draw paths point their attributes at client memory with no buffer bound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

    m_quads.clear();
    m_isFlushing = false;
    // Last: releasing the program may delete it, which flushes again (now nothing).
    m_program.reset();
}

void SpriteQuadBatcher::setEnabled(bool enabled)
{
    if (!enabled)
    {
        flush();
    }
    m_isEnabled = enabled;
}

bool SpriteQuadBatcher::isEnabled() const
{
    return m_isEnabled;
}

unsigned int SpriteQuadBatcher::getPendingQuadCount() const
{
    return static_cast<unsigned int>(m_quads.size());
}

void SpriteQuadBatcher::reset()
{
    m_quads.clear();
    // Released after the quads are dropped: if this deletes the program and leads back into flush,
    // the empty vector makes it return without touching GL.
    m_program.reset();
    m_isEnabled = true;
}

} // namespace engine2d
