#pragma once

#include <vector>

namespace gui
{

// The last glyph a font cache rendered, as one alpha byte per pixel. 8-bit bitmaps point at
// the renderer's copy the cache keeps (valid until the next glyph renders); one-bit bitmaps are expanded into the
// scratch.
struct Bitmap
{
    int width = 0;
    int height = 0;
    const unsigned char* data = nullptr;
    std::vector<unsigned char> scratch;

    // width = pitch (× 8 for one-bit rows), height = rows.
    void _Fill(int pitch, int rows, const unsigned char* buffer, bool isOneBit);
    // An outlined rectangle in the scratch, for characters the font cannot draw at all.
    void fillHollowBox(int boxWidth, int boxHeight, int lineWidth);
    void clear();
};

} // namespace gui
