#pragma once

#include "core/text/TextRenderer.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine2d
{

// TextRenderer over FreeType, with font names resolved through fontconfig: a name given font
// bytes opens them, a font file path opens that file, a PostScript name finds its font,
// anything else is matched as a family. Faces are opened once per font file or name given
// bytes and kept, with those bytes, until the renderer goes.
class FreeTypeTextRenderer : public TextRenderer
{
public:
    // Null, after logging, when FreeType or fontconfig cannot start.
    static std::unique_ptr<FreeTypeTextRenderer> create();
    ~FreeTypeTextRenderer() override;

    bool addFontFolder(const std::string& folder) override;
    bool addFontData(const std::string& name, const std::function<ByteBuffer()>& read) override;
    bool hasFont(const TextFont& font) override;
    FontFace* faceFor(const TextFont& font) override;
    bool faceMetrics(FontFace* face, int sizePx, FontFaceMetrics& metrics) override;
    unsigned int glyphIndexOf(FontFace* face, char32_t code) override;
    bool renderGlyph(FontFace* face, int sizePx, unsigned int index,
                     RenderedGlyph& glyph) override;
    bool measure(const std::string& text, const TextFont& font, float maxWidth, float& width,
                 float& height) override;
    bool draw(const std::string& text, const TextFont& font, const TextPaint& paint, float left,
              float top, float width, TextHAlign align, TextCanvas& canvas) override;
    std::unique_ptr<TextLayout> layout(const std::string& text, const TextFont& font,
                                       float maxWidth) override;
    bool drawLayout(const TextLayout& layout, const TextPaint& paint, float left, float top,
                    float width, TextHAlign align, TextCanvas& canvas) override;
    bool inkBox(const TextLayout& layout, const TextPaint& paint, float left, float top,
                float width, TextHAlign align, TextInkBox& box) override;

    struct Impl;

private:
    explicit FreeTypeTextRenderer(std::unique_ptr<Impl> impl);

    std::mutex m_mutex;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine2d
