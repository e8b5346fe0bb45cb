/*
 * Remembers the last program, blend pair, texture bindings and attribute switches sent to GL, and
 * skips calls that would repeat them. The functions that touch this state first flush held-back
 * draws, then compare with the single file-level cache, and update it together with GL. Deleting a
 * program or texture also clears its cached name, because GL may reuse that name for a new object.
 */
#include "core/renderer/gl_state_cache.h"

#include "core/log/SGLog.h"
#include "core/math/matrix_stacks.h"
#include "core/renderer/pending_draws.h"
#include "core/renderer/stream_buffers.h"

#include <GLES2/gl2.h>

namespace engine2d
{

namespace
{

constexpr int64_t kUnknown = -1;
constexpr unsigned int kAttributeCount = 3;

// Cached names are kept as 64-bit values so -1 ("unknown") never equals a real GL name.
struct StateCache
{
    int64_t program = kUnknown;
    int64_t blendSource = kUnknown;
    int64_t blendDestination = kUnknown;
    int64_t boundTextures[kSGMaxTextureUnits] = {kUnknown, kUnknown, kUnknown, kUnknown,
                                                 kUnknown, kUnknown, kUnknown, kUnknown,
                                                 kUnknown, kUnknown, kUnknown, kUnknown,
                                                 kUnknown, kUnknown, kUnknown, kUnknown};
    bool attributeEnabled[kAttributeCount] = {false, false, false};
};

StateCache cache;

} // namespace

void glStateInvalidate()
{
    // Must come first: the held-back draws may still need the buffers and state dropped below.
    flushPendingDraws();
    matrixStackFreeAll();
    deleteStreamBuffers();
    cache = StateCache();
}

void glStateDeleteProgram(uint32_t program)
{
    flushPendingDraws();
    // If the name stayed cached and GL reused it, glStateUseProgram would skip making the new
    // program current.
    if (cache.program == program)
    {
        cache.program = kUnknown;
    }
    glDeleteProgram(program);
}

void glStateUseProgram(uint32_t program)
{
    // The flush precedes the comparison, so even a call that changes nothing ends the current run
    // of held-back draws.
    flushPendingDraws();
    // The name widens to 64 bits for this comparison, so even 4294967295 cannot match the -1 of an
    // unknown entry.
    if (cache.program != program)
    {
        cache.program = program;
        glUseProgram(program);
    }
}

void glStateBlendFunc(uint32_t source, uint32_t destination)
{
    flushPendingDraws();
    if (cache.blendSource == source && cache.blendDestination == destination)
    {
        return;
    }
    cache.blendSource = source;
    cache.blendDestination = destination;
    glStateApplyBlendFunc(source, destination);
}

void glStateApplyBlendFunc(uint32_t source, uint32_t destination)
{
    flushPendingDraws();
    // Source times one plus destination times zero is just the source, so switching blending off
    // gives the same picture.
    if (source == GL_ONE && destination == GL_ZERO)
    {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(source, destination);
}

void glStateBindTexture2D(uint32_t texture)
{
    glStateBindTexture2DN(0, texture);
}

void glStateBindTexture2DN(uint32_t unit, uint32_t texture)
{
    flushPendingDraws();
    // Checked before the array is indexed: units 0 to 15 pass, 16 is refused.
    if (unit >= kSGMaxTextureUnits)
    {
        SGLogError("GL state cache: texture unit %u is not below %u", unit, kSGMaxTextureUnits);
        return;
    }
    if (cache.boundTextures[unit] == texture)
    {
        return;
    }
    cache.boundTextures[unit] = texture;
    // glBindTexture acts on the active unit, so the unit has to be selected first.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void glStateDeleteTexture(uint32_t texture)
{
    flushPendingDraws();
    // GL unbinds a deleted texture from every unit, and may hand its name out again: a unit
    // still caching it would skip the bind of the new texture.
    for (int64_t& bound : cache.boundTextures)
    {
        if (bound == texture)
        {
            bound = kUnknown;
        }
    }
    glDeleteTextures(1, &texture);
}

void glStateEnableCapabilities(uint32_t flags)
{
    (void)flags;
}

void glStateEnableVertexAttribs(uint32_t flags)
{
    flushPendingDraws();
    for (unsigned int index = 0; index < kAttributeCount; ++index)
    {
        // Bit n stands for attribute n: flags 5, binary 101, wants 0 and 2 on and 1 off.
        const bool wanted = (flags & (1u << index)) != 0;
        if (cache.attributeEnabled[index] == wanted)
        {
            continue;
        }
        cache.attributeEnabled[index] = wanted;
        if (wanted)
        {
            glEnableVertexAttribArray(index);
        }
        else
        {
            glDisableVertexAttribArray(index);
        }
    }
}

} // namespace engine2d
