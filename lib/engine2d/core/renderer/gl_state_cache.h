#pragma once

#include <cstdint>

// The GL state cache: the current program, blend function, the 2D texture bound on each unit
// and the enabled engine vertex attributes. Every draw path changes these only through the
// functions here, which skip GL calls that would change nothing. Each first flushes the draws
// held back (pending_draws.h), which were made under the state it is about to change. Main
// (GL) thread only.

namespace engine2d
{

constexpr unsigned int kSGMaxTextureUnits = 16;

// Frees the matrix stacks, deletes the stream buffers (stream_buffers.h) and forgets
// everything cached, so the next call of each kind reaches GL. Call it whenever GL state may
// have changed behind the cache, and before the context it ran in goes away.
void glStateInvalidate();

// Forgets the current program when it is this one, then deletes it.
void glStateDeleteProgram(uint32_t program);
void glStateUseProgram(uint32_t program);

void glStateBlendFunc(uint32_t source, uint32_t destination);
// No cache check: (GL_ONE, GL_ZERO) disables blending, any other pair enables and sets it.
void glStateApplyBlendFunc(uint32_t source, uint32_t destination);

// Binds on unit 0.
void glStateBindTexture2D(uint32_t texture);
// Units from 16 on are refused with a log line.
void glStateBindTexture2DN(uint32_t unit, uint32_t texture);
// Forgets unit 0's binding when it is this texture, then deletes it.
void glStateDeleteTexture(uint32_t texture);

// Capabilities are not cached; kept so every draw path has one place to apply them.
void glStateEnableCapabilities(uint32_t flags);

// Flags of kSGVertexAttribFlag_*: enables or disables attributes 0, 1 and 2 where the cached
// state differs.
void glStateEnableVertexAttribs(uint32_t flags);

} // namespace engine2d
