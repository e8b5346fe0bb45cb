/*
 * Implements the shared text renderer on FreeType: text is laid out into lines, which a compositor
 * draws or finds the ink box of, while other calls give out single faces, their metrics and
 * rendered glyphs. A FreeType face has one current size and one glyph slot, shared by its users,
 * so the public methods do their work under one mutex and set the size again before reading
 * metrics or glyphs. Faces and layouts handed out refer to the store's faces and must not be used
 * after the renderer is gone.
 */
#include "core/text/freetype/FreeTypeTextRenderer.h"

#include "core/text/freetype/FontFaceStore.h"
#include "core/text/freetype/FreeTypeGlyphs.h"
#include "core/text/freetype/FreeTypeLayout.h"
#include "core/text/freetype/TextCompositor.h"

#include <cstdlib>

namespace engine2d
{

namespace
{

// The store's faces are what callers hold as FontFace.
FT_Face freeTypeFace(FontFace* face)
{
    return reinterpret_cast<FT_Face>(face);
}

} // namespace

// The order of the members matters: glyphs refers to the store in faces, and compositor to glyphs
// and the store's library, so they are built in this order and destroyed in reverse.
struct FreeTypeTextRenderer::Impl
{
    std::unique_ptr<FontFaceStore> faces;
    FreeTypeGlyphs glyphs;
    TextCompositor compositor;

    explicit Impl(std::unique_ptr<FontFaceStore> store)
        : faces(std::move(store)), glyphs(*faces), compositor(faces->getLibrary(), glyphs)
    {
    }

    bool layout(const std::string& text, const TextFont& font, float maxWidth,
                FreeTypeLayout& laid)
    {
        return layOutText(*faces, glyphs, text, font, maxWidth, laid);
    }

    // The lines a layout is drawn with into a box of that width: its own, or its text wrapped
    // again into rewrapped when the width could break it elsewhere. Null when no font can be
    // had.
    const std::vector<LaidLine>* linesForWidth(const FreeTypeLayout& laid, float width,
                                               FreeTypeLayout& rewrapped)
    {
        // Lines no wider than the box and unbroken by wrapping wrap no differently in it.
        if (width == laid.maxWidth || (!laid.isWrapped && width >= laid.width))
        {
            // A layout made 120 wide at a maxWidth of 200 without wrapping serves a box of 150 as
            // it is; had it wrapped, that box would need new lines.
            return &laid.lines;
        }
        // The result may point into rewrapped, which the caller must keep until it is done with
        // the lines.
        return layout(laid.text, laid.font, width, rewrapped) ? &rewrapped.lines : nullptr;
    }
};

TextRenderer* TextRenderer::shared()
{
    // Built on the first call and kept until the program ends; when FreeType or fontconfig fails
    // to start, later calls return null without another try.
    static std::unique_ptr<FreeTypeTextRenderer> renderer = FreeTypeTextRenderer::create();
    return renderer.get();
}

std::unique_ptr<FreeTypeTextRenderer> FreeTypeTextRenderer::create()
{
    std::unique_ptr<FontFaceStore> faces = FontFaceStore::create();
    if (faces == nullptr)
    {
        return nullptr;
    }
    return std::unique_ptr<FreeTypeTextRenderer>(
        new FreeTypeTextRenderer(std::make_unique<Impl>(std::move(faces))));
}

FreeTypeTextRenderer::FreeTypeTextRenderer(std::unique_ptr<Impl> impl) : m_impl(std::move(impl))
{
}

FreeTypeTextRenderer::~FreeTypeTextRenderer() = default;

bool FreeTypeTextRenderer::addFontFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_impl->faces->addFontFolder(folder);
}

bool FreeTypeTextRenderer::addFontData(const std::string& name,
                                       const std::function<ByteBuffer()>& read)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The store calls read while the mutex is held, so read must not call back into this renderer:
    // the mutex cannot be locked twice by one thread.
    return m_impl->faces->addFontData(name, read);
}

// True also when the name leads only to a substitute, since the store falls back to the system
// font: it tells that text can be drawn, not that the named font exists.
bool FreeTypeTextRenderer::hasFont(const TextFont& font)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return font.sizePx > 0 && font.sizePx <= kMaxFontSizePx &&
           FontFaceStore::setSize(m_impl->faces->faceFor(font.name), font.sizePx);
}

// The size in font is not used: one face serves all sizes, and faceMetrics and renderGlyph set
// theirs on each call. The store owns the face, so the caller must not free it.
FontFace* FreeTypeTextRenderer::faceFor(const TextFont& font)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return reinterpret_cast<FontFace*>(m_impl->faces->faceFor(font.name));
}

bool FreeTypeTextRenderer::faceMetrics(FontFace* face, int sizePx, FontFaceMetrics& metrics)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const FT_Face sized = freeTypeFace(face);
    if (sizePx <= 0 || !FontFaceStore::setSize(sized, sizePx))
    {
        return false;
    }
    const FT_Size_Metrics& size = sized->size->metrics;
    // Shifting by 6 turns 1/64 pixels into whole ones: 832 becomes 13 and -256 becomes -4, so the
    // descender stays negative here, unlike a line's descent.
    metrics.ascender = size.ascender >> 6;
    metrics.descender = size.descender >> 6;
    metrics.maxAdvance = size.max_advance >> 6;
    return true;
}

unsigned int FreeTypeTextRenderer::glyphIndexOf(FontFace* face, char32_t code)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return face != nullptr ? FT_Get_Char_Index(freeTypeFace(face), code) : 0;
}

// Goes past the cache of FreeTypeGlyphs and renders on each call; on failure glyph is left as it
// was.
bool FreeTypeTextRenderer::renderGlyph(FontFace* face, int sizePx, unsigned int index,
                                       RenderedGlyph& glyph)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const FT_Face sized = freeTypeFace(face);
    if (sizePx <= 0 || !FontFaceStore::setSize(sized, sizePx) ||
        FT_Load_Glyph(sized, index, FT_LOAD_RENDER) != 0)
    {
        return false;
    }
    const FT_GlyphSlot slot = sized->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
    {
        return false;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.advance = slot->advance.x >> 6;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.pitch = bitmap.pitch;
    glyph.isMono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    // Copied: the slot's bitmap is overwritten by the next glyph any caller loads.
    const std::size_t bytes =
        bitmap.buffer != nullptr
            ? static_cast<std::size_t>(std::abs(bitmap.pitch)) * static_cast<std::size_t>(bitmap.rows)
            : 0;
    // Rows keep FreeType's layout, so a reader steps by pitch and, when isMono is set, finds eight
    // pixels in a byte.
    glyph.pixels.assign(bitmap.buffer, bitmap.buffer + bytes);
    return true;
}

bool FreeTypeTextRenderer::measure(const std::string& text, const TextFont& font, float maxWidth,
                                   float& width, float& height)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    FreeTypeLayout laid;
    if (!m_impl->layout(text, font, maxWidth, laid))
    {
        return false;
    }
    width = laid.width;
    height = laid.height;
    return true;
}

std::unique_ptr<TextLayout> FreeTypeTextRenderer::layout(const std::string& text,
                                                         const TextFont& font, float maxWidth)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto laid = std::make_unique<FreeTypeLayout>();
    if (!m_impl->layout(text, font, maxWidth, *laid))
    {
        return nullptr;
    }
    return laid;
}

bool FreeTypeTextRenderer::drawLayout(const TextLayout& layout, const TextPaint& paint,
                                      float left, float top, float width, TextHAlign align,
                                      TextCanvas& canvas)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The cast is unchecked: the layout must come from this renderer's own layout method.
    const auto& laid = static_cast<const FreeTypeLayout&>(layout);
    FreeTypeLayout rewrapped;
    const std::vector<LaidLine>* lines = m_impl->linesForWidth(laid, width, rewrapped);
    if (lines == nullptr)
    {
        return false;
    }
    m_impl->compositor.drawLines(*lines, laid.font, paint, left, top, width, align, canvas);
    return true;
}

// Chooses its lines as drawLayout does, so the same layout and width give the ink of the same
// lines.
bool FreeTypeTextRenderer::inkBox(const TextLayout& layout, const TextPaint& paint, float left,
                                  float top, float width, TextHAlign align, TextInkBox& box)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto& laid = static_cast<const FreeTypeLayout&>(layout);
    FreeTypeLayout rewrapped;
    const std::vector<LaidLine>* lines = m_impl->linesForWidth(laid, width, rewrapped);
    if (lines == nullptr)
    {
        return false;
    }
    box = m_impl->compositor.inkOf(*lines, laid.font, paint, left, top, width, align);
    return true;
}

bool FreeTypeTextRenderer::draw(const std::string& text, const TextFont& font,
                                const TextPaint& paint, float left, float top, float width,
                                TextHAlign align, TextCanvas& canvas)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    FreeTypeLayout laid;
    // Wrapped to the box's width from the start, so the lines need no pass through linesForWidth.
    if (!m_impl->layout(text, font, width, laid))
    {
        return false;
    }
    m_impl->compositor.drawLines(laid.lines, font, paint, left, top, width, align, canvas);
    return true;
}

} // namespace engine2d
