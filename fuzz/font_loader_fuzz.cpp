// Opens arbitrary bytes as a font through the face store the UI library's fonts come from and
// renders a few glyphs at a few sizes as its font caches ask for them: the face's metrics, the
// glyph index and the glyph's bitmap. Each input gets a renderer of its own, since the store
// keeps every face it opens.
#include "core/text/freetype/FreeTypeTextRenderer.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<engine2d::FreeTypeTextRenderer> renderer =
        engine2d::FreeTypeTextRenderer::create();
    if (renderer == nullptr)
    {
        return 0;
    }
    const engine2d::TextFont font{"input.ttf", 0};
    const auto read = [&]
    {
        auto bytes = std::make_unique<uint8_t[]>(size);
        std::memcpy(bytes.get(), data, size);
        return engine2d::ByteBuffer(std::move(bytes), size);
    };
    if (size == 0 || !renderer->addFontData(font.name, read))
    {
        return 0;
    }
    engine2d::FontFace* face = renderer->faceFor(font);
    engine2d::RenderedGlyph glyph;
    for (int pixelSize : {1, 12, 40})
    {
        engine2d::FontFaceMetrics metrics;
        if (!renderer->faceMetrics(face, pixelSize, metrics))
        {
            continue;
        }
        for (char32_t codePoint : {0x41u, 0x67u, 0x20u, 0x4E2Du, 0x3002u, 0xFF01u})
        {
            renderer->renderGlyph(face, pixelSize, renderer->glyphIndexOf(face, codePoint), glyph);
        }
    }
    return 0;
}
