#pragma once

#include "net/ByteSink.h"
#include "net/Octets.h"
#include "net/mppc/mppc_format.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace GNET
{

// The decompressing side of MPPC over an 8192-byte history. Input may arrive cut anywhere:
// a code whose bits are not all here yet waits for the next call, and every call returns all
// the bytes it could decode. Corrupt input is reported once and ends the stream, since
// nothing after it can be trusted.
class MPPCDecompressor
{
public:
    MPPCDecompressor();

    // Replaces data with the bytes decoded from it and the input held back before it.
    // Returns false when the stream is corrupt: data then holds the bytes decoded before the
    // fault, and every later call fails too.
    bool Decompress(Octets& data);
    // Decodes the bytes and hands what they decode to to the sink, straight from the history;
    // the input is not copied except for the few bytes of a code cut at its end. Returns
    // false when the stream is corrupt, after handing out the bytes decoded before the fault.
    bool Decompress(const void* data, size_t size, ByteSink& sink);

    // Says what was wrong with a corrupt stream; empty while it is sound.
    const std::string& Error() const;

private:
    class BitReader;

    // Decodes codes that start before stopBit; an incomplete code at the end of the input
    // ends the call without error.
    bool Decode(BitReader& reader, size_t stopBit, ByteSink& sink);
    // Decodes the codes that start in the held-back bytes, over those bytes and the head of
    // the new input; returns the bit of the input where decoding goes on.
    bool DecodePending(const unsigned char* bytes, size_t size, size_t& inputBit, ByteSink& sink);
    // At an end-of-block code: hands out the block and returns the history position where
    // decoding goes on.
    size_t EndBlock(size_t position, ByteSink& sink);
    // Records why a copy that reaches before the history or past its end is refused; false.
    bool FailCopy(uint32_t offset, uint32_t length, size_t position);
    void Flush(ByteSink& sink);
    bool Fail(std::string text);

    // Padded past the history, so that copies may write whole words at its end.
    unsigned char m_history[kMppcHistorySize + 8];
    size_t m_position;
    // Start of the decoded bytes not yet handed out.
    size_t m_flushed;
    // The bytes of an incomplete code, and how many bits of the first one were used.
    Octets m_pending;
    unsigned m_pendingBitOffset;
    std::string m_error;
};

} // namespace GNET
