#pragma once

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
    void compress(Octets& data);

private:
    // Compresses the history from the position up to end as one block written at out, and
    // returns the end of what it wrote.
    unsigned char* compressBlock(size_t end, unsigned char* out);

    // Padded past the history, so that comparisons may read whole words at its end.
    unsigned char m_history[mppc::kHistorySize + 8];
    size_t m_position;
    // Per first byte, the last history position a search started from: one candidate per
    // position keeps the search linear.
    uint16_t m_candidates[256];
};

} // namespace GNET
