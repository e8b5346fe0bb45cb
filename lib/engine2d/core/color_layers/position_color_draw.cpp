/*
 * Sends one vertex-coloured triangle strip straight from the caller's memory to the GPU: program
 * and uniforms first, then blend state, then vertex pointers and the draw. Refused input or an
 * absent program returns before any of these steps and counts no draw call.
 */
#include "core/color_layers/position_color_draw.h"

#include "core/renderer/RenderServices.h"
#include "core/renderer/SGGLProgram.h"
#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/renderer/gl_state_cache.h"
#include "core/shaders/vertex_attributes.h"

#include <GLES2/gl2.h>

namespace engine2d
{

void drawPositionColorStrip(const float* positions, const sgColor4F* colors, int count,
                            const sgBlendFunc& blendFunc)
{
    // Fewer than three vertices make no triangle; four make two.
    if (positions == nullptr || colors == nullptr || count < 3)
    {
        return;
    }
    SGGLProgram* program =
        SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionColor);
    if (program == nullptr)
    {
        return;
    }
    program->makeCurrent();
    program->applyBuiltinUniforms();
    glStateBlendFunc(blendFunc.src, blendFunc.dst);
    glStateEnableVertexAttribs(kSGVertexAttribFlag_Position | kSGVertexAttribFlag_Color);
    // Client-side arrays: no buffer object may be bound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Stride 0 means tightly packed. GL reads both arrays during glDrawArrays, so they need to
    // live only until this function returns.
    glVertexAttribPointer(kSGVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, positions);
    glVertexAttribPointer(kSGVertexAttrib_Color, 4, GL_FLOAT, GL_FALSE, 0, colors);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, count);
    RenderServices::current()->addDrawCall();
}

} // namespace engine2d
