/*
 * Reads TGA images into memory as raw or run-length pixels, with red and blue swapped into
 * red-first order. A load parses the header, refuses types, sizes and depths it cannot handle, and
 * checks that the data could hold the declared pixels before it allocates. It then copies or
 * unpacks the pixels and, if the file stored the top row first, flips the rows. The outcome
 * travels in the record's status, and the public loader drops the pixels of a record that failed,
 * so a caller needs to test only the status.
 */
#include "core/tilemap_parallax_nodes/tga_image.h"

#include "core/file_utils/CQHelperFunc.h"
#include "core/log/SGLog.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace engine2d
{
namespace
{

constexpr size_t kHeaderBytes = 18;
// A run-length packet is a header byte and at least one pixel, and stands for 128 pixels at
// most.
constexpr size_t kMaxPixelsPerPacket = 128;

void swapRedAndBlue(uint8_t* pixels, size_t pixelCount, size_t bytesPerPixel)
{
    for (size_t i = 0; i < pixelCount; ++i)
    {
        std::swap(pixels[i * bytesPerPixel], pixels[i * bytesPerPixel + 2]);
    }
}

// Run-length packets: a header byte whose bit 7 marks a run and whose low bits count the
// pixels after the first; a run repeats one pixel, a raw packet lists them. Decoding stops
// quietly where the data ends; the pixels not reached stay as they were.
void decodeRunLength(const unsigned char* bytes, size_t length, uint8_t* out, size_t pixelCount,
                     size_t bytesPerPixel)
{
    size_t position = kHeaderBytes;
    uint8_t pixel[4] = {};
    unsigned int remaining = 0;
    bool isRun = false;
    // Position starts at the header size, which readImage has checked against the length, and
    // never passes the length, so the subtraction cannot wrap. Red and blue are swapped once per
    // pixel read, and a run then repeats the swapped pixel.
    auto readPixel = [&]()
    {
        if (length - position < bytesPerPixel)
        {
            return false;
        }
        std::memcpy(pixel, bytes + position, bytesPerPixel);
        position += bytesPerPixel;
        if (bytesPerPixel >= 3)
        {
            std::swap(pixel[0], pixel[2]);
        }
        return true;
    };
    // The loop is bounded by the pixel count and not by the packets, so a last packet that claims
    // more pixels than are left cannot write past the buffer. Packets may also run on across row
    // ends.
    for (size_t i = 0; i < pixelCount; ++i)
    {
        if (remaining != 0)
        {
            --remaining;
            if (!isRun && !readPixel())
            {
                return;
            }
        }
        else
        {
            if (position >= length)
            {
                return;
            }
            const uint8_t header = bytes[position++];
            // Header 0x83 is a run: this pixel is read and repeated for 3 more, 4 in all. Header
            // 0x02 is a raw packet: this pixel and 2 more are each read from the data.
            isRun = (header & 0x80) != 0;
            remaining = header & 0x7F;
            if (!readPixel())
            {
                return;
            }
        }
        std::memcpy(out + i * bytesPerPixel, pixel, bytesPerPixel);
    }
}

bool flipRows(sgImageTGA* image, size_t bytesPerPixel)
{
    const size_t rowBytes = static_cast<size_t>(image->width) * bytesPerPixel;
    std::unique_ptr<uint8_t[]> row(new (std::nothrow) uint8_t[rowBytes]);
    if (!row)
    {
        return false;
    }
    // Only half the rows are visited, since each step swaps a pair: with 5 rows, 0 swaps with 4
    // and 1 with 3, and row 2 stays.
    const int height = image->height;
    for (int y = 0; y < height / 2; ++y)
    {
        uint8_t* top = image->imageData + static_cast<size_t>(y) * rowBytes;
        uint8_t* bottom = image->imageData + static_cast<size_t>(height - 1 - y) * rowBytes;
        std::memcpy(row.get(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.get(), rowBytes);
    }
    return true;
}

void readImage(sgImageTGA* image, const unsigned char* bytes, size_t length)
{
    if (length < kHeaderBytes)
    {
        image->status = TGA_ERROR_MEMORY;
        return;
    }
    image->type = bytes[2];
    // Sizes are little-endian, so bytes 0x00 0x01 give 256. A stored size of 32768 or more turns
    // negative in int16_t and is refused with the zero sizes below.
    image->width = static_cast<int16_t>(bytes[12] | bytes[13] << 8);
    image->height = static_cast<int16_t>(bytes[14] | bytes[15] << 8);
    image->pixelDepth = bytes[16];
    image->flipped = (bytes[17] & 0x20) != 0 ? 1 : 0;
    if (image->type == 1)
    {
        image->status = TGA_ERROR_INDEXED_COLOR;
        return;
    }
    if (image->type != 2 && image->type != 3 && image->type != 10)
    {
        image->status = TGA_ERROR_COMPRESSED_FILE;
        return;
    }
    const size_t bytesPerPixel = image->pixelDepth / 8u;
    const bool isDepthKnown =
        image->pixelDepth % 8 == 0 && bytesPerPixel >= 1 && bytesPerPixel <= 4;
    if (image->width <= 0 || image->height <= 0 || !isDepthKnown)
    {
        image->status = TGA_ERROR_BAD_HEADER;
        return;
    }
    // Both sides are at most 32767 and a pixel at most 4 bytes, so the product stays below 2^32
    // and fits even a 32-bit size_t.
    const size_t pixelCount = static_cast<size_t>(image->width) * image->height;
    const size_t pixelBytes = pixelCount * bytesPerPixel;
    if (pixelBytes > kMaxTGAPixelBytes)
    {
        SGLogError("tga: %d x %d pixels of %u bits need %zu bytes, above the cap of %zu",
                    image->width, image->height, image->pixelDepth, pixelBytes, kMaxTGAPixelBytes);
        image->status = TGA_ERROR_BAD_HEADER;
        return;
    }
    // Checked before allocating, so a few bytes cannot claim a large buffer. Run-length data
    // cut short still loads, as long as it could have held every pixel.
    const size_t dataBytes = length - kHeaderBytes;
    // The run-length bound assumes the best case, a full run in every packet: 400 data bytes at 24
    // bits are 100 packets of 4 bytes, at most 12800 pixels, so 100 × 100 passes and 128 × 128 is
    // refused.
    const size_t pixelsHeld = image->type == 10
                                  ? dataBytes / (1 + bytesPerPixel) * kMaxPixelsPerPacket
                                  : dataBytes / bytesPerPixel;
    if (pixelsHeld < pixelCount)
    {
        SGLogError("tga: %zu bytes of %s pixel data hold at most %zu of the %d x %d pixels the "
                    "header declares",
                    dataBytes, image->type == 10 ? "run-length" : "raw", pixelsHeld, image->width,
                    image->height);
        image->status = TGA_ERROR_READING_FILE;
        return;
    }
    // The buffer is zeroed because run-length data may end early, and the pixels not reached must
    // still have a defined value.
    image->imageData = new (std::nothrow) uint8_t[pixelBytes]();
    if (image->imageData == nullptr)
    {
        image->status = TGA_ERROR_MEMORY;
        return;
    }
    if (image->type == 10)
    {
        decodeRunLength(bytes, length, image->imageData, pixelCount, bytesPerPixel);
    }
    else
    {
        std::memcpy(image->imageData, bytes + kHeaderBytes, pixelBytes);
        if (bytesPerPixel >= 3)
        {
            swapRedAndBlue(image->imageData, pixelCount, bytesPerPixel);
        }
    }
    image->status = TGA_OK;
    if (image->flipped != 0)
    {
        if (!flipRows(image, bytesPerPixel))
        {
            image->status = TGA_ERROR_MEMORY;
        }
        // The rows are now bottom first, so the mark is cleared to keep a later reader from
        // flipping them again.
        image->flipped = 0;
    }
}

} // namespace

sgImageTGA* tgaLoadFromBytes(const unsigned char* bytes, size_t length)
{
    // The record starts zeroed, so imageData is null on the early error returns and the delete
    // below does nothing for them.
    auto* image = new sgImageTGA();
    readImage(image, bytes, bytes != nullptr ? length : 0);
    if (image->status != TGA_OK)
    {
        delete[] image->imageData;
        image->imageData = nullptr;
    }
    return image;
}

sgImageTGA* tgaLoad(const char* path)
{
    const ByteBuffer data = CQHelperFunc::readFileData(path, "rb");
    // An empty file and one that could not be read look the same here; both give null instead of a
    // record with a status.
    if (data.empty())
    {
        return nullptr;
    }
    return tgaLoadFromBytes(data.data(), data.size());
}

void tgaDestroy(sgImageTGA* image)
{
    if (image != nullptr)
    {
        delete[] image->imageData;
        delete image;
    }
}

} // namespace engine2d
