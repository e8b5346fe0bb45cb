/*
 * Turns rendered glyphs into rows of alpha bytes, either by borrowing the caller's buffer or by
 * writing into the scratch storage.
 */
#include "gui/font/Bitmap.h"

#include <cstdlib>

namespace gui
{

void Bitmap::_Fill(int pitch, int rows, const unsigned char* buffer, bool isOneBit)
{
    // A negative pitch means rows run upwards in memory; the sizes use its magnitude.
    const int rowBytes = std::abs(pitch);
    height = rows;
    if (!isOneBit)
    {
        // The width is the whole row, padding included, and the buffer is not copied, so it must
        // outlive the use of data.
        width = rowBytes;
        data = buffer;
        return;
    }
    width = rowBytes * 8;
    scratch.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows), 0);
    for (int i = 0; i < rows; ++i)
    {
        for (int j = 0; j < width; ++j)
        {
            // The highest bit is the leftmost pixel: at j = 10 this reads byte 1 of the row with
            // mask 0x20.
            const unsigned char byte = buffer[rowBytes * i + j / 8];
            scratch[static_cast<std::size_t>(i * width + j)] =
                (byte & (0x80 >> (j % 8))) != 0 ? 255 : 0;
        }
    }
    data = scratch.data();
}

void Bitmap::fillHollowBox(int boxWidth, int boxHeight, int lineWidth)
{
    width = boxWidth;
    height = boxHeight;
    scratch.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (int i = 0; i < height; ++i)
    {
        for (int j = 0; j < width; ++j)
        {
            // When twice the line width reaches either side's length, the box comes out solid.
            const bool isEdge = i < lineWidth || j < lineWidth || i >= height - lineWidth ||
                                j >= width - lineWidth;
            scratch[static_cast<std::size_t>(i * width + j)] = isEdge ? 255 : 0;
        }
    }
    data = scratch.data();
}

void Bitmap::clear()
{
    width = 0;
    height = 0;
    data = nullptr;
}

} // namespace gui
