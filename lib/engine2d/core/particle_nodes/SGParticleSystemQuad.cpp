/*
 * Turns the living particles into textured quads, drawn with one indexed call or written into a
 * batch node's atlas. On an update the base class hands living particles to
 * updateQuadWithParticle, which fills corner positions and colours; postStep then uploads the quad
 * array and draw renders its first m_particleIdx quads. Texture coordinates are written separately
 * when the texture or rectangle is set, and stay in the quads from frame to frame. Allocation,
 * index filling and buffer creation read m_totalParticles and run in that order. setBatchNode
 * frees the system's own arrays and buffers on joining a batch and rebuilds them on leaving it.
 */
#include "core/particle_nodes/SGParticleSystemQuad.h"

#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "core/math/scalar_math.h"
#include "core/particle_nodes/SGParticleBatchNode.h"
#include "core/renderer/RenderServices.h"
#include "core/renderer/SGGLProgram.h"
#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/renderer/gl_state_cache.h"
#include "core/shaders/vertex_attributes.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureAtlas.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <new>

namespace engine2d
{

namespace
{

constexpr float kRadiansPerDegree = 0.017453292f;

// A colour channel as a vertex byte: truncated toward zero, kept within the byte.
GLubyte channelByte(float channel)
{
    // The clamp comes first because converting a float outside the byte's range is undefined. 1.0
    // gives 255, and 0.5 gives 127.5, stored as 127.
    return static_cast<GLubyte>(clampf(channel, 0.0f, 1.0f) * 255.0f);
}

// Leaves the third coordinate and the texture coordinates as they are, so the latter need no
// rewriting each frame.
void setCorner(sgQuadVertex& corner, float x, float y, const sgColor4B& color)
{
    corner.vertices.x = x;
    corner.vertices.y = y;
    corner.colors = color;
}

} // namespace

SGParticleSystemQuad::SGParticleSystemQuad() = default;

SGParticleSystemQuad::~SGParticleSystemQuad()
{
    // A batched system gave its buffers back in setBatchNode. The quad and index arrays free
    // themselves.
    if (m_batchNode == nullptr)
    {
        releaseBuffers();
    }
}

SGParticleSystemQuad* SGParticleSystemQuad::create()
{
    return createInitialised<SGParticleSystemQuad>([](SGParticleSystemQuad* system)
                                                   { return system->init(); });
}

SGParticleSystemQuad* SGParticleSystemQuad::create(const char* plistFile)
{
    return createInitialised<SGParticleSystemQuad>([plistFile](SGParticleSystemQuad* system)
                                                   { return system->initWithFile(plistFile); });
}

SGParticleSystemQuad* SGParticleSystemQuad::createWithTotalParticles(unsigned int count)
{
    return createInitialised<SGParticleSystemQuad>(
        [count](SGParticleSystemQuad* system) { return system->initWithTotalParticles(count); });
}

// Property lists arrive here too, since initWithDictionary calls this override before it reads the
// texture. The quads therefore exist, with zero texture coordinates, by the time setTexture fills
// them.
bool SGParticleSystemQuad::initWithTotalParticles(unsigned int count)
{
    if (!SGParticleSystem::initWithTotalParticles(count) || !allocateQuadMemory())
    {
        return false;
    }
    // The indices must be filled before setupBuffers, which copies them to the index buffer once;
    // later frames upload quads but no indices.
    initIndices();
    setupBuffers();
    setShaderProgram(
        SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTextureColor));
    return true;
}

bool SGParticleSystemQuad::allocateQuadMemory()
{
    // The nothrow form returns null instead of throwing, so a failure can be logged and reported.
    // A count of 0 still yields non-null arrays and succeeds.
    m_quads.reset(new (std::nothrow) sgQuad[m_totalParticles]());
    m_indices.reset(new (std::nothrow) uint16_t[size_t(m_totalParticles) * kSGIndicesPerQuad]());
    if (!m_quads || !m_indices)
    {
        SGLogError("SGParticleSystemQuad: no memory for %u quads", m_totalParticles);
        m_quads.reset();
        m_indices.reset();
        return false;
    }
    return true;
}

// Full size is the limit case: 16384 quads of four vertices end at vertex number 65535, the
// largest a uint16_t holds.
void SGParticleSystemQuad::initIndices()
{
    if (!m_indices)
    {
        return;
    }
    // At most kSGParticleMaxCount particles, so every vertex number fits 16 bits.
    fillQuadIndices(m_indices.get(), m_totalParticles);
}

void SGParticleSystemQuad::releaseBuffers()
{
    if (m_buffersVBO[0] != 0 || m_buffersVBO[1] != 0)
    {
        glDeleteBuffers(2, m_buffersVBO);
    }
    // A zero name means "no buffer"; postStep and draw test for it and do nothing.
    m_buffersVBO[0] = 0;
    m_buffersVBO[1] = 0;
}

void SGParticleSystemQuad::setupBuffers()
{
    // Releasing the old pair first keeps a second call, as when the system grows, from leaking it.
    releaseBuffers();
    glGenBuffers(2, m_buffersVBO);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffersVBO[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(sgQuad) * m_totalParticles), m_quads.get(),
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffersVBO[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 GLsizeiptr(sizeof(uint16_t) * kSGIndicesPerQuad * m_totalParticles),
                 m_indices.get(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// ----- Texture

void SGParticleSystemQuad::initTexCoordsWithRect(const SGRect& pointRect)
{
    // The rectangle comes in points but the texture is measured in pixels. With a scale of 2 and a
    // texture 64 pixels wide, x 8 and width 16 become 16 and 32 pixels, so left is 0.25 and right
    // 0.75.
    const float scale = RenderServices::current()->getContentScaleFactor();
    const SGRect rect(pointRect.origin.x * scale, pointRect.origin.y * scale,
                      pointRect.size.width * scale, pointRect.size.height * scale);
    float wide = pointRect.size.width;
    float high = pointRect.size.height;
    if (m_texture)
    {
        wide = static_cast<float>(m_texture->getPixelsWide());
        high = static_cast<float>(m_texture->getPixelsHigh());
    }
    const float left = rect.origin.x / wide;
    const float top = rect.origin.y / high;
    const float right = left + rect.size.width / wide;
    const float bottom = top + rect.size.height / high;

    sgQuad* quads = m_quads.get();
    // While batched, the coordinates go straight into the system's range of the atlas, which
    // starts at m_atlasIndex. A range ending past the capacity is refused whole: index 90 with 20
    // particles needs 110 quads.
    if (m_batchNode != nullptr)
    {
        SGTextureAtlas* atlas = m_batchNode->getTextureAtlas();
        if (m_atlasIndex + m_totalParticles > atlas->getQuadCapacity())
        {
            SGLogError("SGParticleSystemQuad: quads %u to %u lie past the batch atlas (%u)",
                        m_atlasIndex, m_atlasIndex + m_totalParticles, atlas->getQuadCapacity());
            return;
        }
        quads = atlas->getQuadArray() + m_atlasIndex;
    }
    if (quads == nullptr)
    {
        return;
    }
    // Spare quads are filled as well as live ones, so whichever quad a newborn particle takes
    // already has its coordinates.
    for (unsigned int i = 0; i < m_totalParticles; ++i)
    {
        sgQuad& quad = quads[i];
        quad.tl.texCoords = {left, top};
        quad.bl.texCoords = {left, bottom};
        quad.tr.texCoords = {right, top};
        quad.br.texCoords = {right, bottom};
    }
}

void SGParticleSystemQuad::setTextureWithRect(SGTexture2D* texture, const SGRect& rect)
{
    if (!m_texture || (texture != nullptr && texture->getName() != m_texture->getName()))
    {
        // The base version is named explicitly: this class's setTexture calls setTextureWithRect,
        // so a virtual call here would recurse.
        SGParticleSystem::setTexture(texture);
    }
    initTexCoordsWithRect(rect);
}

void SGParticleSystemQuad::setTexture(SGTexture2D* texture)
{
    const SGSize size = texture != nullptr ? texture->getContentSize() : SGSize();
    setTextureWithRect(texture, SGRect(0, 0, size.width, size.height));
}

void SGParticleSystemQuad::setDisplayFrame(SGSpriteFrame* spriteFrame)
{
    if (spriteFrame == nullptr)
    {
        return;
    }
    SGTexture2D* texture = spriteFrame->getTexture();
    // When the texture is already in use nothing happens, so coordinates set earlier through
    // setTextureWithRect stay.
    if (!m_texture || (texture != nullptr && texture->getName() != m_texture->getName()))
    {
        setTexture(texture);
    }
}

// ----- Quads

void SGParticleSystemQuad::updateQuadWithParticle(sSGParticle* particle, const SGPoint& newPosition)
{
    if (particle == nullptr)
    {
        return;
    }
    sgQuad* quad = nullptr;
    // A batched particle finds its quad by its own atlasIndex, added to the system's first quad.
    // An unbatched one uses the update loop's index, which packs the live quads from 0 upwards as
    // draw needs.
    if (m_batchNode != nullptr)
    {
        SGTextureAtlas* atlas = m_batchNode->getTextureAtlas();
        const size_t index = size_t(m_atlasIndex) + particle->atlasIndex;
        if (index >= atlas->getQuadCapacity())
        {
            return;
        }
        quad = atlas->getQuadArray() + index;
    }
    else
    {
        if (!m_quads || m_particleIdx >= m_allocatedParticles)
        {
            return;
        }
        quad = &m_quads[m_particleIdx];
    }

    // Works on a copy, because the particle's own colour must stay unmultiplied for later updates.
    // With the flag set, red 1.0 at alpha 0.5 is stored as 127.
    sgColor4F color = particle->color;
    if (m_opacityModifyRGB)
    {
        color.r *= color.a;
        color.g *= color.a;
        color.b *= color.a;
    }
    const sgColor4B bytes = {channelByte(color.r), channelByte(color.g), channelByte(color.b),
                             channelByte(color.a)};

    const float half = particle->size * 0.5f;
    const float x = newPosition.x;
    const float y = newPosition.y;
    // An unrotated square needs no sine or cosine.
    if (particle->rotation == 0.0f)
    {
        setCorner(quad->bl, x - half, y - half, bytes);
        setCorner(quad->br, x + half, y - half, bytes);
        setCorner(quad->tl, x - half, y + half, bytes);
        setCorner(quad->tr, x + half, y + half, bytes);
        return;
    }
    // The square of half-size h turned clockwise by the rotation.
    const float c = cosf(particle->rotation * kRadiansPerDegree);
    // The negated angle makes positive rotations clockwise. For size 10 and rotation 90, half is
    // 5, c about 0 and s -1, so m is -5 and n about 0; the bottom-left corner lands at (x - 5, y +
    // 5), where the unrotated top-left would be.
    const float s = sinf(particle->rotation * -kRadiansPerDegree);
    const float m = half * s;
    const float n = half * c;
    setCorner(quad->bl, x + m - n, y - m - n, bytes);
    setCorner(quad->br, x + n + m, y + m - n, bytes);
    setCorner(quad->tl, x - m - n, y + n - m, bytes);
    setCorner(quad->tr, x + n - m, y + n + m, bytes);
}

void SGParticleSystemQuad::postStep()
{
    // With its buffers released, as after joining a batch, the system has nothing to upload.
    if (m_buffersVBO[0] == 0)
    {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_buffersVBO[0]);
    // Sends m_totalParticles quads, not just the live ones; this also carries over texture
    // coordinates changed since the last upload.
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(sizeof(sgQuad) * m_totalParticles),
                    m_quads.get());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void SGParticleSystemQuad::draw()
{
    SGGLProgram* program = getShaderProgram();
    // The buffer test also keeps a batched system from drawing itself, since joining the batch
    // zeroed the names.
    if (!m_texture || program == nullptr || m_buffersVBO[0] == 0)
    {
        return;
    }
    glStateEnableCapabilities(getGLStateFlags());
    program->makeCurrent();
    program->applyBuiltinUniforms();
    glStateBindTexture2D(m_texture->getName());
    glStateBlendFunc(m_blendFunc.src, m_blendFunc.dst);
    glStateEnableVertexAttribs(kSGVertexAttribFlag_PosColorTex);

    constexpr GLsizei kStride = sizeof(sgQuadVertex);
    // The vertex buffer must be bound before the pointers are set: only then does GL read their
    // last argument as a byte offset into it.
    glBindBuffer(GL_ARRAY_BUFFER, m_buffersVBO[0]);
    glVertexAttribPointer(kSGVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(sgQuadVertex, vertices)));
    // GL_TRUE maps the colour bytes 0 to 255 onto 0.0 to 1.0 for the shader.
    glVertexAttribPointer(kSGVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          reinterpret_cast<const void*>(offsetof(sgQuadVertex, colors)));
    glVertexAttribPointer(kSGVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(sgQuadVertex, texCoords)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffersVBO[1]);
    // The null pointer means offset 0 in the bound index buffer. Quads past m_particleIdx hold no
    // living particle and are left out.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_particleIdx * kSGIndicesPerQuad),
                   GL_UNSIGNED_SHORT, nullptr);
    // Buffers left bound would make later code that passes client-memory pointers have them read
    // as offsets.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    RenderServices::current()->addDrawCall();
}

// ----- Resizing and batching

void SGParticleSystemQuad::setTotalParticles(unsigned int count)
{
    if (count > kSGParticleMaxCount)
    {
        SGLogWarning("SGParticleSystemQuad: %u particles lowered to the most a system holds, %u",
                    count, kSGParticleMaxCount);
        count = kSGParticleMaxCount;
    }
    if (count > m_allocatedParticles)
    {
        // The batch node reserved the system's atlas range when it was added.
        if (m_batchNode != nullptr)
        {
            SGLogError("SGParticleSystemQuad: a batched system cannot grow from %u to %u "
                        "particles",
                        m_allocatedParticles, count);
            return;
        }
        std::unique_ptr<sSGParticle[]> particles(new (std::nothrow) sSGParticle[count]());
        std::unique_ptr<sgQuad[]> quads(new (std::nothrow) sgQuad[count]());
        std::unique_ptr<uint16_t[]> indices(new (std::nothrow)
                                                uint16_t[size_t(count) * kSGIndicesPerQuad]());
        // All three arrays are allocated before any is replaced, so a failure leaves the running
        // system untouched, and without a reset.
        if (!particles || !quads || !indices)
        {
            SGLogError("SGParticleSystemQuad: no memory to grow to %u particles", count);
            return;
        }
        m_particles = std::move(particles);
        m_quads = std::move(quads);
        m_indices = std::move(indices);
        // Both counts must be updated before the next two calls, which size their work by
        // m_totalParticles.
        m_allocatedParticles = count;
        m_totalParticles = count;
        initIndices();
        setupBuffers();
    }
    else
    {
        m_totalParticles = count;
    }
    resetSystem();
}

void SGParticleSystemQuad::setBatchNode(SGParticleBatchNode* batchNode)
{
    if (batchNode == m_batchNode)
    {
        return;
    }
    // Kept because the base call replaces m_batchNode, and the leaving branch still needs the old
    // node's texture. It is non-null there, as equal pointers returned above.
    SGParticleBatchNode* oldBatch = m_batchNode;
    SGParticleSystem::setBatchNode(batchNode);

    if (batchNode == nullptr)
    {
        // Back to drawing itself: own quads, indices and buffers again.
        if (!allocateQuadMemory())
        {
            return;
        }
        // The order matters: setTexture writes coordinates into the newly allocated quads, and
        // setupBuffers then copies quads and indices to GL.
        initIndices();
        setTexture(oldBatch->getTexture());
        setupBuffers();
        return;
    }
    // A move from one batch node straight to another skips this block, having no quads of its own
    // to hand over.
    if (oldBatch == nullptr)
    {
        SGTextureAtlas* atlas = batchNode->getTextureAtlas();
        if (m_quads && m_atlasIndex + m_totalParticles <= atlas->getQuadCapacity())
        {
            // Copying whole quads brings the texture coordinates along with positions and colours.
            // Without room in the atlas the copy is skipped, yet the system's own memory is still
            // freed.
            std::memcpy(static_cast<void*>(atlas->getQuadArray() + m_atlasIndex), m_quads.get(),
                        sizeof(sgQuad) * m_totalParticles);
        }
        m_quads.reset();
        m_indices.reset();
        releaseBuffers();
    }
}

const sgQuad* SGParticleSystemQuad::getQuads() const
{
    return m_quads.get();
}

const uint16_t* SGParticleSystemQuad::getIndices() const
{
    return m_indices.get();
}

} // namespace engine2d
