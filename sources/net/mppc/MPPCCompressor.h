#pragma once

#include "net/ByteSink.h"
#include "net/Octets.h"
#include "net/mppc/mppc_format.h"

#include <cstddef>
#include <cstdint>

namespace GNET
{

// The compressing side of MPPC over an 8192-byte history, on a continuous stream without
// packet headers. Each call ends its output at a block end, so the peer can decode all of it.
// Copies share nothing: the history belongs to the object.
class MPPCCompressor
{
public:
    MPPCCompressor();

    // Replaces data with its compressed form. Empty input gives empty output.
    void Compress(Octets& data);
    // The same bytes, handed to the sink block by block as each is made, so that the start of
    // a large message can go on (enciphered, sent) while the rest is still being compressed.
    void Compress(const void* data, size_t size, ByteSink& out);

private:
    // The most one block can take: a literal of 9 bits for each history byte, the end-of-block
    // code with its padding, and the eight bytes past the content that the writer's stores
    // reach.
    static constexpr size_t kBlockOutputBytes = 9 * kMppcHistorySize / 8 + 4 + 8;

    // Compresses the history from the position up to end as one block written at out, and
    // returns the end of what it wrote.
    unsigned char* CompressBlock(size_t end, unsigned char* out);

    // Padded past the history, so that comparisons may read whole words at its end.
    unsigned char m_history[kMppcHistorySize + 8];
    size_t m_position;
    // Per first byte, the last history position a search started from: one candidate per
    // position keeps the search linear.
    uint16_t m_candidates[256];
    unsigned char m_blockOutput[kBlockOutputBytes];
};

} // namespace GNET
