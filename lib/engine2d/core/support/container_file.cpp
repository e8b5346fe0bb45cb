/*
 * Unpacks a file made of a short header and a zlib body, optionally scrambled. Both entry points
 * run the same steps: check size and header, undo the scrambling if the signature calls for it,
 * then inflate the body into a new buffer of the length the header gives. They differ only in
 * where the unscrambling happens, in a copy or in the caller's own bytes. The length field is
 * itself scrambled, so it must not be used before that step.
 */
#include "core/support/container_file.h"

#include "core/log/SGLog.h"
#include "core/support/byte_order.h"
#include "core/support/xxtea.h"
#include "core/support/zip_utils.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <vector>

namespace engine2d
{

namespace
{

constexpr size_t kKeyStreamWords = 1024;
constexpr size_t kFullyScrambledWords = 512;
constexpr size_t kScrambleDistanceWords = 64;
constexpr size_t kScrambleOffsetBytes = 12;
constexpr uint16_t kMaxPlainVersion = 2;

// Scrambled files are XORed with XXTEA output under this key. Stored files depend on the
// all-zero key, so it is obfuscation, not protection.
constexpr uint32_t kScrambleKey[4] = {0, 0, 0, 0};

using KeyStream = std::array<uint32_t, kKeyStreamWords>;

// Encrypting a block of zero words yields the key stream. It is the same for every file, so it is
// computed on first use and kept.
const KeyStream& scrambleKeyStream()
{
    static const KeyStream stream = []
    {
        KeyStream words{};
        xxteaEncryptWords(words.data(), words.size(), kScrambleKey);
        return words;
    }();
    return stream;
}

// XOR undoes itself, so the same step scrambles and unscrambles. Reading and writing in a fixed
// byte order gives the same bytes on any machine.
void xorLittleEndianWord(unsigned char* bytes, uint32_t key)
{
    writeLittleEndian(bytes, readLittleEndian32(bytes) ^ key, 4);
}

// Unscrambles the little-endian words from offset 12 on (the length field included): the
// first 512 words all, then every 64th, each with the next word of the key stream.
void unscramble(unsigned char* data, size_t size)
{
    const KeyStream& key = scrambleKeyStream();
    unsigned char* words = data + kScrambleOffsetBytes;
    // The size must be at least 12 or the subtraction wraps; checkContainer has ruled that out.
    // One to three bytes left after the last whole word are not touched.
    const size_t count = (size - kScrambleOffsetBytes) / 4;
    size_t keyIndex = 0;
    size_t i = 0;
    for (; i < count && i < kFullyScrambledWords; ++i)
    {
        xorLittleEndianWord(words + i * 4, key[keyIndex]);
        keyIndex = (keyIndex + 1) % kKeyStreamWords;
    }
    // The key index runs on while the word index jumps. With 700 words, words 0 to 511 use keys 0
    // to 511, then words 512, 576 and 640 use keys 512, 513 and 514.
    for (; i < count; i += kScrambleDistanceWords)
    {
        xorLittleEndianWord(words + i * 4, key[keyIndex]);
        // The wrap is reached only in long files: word 512 + 512 * 64 = 33280 is the first to use
        // key 0 again.
        keyIndex = (keyIndex + 1) % kKeyStreamWords;
    }
}

// Header fields are big-endian, unlike the little-endian words of the scrambling. The first 12
// bytes are never scrambled, so everything but the length can be read at once. The caller makes
// sure that 16 bytes are there.
ContainerHeader readHeader(const unsigned char* data)
{
    ContainerHeader header{};
    std::memcpy(header.signature, data, sizeof(header.signature));
    header.compressionType = readBigEndian16(data + 4);
    header.version = readBigEndian16(data + 6);
    header.reserved = readBigEndian32(data + 8);
    header.length = readBigEndian32(data + 12);
    return header;
}

// Checks the signature, compression type and version; sets isScrambled.
bool checkHeader(const ContainerHeader& header, bool& isScrambled)
{
    const unsigned char* sig = header.signature;
    // Both prefixes are in use for the same format.
    if (std::memcmp(sig, "CCZ", 3) != 0 && std::memcmp(sig, "SGZ", 3) != 0)
    {
        SGLogError("inflateContainer: bad signature %02x %02x %02x", sig[0], sig[1], sig[2]);
        return false;
    }
    // The fourth signature byte picks the variant: "!" for a plain body, "p" for a scrambled one.
    // Each has its own range of accepted versions, and both accept only compression type 0.
    if (sig[3] == '!')
    {
        isScrambled = false;
        if (header.version > kMaxPlainVersion || header.compressionType != 0)
        {
            SGLogError("inflateContainer: unsupported version %u or compression %u",
                        header.version, header.compressionType);
            return false;
        }
        return true;
    }
    if (sig[3] == 'p')
    {
        isScrambled = true;
        if (header.version != 0 || header.compressionType != 0)
        {
            SGLogError("inflateContainer: unsupported scrambled version %u or compression %u",
                        header.version, header.compressionType);
            return false;
        }
        return true;
    }
    SGLogError("inflateContainer: unknown signature byte %02x", sig[3]);
    return false;
}

// Inflates the body of a packed file whose header has been checked and, when scrambled, whose
// content has been unscrambled.
ByteBuffer inflateBody(const unsigned char* data, size_t size)
{
    // Read again rather than passed in, because unscrambling may have changed the length field
    // since the header was checked.
    const ContainerHeader header = readHeader(data);
    // Tested before the allocation, so a damaged length cannot ask for more than the cap.
    if (header.length == 0 || header.length > kMaxInflatedBytes)
    {
        SGLogError("inflateContainer: length %u is 0 or above the cap of %zu bytes", header.length,
                    kMaxInflatedBytes);
        return {};
    }

    ByteBuffer buffer = ByteBuffer::allocate(header.length);
    if (buffer.empty())
    {
        SGLogError("inflateContainer: cannot allocate %u bytes", header.length);
        return {};
    }
    // Goes in as the room in the buffer and comes back as the number of bytes written.
    uLongf inflated = header.length;
    const int code = uncompress(buffer.data(), &inflated, data + kContainerHeaderBytes,
                                static_cast<uLong>(size - kContainerHeaderBytes));
    // A body that inflates without error but falls short of the stated length is refused too.
    if (code != Z_OK || inflated != header.length)
    {
        SGLogError("inflateContainer: body gives zlib code %d and %lu of %u bytes", code,
                    static_cast<unsigned long>(inflated), header.length);
        return {};
    }
    return buffer;
}

// Checks the size and the header; sets isScrambled.
bool checkContainer(const unsigned char* data, size_t size, bool& isScrambled)
{
    if (data == nullptr)
    {
        // Null data fails without a log line, unlike the other failures.
        return false;
    }
    if (size < kContainerHeaderBytes)
    {
        SGLogError("inflateContainer: %zu bytes are shorter than the %zu-byte header", size,
                    kContainerHeaderBytes);
        return false;
    }
    return checkHeader(readHeader(data), isScrambled);
}

} // namespace

ByteBuffer inflateContainerData(const unsigned char* data, size_t size)
{
    bool isScrambled = false;
    if (!checkContainer(data, size, isScrambled))
    {
        return {};
    }
    if (!isScrambled)
    {
        return inflateBody(data, size);
    }
    // The input is const, so the scrambled case works on a full copy, which needs that much extra
    // memory for the length of the call.
    std::vector<unsigned char> copy(data, data + size);
    unscramble(copy.data(), copy.size());
    return inflateBody(copy.data(), copy.size());
}

ByteBuffer inflateContainerInPlace(unsigned char* data, size_t size)
{
    bool isScrambled = false;
    if (!checkContainer(data, size, isScrambled))
    {
        return {};
    }
    if (isScrambled)
    {
        // The caller's bytes stay unscrambled while the signature still says "p". A second call on
        // the same buffer would XOR them again and scramble the content anew, so pass scrambled
        // data only once.
        unscramble(data, size);
    }
    return inflateBody(data, size);
}

} // namespace engine2d
