// Opens arbitrary bytes as a font file through the UI library's font loader and renders a few
// glyphs at a few sizes into a font cache without an atlas texture, which needs no GL: the
// glyph advances are computed, nothing is uploaded.
#include "gui/font/Font.h"
#include "gui/font/FontCache.h"
#include "input_file.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!gui::initFreeTypeLibrary())
    {
        return 0;
    }
    // FreeType reads fonts given by path from the disk.
    const std::string path = writeInputFile(".ttf", data, size);
    if (path.empty())
    {
        return 0;
    }
    auto* font = new gui::Font(path);
    if (font->getFace() != nullptr)
    {
        auto* cache = new gui::FontCache(font, 16, 0, 0);
        for (int pixelSize : {1, 12, 40})
        {
            for (unsigned int codePoint : {0x41u, 0x67u, 0x20u, 0x4E2Du, 0x3002u, 0xFF01u})
            {
                cache->getAdvance(codePoint, pixelSize);
            }
        }
        cache->release();
    }
    font->release();
    std::remove(path.c_str());
    return 0;
}
