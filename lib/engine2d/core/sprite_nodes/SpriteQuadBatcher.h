#pragma once

#include "core/base/Retained.h"
#include "core/layers/SGBlendProtocol.h"
#include "core/math/Mat4.h"
#include "core/renderer/SGGLProgram.h"
#include "core/textures/quad_records.h"

#include <cstdint>
#include <vector>

namespace engine2d
{

// Holds back consecutive sprite quads that share program, texture, blend function and
// projection, each moved on the CPU by the model-view matrix of its draw, and draws them with
// one call when the shared state changes, the buffer fills, or anything else reaches GL (it is
// the render layer's pending-draw flush). Retains the program of the quads it holds. Main (GL)
// thread only.
class SpriteQuadBatcher
{
public:
    // The one batcher every self-rendering sprite draws through; installs its flush on first
    // use.
    static SpriteQuadBatcher& shared();

    // Holds the quad (in the current model-view space) back. False, holding nothing, when it
    // cannot join a batch: batching is off, the program reads the model-view matrix or a
    // per-draw random value, or the model-view matrix is not affine. The caller then draws it.
    bool add(const sgQuad& quad, SGGLProgram* program, uint32_t texture, sgBlendFunc blendFunc);
    // Draws what is held back with one call.
    void flush();

    // On by default. Turning it off flushes.
    void setEnabled(bool enabled);
    bool isEnabled() const;
    unsigned int getPendingQuadCount() const;
    // Drops what is held back without drawing and turns batching on: for test fixtures whose
    // GL context goes away.
    void reset();

private:
    SpriteQuadBatcher();
    bool canJoin(SGGLProgram* program, uint32_t texture, sgBlendFunc blendFunc,
                 const Mat4& projection) const;

    bool m_isEnabled = true;
    bool m_isFlushing = false;
    Retained<SGGLProgram> m_program;
    uint32_t m_texture = 0;
    sgBlendFunc m_blendFunc;
    Mat4 m_projection;
    std::vector<sgQuad> m_quads;
    std::vector<uint16_t> m_indices;
};

} // namespace engine2d
