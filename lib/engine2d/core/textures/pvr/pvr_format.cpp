/*
 * Parses PVR files held in memory into a PVRLayout: a row of the format table, the size, the alpha
 * flags and the address and length of each level. readPVRData tries the version 2 reader, then the
 * version 3 one; each checks the header, size, format and GL capabilities before it resets the
 * layout and lets walkLevels slice the data. Nothing is copied and no GL call is made, so the
 * levels are valid only as long as the caller's buffer. A refusal leaves its reason in error.
 */
#include "core/textures/pvr/pvr_format.h"

#include "core/image/codecs/decoded_image.h"
#include "core/support/byte_order.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>

namespace engine2d
{

namespace
{

#ifndef GL_BGRA_EXT
#define GL_BGRA_EXT 0x80E1
#endif

// These values index kRows, so both lists must keep the same order.
enum RowIndex
{
    kRowBGRA8888,
    kRowRGBA8888,
    kRowRGBA4444,
    kRowRGBA5551,
    kRowRGB565,
    kRowRGB888,
    kRowA8,
    kRowL8,
    kRowLA88,
    kRowPVRTC2RGB,
    kRowPVRTC2RGBA,
    kRowPVRTC4RGB,
    kRowPVRTC4RGBA,
};

// Compressed rows leave the format and type at 0, as glCompressedTexImage2D takes neither.
const PVRFormatRow kRows[] = {
    {GL_RGBA, GL_BGRA_EXT, GL_UNSIGNED_BYTE, 32, false, true, kSGTexture2DPixelFormat_RGBA8888},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 32, false, true, kSGTexture2DPixelFormat_RGBA8888},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16, false, true,
     kSGTexture2DPixelFormat_RGBA4444},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16, false, true,
     kSGTexture2DPixelFormat_RGB5A1},
    {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16, false, false, kSGTexture2DPixelFormat_RGB565},
    {GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 24, false, false, kSGTexture2DPixelFormat_RGB888},
    {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 8, false, false, kSGTexture2DPixelFormat_A8},
    {GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, 8, false, false, kSGTexture2DPixelFormat_I8},
    {GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16, false, true,
     kSGTexture2DPixelFormat_AI88},
    {GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, 0, 0, 2, true, false, kSGTexture2DPixelFormat_PVRTC2},
    {GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, 0, 0, 2, true, true, kSGTexture2DPixelFormat_PVRTC2},
    {GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, 0, 0, 4, true, false, kSGTexture2DPixelFormat_PVRTC4},
    {GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, 0, 0, 4, true, true, kSGTexture2DPixelFormat_PVRTC4},
};

constexpr uint32_t kV2TypePVRTC2 = 0x18;
constexpr uint32_t kV2TypePVRTC4 = 0x19;
constexpr uint32_t kV2TypeBGRA8888 = 0x1A;

struct Version2Type
{
    // Compared with the low byte of the header word at offset 16; the higher bits are masked off
    // first.
    uint32_t type;
    RowIndex row;
};

// In search order; the PVRTC rows last.
const Version2Type kVersion2Types[] = {
    {kV2TypeBGRA8888, kRowBGRA8888}, {0x12, kRowRGBA8888},         {0x10, kRowRGBA4444},
    {0x11, kRowRGBA5551},            {0x13, kRowRGB565},           {0x15, kRowRGB888},
    {0x1B, kRowA8},                  {0x16, kRowL8},               {0x17, kRowLA88},
    {kV2TypePVRTC2, kRowPVRTC2RGBA}, {kV2TypePVRTC4, kRowPVRTC4RGBA},
};

struct Version3Format
{
    // Channel letters, then the bits of each channel in the same order, with 0 for an absent
    // channel. Matched byte for byte against the header at offset 8.
    unsigned char bytes[8];
    RowIndex row;
};

// In search order; PVRTC formats are the 64-bit values 0 to 3, checked after these.
const Version3Format kVersion3Formats[] = {
    {{'b', 'g', 'r', 'a', 8, 8, 8, 8}, kRowBGRA8888},
    {{'r', 'g', 'b', 'a', 8, 8, 8, 8}, kRowRGBA8888},
    {{'r', 'g', 'b', 'a', 4, 4, 4, 4}, kRowRGBA4444},
    {{'r', 'g', 'b', 'a', 5, 5, 5, 1}, kRowRGBA5551},
    {{'r', 'g', 'b', 0, 5, 6, 5, 0}, kRowRGB565},
    {{'r', 'g', 'b', 0, 8, 8, 8, 0}, kRowRGB888},
    {{'a', 0, 0, 0, 8, 0, 0, 0}, kRowA8},
    {{'l', 0, 0, 0, 8, 0, 0, 0}, kRowL8},
    {{'l', 'a', 0, 0, 8, 8, 0, 0}, kRowLA88},
};

// Indexed by the low word of the format, so the order is fixed: 2 gives kRowPVRTC4RGB.
const RowIndex kVersion3PVRTCRows[] = {kRowPVRTC2RGB, kRowPVRTC2RGBA, kRowPVRTC4RGB,
                                       kRowPVRTC4RGBA};

bool isPowerOfTwo(uint32_t value)
{
    // A power of two shares no bit with the number below it: 64 & 63 is 0, while 96 & 95 is 64.
    // Zero would pass that test, so it is excluded first.
    return value != 0 && (value & (value - 1)) == 0;
}

enum class BlockKind
{
    kPlain,
    kPVRTC2,
    kPVRTC4,
};

// Size of one level by the block rules: PVRTC counts 8 × 4 or 4 × 4 pixel blocks, other rows
// single pixels; every block count is at least 2.
uint64_t levelBytes(BlockKind kind, uint32_t bitsPerPixel, uint32_t width, uint32_t height)
{
    // The arithmetic is 64-bit so that large sizes cannot overflow. A PVRTC4 block takes 16 * 4 /
    // 8 = 8 bytes, so 64 × 64 pixels make 16 × 16 blocks, or 2048 bytes; a 4 × 4 level is one
    // block, raised to 2 × 2, or 32 bytes.
    uint64_t blockSize = 1;
    uint64_t widthBlocks = width;
    uint64_t heightBlocks = height;
    if (kind == BlockKind::kPVRTC2)
    {
        blockSize = 32;
        widthBlocks = width / 8;
        heightBlocks = height / 4;
    }
    else if (kind == BlockKind::kPVRTC4)
    {
        blockSize = 16;
        widthBlocks = width / 4;
        heightBlocks = height / 4;
    }
    widthBlocks = std::max<uint64_t>(widthBlocks, 2);
    heightBlocks = std::max<uint64_t>(heightBlocks, 2);
    return widthBlocks * heightBlocks * (blockSize * bitsPerPixel / 8);
}

// Level 0 is held to the limits every image kind has, so no texture larger than a decoded
// picture may be is made from a file.
bool checkSize(uint32_t width, uint32_t height, const char** error)
{
    // Null means the size is accepted. Checking level 0 is enough, since later levels are never
    // larger.
    if (const char* refusal = imageSizeRefusal(width, height))
    {
        *error = refusal;
        return false;
    }
    return true;
}

// Fills the levels from data[start, end): each level's size by the block rules, clipped to
// the bytes left. With untilEnd the walk goes on while data is left, else it takes
// levelsWanted levels.
bool walkLevels(const unsigned char* data, size_t start, size_t end, BlockKind kind,
                unsigned int levelsWanted, bool untilEnd, PVRLayout& layout, const char** error)
{
    // The row, width and height of the layout must be set before the call, and start must not
    // exceed end.
    size_t offset = start;
    uint32_t width = layout.width;
    uint32_t height = layout.height;
    layout.levelCount = 0;
    // The offset never passes end, so end - offset cannot wrap. When levelsWanted asks for more
    // than the data holds, the remaining levels get length 0.
    for (unsigned int i = 0; untilEnd ? offset < end : i < levelsWanted; ++i)
    {
        // Tested before the write, because the levels array has no slot past this count. Only the
        // untilEnd walk can get here, as readPVRVersion3 limits its count beforehand.
        if (layout.levelCount == kPVRMaxMipmaps)
        {
            *error = "more than 16 mipmap levels";
            return false;
        }
        // For 8 × 8 RGBA8888 in 340 bytes the levels take 256, 64 and 16 bytes. The 1 × 1 level
        // counts as 16 by the block rules but is clipped to the 4 that are left.
        const uint64_t size =
            std::min<uint64_t>(levelBytes(kind, layout.row->bitsPerPixel, width, height),
                               end - offset);
        layout.levels[layout.levelCount].address = data + offset;
        layout.levels[layout.levelCount].length = static_cast<uint32_t>(size);
        ++layout.levelCount;
        offset += static_cast<size_t>(size);
        width = std::max<uint32_t>(width / 2, 1);
        height = std::max<uint32_t>(height / 2, 1);
    }
    return true;
}

// True means refused, the opposite sense of checkSize.
bool unsupportedRow(RowIndex row, const PVRCapabilities& caps, const char** error)
{
    if (kRows[row].isCompressed && !caps.supportsPVRTC)
    {
        *error = "PVRTC data, which this GL cannot take";
        return true;
    }
    if (row == kRowBGRA8888 && !caps.supportsBGRA8888)
    {
        *error = "BGRA8888 data, which this GL cannot take";
        return true;
    }
    return false;
}

} // namespace

// The exact bytes of unpadded rows, without the two-block minimum of levelBytes: a 1 × 1 RGBA8888
// level needs 4 here, not 16. The upload compares with this, so a last level clipped to its real
// size still passes.
uint64_t pvrUncompressedLevelBytes(const PVRFormatRow& row, uint32_t width, uint32_t height)
{
    return static_cast<uint64_t>(width) * height * row.bitsPerPixel / 8;
}

bool readPVRVersion2(const unsigned char* data, size_t length, const PVRCapabilities& caps,
                     PVRLayout& layout, const char** error)
{
    // The length is tested before the tag, so a short buffer is not read past its end.
    if (data == nullptr || length < kPVRHeaderBytes || std::memcmp(data + 44, "PVR!", 4) != 0)
    {
        *error = "no version 2 header";
        return false;
    }
    const uint32_t height = readLittleEndian32(data + 4);
    const uint32_t width = readLittleEndian32(data + 8);
    const uint32_t pixelType = readLittleEndian32(data + 16) & 0xFF;
    const uint32_t dataLength = readLittleEndian32(data + 20);
    const uint32_t alphaMask = readLittleEndian32(data + 40);
    if (!checkSize(width, height, error))
    {
        return false;
    }
    if (!caps.supportsNPOT && (!isPowerOfTwo(width) || !isPowerOfTwo(height)))
    {
        *error = "a size that is not a power of two, which this GL cannot take";
        return false;
    }
    // Subtracting from length, already known to cover the header, cannot wrap; adding the header
    // size to a huge dataLength could.
    if (dataLength > length - kPVRHeaderBytes)
    {
        *error = "a data length past the end of the file";
        return false;
    }
    const Version2Type* found = nullptr;
    for (const Version2Type& entry : kVersion2Types)
    {
        if (entry.type == pixelType)
        {
            found = &entry;
            break;
        }
    }
    if (found == nullptr)
    {
        *error = "an unknown pixel type";
        return false;
    }
    if (unsupportedRow(found->row, caps, error))
    {
        return false;
    }
    // Reset only once the header is accepted, so an earlier refusal leaves the caller's layout
    // alone. A failure in walkLevels leaves it partly filled.
    layout = PVRLayout();
    layout.row = &kRows[found->row];
    layout.width = width;
    layout.height = height;
    // Taken from the file's mask, not from the row: the version 2 table maps PVRTC to the RGBA
    // rows whether or not the picture has alpha.
    layout.hasAlpha = alphaMask != 0;
    const BlockKind kind = pixelType == kV2TypePVRTC2   ? BlockKind::kPVRTC2
                           : pixelType == kV2TypePVRTC4 ? BlockKind::kPVRTC4
                                                        : BlockKind::kPlain;
    // No level count is read from the header: levels are taken until dataLength is used up, and
    // bytes after that are ignored.
    return walkLevels(data, kPVRHeaderBytes, kPVRHeaderBytes + dataLength, kind, 0, true,
                      layout, error);
}

bool readPVRVersion3(const unsigned char* data, size_t length, const PVRCapabilities& caps,
                     PVRLayout& layout, const char** error)
{
    static const unsigned char kVersion3Tag[4] = {'P', 'V', 'R', 3};
    if (data == nullptr || length < kPVRHeaderBytes || std::memcmp(data, kVersion3Tag, 4) != 0)
    {
        *error = "no version 3 header";
        return false;
    }
    const uint32_t flags = readLittleEndian32(data + 4);
    const unsigned char* format = data + 8;
    const uint32_t height = readLittleEndian32(data + 24);
    const uint32_t width = readLittleEndian32(data + 28);
    const uint32_t mipmapCount = readLittleEndian32(data + 44);
    const uint32_t metadataLength = readLittleEndian32(data + 48);
    if (!checkSize(width, height, error))
    {
        return false;
    }
    // The metadata is skipped unread; its length only moves the start of level 0.
    if (metadataLength > length - kPVRHeaderBytes)
    {
        *error = "metadata past the end of the file";
        return false;
    }
    int rowIndex = -1;
    for (const Version3Format& entry : kVersion3Formats)
    {
        if (std::memcmp(entry.bytes, format, 8) == 0)
        {
            rowIndex = entry.row;
            break;
        }
    }
    // A PVRTC format is a small number with a zero high word, whereas the channel formats keep
    // their bit counts there. Bytes 3, 0, 0, 0 and four zeros select kRowPVRTC4RGBA.
    const uint32_t formatLow = readLittleEndian32(format);
    if (rowIndex < 0 && readLittleEndian32(format + 4) == 0 && formatLow < 4)
    {
        rowIndex = kVersion3PVRTCRows[formatLow];
    }
    if (rowIndex < 0)
    {
        *error = "an unknown pixel format";
        return false;
    }
    const auto row = static_cast<RowIndex>(rowIndex);
    if (unsupportedRow(row, caps, error))
    {
        return false;
    }
    // A count of 0 passes and gives a layout with sizes but no levels.
    if (mipmapCount > kPVRMaxMipmaps)
    {
        *error = "more than 16 mipmap levels";
        return false;
    }
    layout = PVRLayout();
    layout.row = &kRows[row];
    layout.width = width;
    layout.height = height;
    layout.hasAlpha = layout.row->hasAlpha;
    layout.forcePremultipliedAlpha = true;
    // Bit 1 of the flags marks colours already multiplied by alpha.
    layout.hasPremultipliedAlpha = (flags & 2u) != 0;
    const BlockKind kind = (row == kRowPVRTC2RGB || row == kRowPVRTC2RGBA)   ? BlockKind::kPVRTC2
                           : (row == kRowPVRTC4RGB || row == kRowPVRTC4RGBA) ? BlockKind::kPVRTC4
                                                                             : BlockKind::kPlain;
    // Unlike version 2, the header's count decides how many levels there are, and data left after
    // them is ignored.
    return walkLevels(data, kPVRHeaderBytes + metadataLength, length, kind, mipmapCount, false,
                      layout, error);
}

bool readPVRData(const unsigned char* data, size_t length, const PVRCapabilities& caps,
                 PVRLayout& layout, const char** error)
{
    if (readPVRVersion2(data, length, caps, layout, error))
    {
        return true;
    }
    // Kept because the version 3 attempt overwrites error with its own reason.
    const char* version2Error = *error;
    if (readPVRVersion3(data, length, caps, layout, error))
    {
        return true;
    }
    // With a version 2 tag the version 2 reason is the useful one. Otherwise the version 3 reason
    // stands, unless its tag was missing too; that case is recognised by the message text, which
    // must stay identical to the one in readPVRVersion3.
    if (data != nullptr && length >= kPVRHeaderBytes && std::memcmp(data + 44, "PVR!", 4) == 0)
    {
        *error = version2Error;
    }
    else if (std::strcmp(*error, "no version 3 header") == 0)
    {
        *error = "neither a version 2 nor a version 3 header";
    }
    return false;
}

} // namespace engine2d
