#pragma once

#include "core/particle_nodes/SGParticleSystem.h"
#include "core/textures/quad_records.h"

#include <cstdint>
#include <memory>

namespace engine2d
{

class SGSpriteFrame;

// The drawable particle system: one textured quad per particle, drawn with one indexed call
// from its own vertex and index buffers, or, while a batch node holds it, written into the
// batch node's atlas instead (it then owns no quads, indices or buffers). Main (GL) thread
// only.
class SGParticleSystemQuad : public SGParticleSystem
{
public:
    SGParticleSystemQuad();
    // Frees the quads and the buffers unless batched.
    ~SGParticleSystemQuad() override;

    // Autoreleased; null when initialisation fails. The bare form has room for 150 particles.
    static SGParticleSystemQuad* create();
    static SGParticleSystemQuad* create(const char* plistFile);
    static SGParticleSystemQuad* createWithTotalParticles(unsigned int count);

    // Allocates the records, the quads and the indices and makes the buffers.
    bool initWithTotalParticles(unsigned int count) override;
    // Frees and reallocates the quads and indices zero-filled; false (both freed) when either
    // cannot be allocated.
    bool allocateQuadMemory();
    void initIndices();
    void setupBuffers();
    // Texture coordinates of the rectangle (in points) for every quad of the system.
    void initTexCoordsWithRect(const SGRect& pointRect);
    void setTextureWithRect(SGTexture2D* texture, const SGRect& rect);
    // The whole texture.
    void setTexture(SGTexture2D* texture) override;
    // The frame's whole texture; the frame's rectangle is not used.
    void setDisplayFrame(SGSpriteFrame* spriteFrame);

    // Writes the particle's quad. A null particle is ignored.
    void updateQuadWithParticle(sSGParticle* particle, const SGPoint& newPosition) override;
    // Uploads the quads.
    void postStep() override;
    void draw() override;
    // Growing reallocates (particles and texture coordinates are lost); either way the system
    // is reset. A batched system cannot grow beyond the room its batch node gave it.
    void setTotalParticles(unsigned int count) override;
    void setBatchNode(SGParticleBatchNode* batchNode) override;

    // The own quads; null while batched.
    const sgQuad* getQuads() const;
    const uint16_t* getIndices() const;

private:
    void releaseBuffers();

    std::unique_ptr<sgQuad[]> m_quads;
    std::unique_ptr<uint16_t[]> m_indices;
    uint32_t m_buffersVBO[2] = {0, 0};
};

} // namespace engine2d
