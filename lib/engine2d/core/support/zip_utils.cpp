/*
 * Inflates zlib and gzip data from memory or from a file into a ByteBuffer, with the output size
 * capped. The memory functions end in inflateBufferWithLimit, which allocates the first block and
 * lets inflateGrowing run zlib and enlarge the block when it fills. inflateGzipFile runs its own
 * loop over gzread but shares growBuffer and the kMaxInflatedBytes cap. Failures come back as an
 * empty buffer, the same result as for empty content.
 */
#include "core/support/zip_utils.h"

#include "core/log/SGLog.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace engine2d
{

namespace
{

// Window bits 15 plus 32: accept a zlib or a gzip header, whichever the stream has.
constexpr int kAutoHeaderWindowBits = 15 + 32;
constexpr size_t kMinInflateChunkBytes = 1024;
constexpr size_t kGzipChunkBytes = 524288;

using ByteArray = std::unique_ptr<unsigned char[]>;

// Moves the first used bytes of buffer into a new[] block of newCapacity bytes. The result
// stays a new[] block (unlike realloc) so that callers free everything with delete[].
bool growBuffer(ByteArray& buffer, size_t used, size_t newCapacity)
{
    // The nothrow form gives null instead of throwing; on failure the caller's buffer is left
    // untouched.
    ByteArray grown(new (std::nothrow) unsigned char[newCapacity]);
    if (!grown)
    {
        SGLogError("inflate: cannot allocate %zu bytes", newCapacity);
        return false;
    }
    if (used > 0)
    {
        std::memcpy(grown.get(), buffer.get(), used);
    }
    // Frees the old block, so pointers into it, such as a stream's next_out, must be set again.
    buffer = std::move(grown);
    return true;
}

// Ends the inflation of a stream whose output filled exactly maxBytes: true when nothing
// follows but the end of the stream.
bool endsAtCap(z_stream& stream)
{
    // A full buffer does not show whether the stream is over, since zlib may still have the end
    // mark and checksum to read. One spare byte lets it go on; if that byte gets written, there is
    // more output than allowed.
    unsigned char probe = 0;
    stream.next_out = &probe;
    stream.avail_out = 1;
    return inflate(&stream, Z_NO_FLUSH) == Z_STREAM_END && stream.avail_out == 1;
}

// Inflates the whole input into buffer; returns a zlib code, Z_OK on success, and logs why
// it failed.
int inflateGrowing(const unsigned char* in, unsigned int inLength, ByteArray& buffer,
                   size_t& outLength, size_t capacity, size_t maxBytes)
{
    z_stream stream{};
    stream.next_in = const_cast<unsigned char*>(in);
    stream.avail_in = inLength;
    stream.next_out = buffer.get();
    stream.avail_out = static_cast<uInt>(capacity);
    int code = inflateInit2(&stream, kAutoHeaderWindowBits);
    if (code != Z_OK)
    {
        SGLogError("inflate: zlib set-up fails with error %d", code);
        return code;
    }

    for (;;)
    {
        code = inflate(&stream, Z_NO_FLUSH);
        // Input after the end mark is ignored, so a second gzip member that follows is not
        // inflated.
        if (code == Z_STREAM_END)
        {
            code = Z_OK;
            break;
        }
        if (code == Z_NEED_DICT)
        {
            code = Z_DATA_ERROR;
        }
        // Z_BUF_ERROR only says that no progress was possible; the room left in the output tells
        // below whether input or space ran out.
        if (code != Z_OK && code != Z_BUF_ERROR)
        {
            SGLogError("inflate: stream of %u bytes fails with zlib error %d (%s)", inLength, code,
                        stream.msg != nullptr ? stream.msg : "no message");
            break;
        }
        if (stream.avail_out != 0)
        {
            // inflate stopped with room left: the input ran out before the end of the stream.
            SGLogError("inflate: stream of %u bytes ends before its end mark", inLength);
            code = Z_BUF_ERROR;
            break;
        }
        if (capacity >= maxBytes)
        {
            if (endsAtCap(stream))
            {
                code = Z_OK;
                break;
            }
            SGLogError("inflate: output of %u input bytes exceeds the cap of %zu bytes", inLength,
                        maxBytes);
            code = Z_MEM_ERROR;
            break;
        }
        // Doubling stops at the cap: 1024 becomes 2048, but 100 MiB under a 128 MiB cap becomes
        // 128 MiB.
        const size_t grown = std::min(capacity * 2, maxBytes);
        if (!growBuffer(buffer, capacity, grown))
        {
            code = Z_MEM_ERROR;
            break;
        }
        // The data now sits in a new block; go on right behind the bytes written so far.
        stream.next_out = buffer.get() + capacity;
        stream.avail_out = static_cast<uInt>(grown - capacity);
        capacity = grown;
    }
    outLength = stream.total_out;
    inflateEnd(&stream);
    return code;
}

} // namespace

ByteBuffer inflateBufferWithLimit(const unsigned char* in, unsigned int inLength,
                                  unsigned int sizeHint, size_t maxBytes)
{
    if (in == nullptr || inLength == 0)
    {
        SGLogError("inflate: no input");
        return {};
    }

    maxBytes = std::min(maxBytes, kMaxInflatedBytes);
    // A hint of 0 starts at 1024 bytes; a hint of 4096 with a cap of 2000 starts at 2000. The cap
    // also keeps the size within zlib's unsigned int counters.
    const size_t capacity =
        std::min(std::max<size_t>(sizeHint, kMinInflateChunkBytes), std::max<size_t>(maxBytes, 1));
    ByteArray buffer(new (std::nothrow) unsigned char[capacity]);
    if (!buffer)
    {
        SGLogError("inflate: cannot allocate %zu bytes", capacity);
        return {};
    }
    size_t outLength = 0;
    const int code = inflateGrowing(in, inLength, buffer, outLength, capacity, maxBytes);
    if (code != Z_OK || outLength == 0)
    {
        return {};
    }
    return ByteBuffer(std::move(buffer), outLength);
}

ByteBuffer inflateBuffer(const unsigned char* in, unsigned int inLength, unsigned int sizeHint)
{
    return inflateBufferWithLimit(in, inLength, sizeHint, kMaxInflatedBytes);
}

ByteBuffer inflateBufferDefault(const unsigned char* in, unsigned int inLength)
{
    return inflateBuffer(in, inLength, kDefaultInflateHintBytes);
}

ByteBuffer inflateGzipFile(const char* path)
{
    if (path == nullptr)
    {
        return {};
    }
    // The deleter closes the file on every return below.
    std::unique_ptr<gzFile_s, int (*)(gzFile)> file(gzopen(path, "rb"), gzclose);
    if (!file)
    {
        SGLogError("inflateGzipFile: cannot open %s", path);
        return {};
    }

    size_t increment = kGzipChunkBytes;
    size_t capacity = increment;
    size_t total = 0;
    ByteArray buffer(new (std::nothrow) unsigned char[capacity]);
    if (!buffer)
    {
        SGLogError("inflateGzipFile: cannot allocate %zu bytes for %s", capacity, path);
        return {};
    }
    for (;;)
    {
        const size_t wanted = capacity - total;
        const int got = gzread(file.get(), buffer.get() + total, static_cast<unsigned>(wanted));
        // Leave the loop rather than return, so that the gzerror check below logs the cause.
        if (got < 0)
        {
            break;
        }
        total += static_cast<size_t>(got);
        if (static_cast<size_t>(got) < wanted)
        {
            break;
        }
        if (capacity >= kMaxInflatedBytes)
        {
            // The buffer is full at the cap: one more byte means too much content, while none
            // means it fitted exactly. A read error here falls through to the gzerror check.
            unsigned char probe = 0;
            if (gzread(file.get(), &probe, 1) > 0)
            {
                SGLogError("inflateGzipFile: %s inflates beyond the cap of %zu bytes", path,
                            kMaxInflatedBytes);
                return {};
            }
            break;
        }
        // Steps double from 512 KiB, so capacity goes 0.5, 1.5, 3.5, 7.5 MiB and so on until the
        // cap cuts the last step at 128 MiB.
        increment *= 2;
        const size_t grown = std::min(capacity + increment, kMaxInflatedBytes);
        if (!growBuffer(buffer, total, grown))
        {
            return {};
        }
        capacity = grown;
    }

    // A stream cut short reads like a short read; only the error state tells them apart.
    int errorCode = Z_OK;
    const char* message = gzerror(file.get(), &errorCode);
    if (errorCode != Z_OK)
    {
        SGLogError("inflateGzipFile: %s fails with zlib error %d (%s)", path, errorCode, message);
        return {};
    }
    if (total == 0)
    {
        return {};
    }
    return ByteBuffer(std::move(buffer), total);
}

} // namespace engine2d
