/*
 * Turns characters into atlas glyphs and draws them as textured quads. acquireGlyphs fills the
 * parallel arrays of a run once per text; for each draw, beginGlyphBuffer picks the buffer of the
 * font's texture, drawGlyph adds the quads and endGlyphBuffer ends the pass. The same font size
 * must be used for acquiring and drawing, because it selects the cache and with it the texture the
 * atlas entries belong to.
 */
#include "gui/text/glyph_drawing.h"

#include "gui/font/IFontCache.h"
#include "gui/graphic/buffer/IBuffer.h"
#include "gui/graphic/render/IRenderBatch.h"
#include "gui/manager/UIManager.h"

namespace gui
{

void acquireGlyphs(const std::wstring& text, int fontSize, bool lineFeedsBreak,
                   std::vector<IAtlasRef*>& handles, GlyphRun& run)
{
    const std::size_t count = text.size();
    // Every array gets one entry per character, glyph or not, so an index into the text is valid
    // in all of them.
    handles.assign(count, nullptr);
    run.atlasmaps.assign(count, Atlasmap{});
    run.boxes.assign(count, Block{});
    run.advances.assign(count, 0);
    IFontCache* cache = UIManager::sharedManager()->getFontCache(fontSize);
    // A space advances as the font's own space does, so text measures as it draws; half the
    // size when the font has none.
    const int fontSpace = cache != nullptr ? cache->getAdvance(L' ', fontSize) : 0;
    // Without a font space, size 24 gives a space of 12; a tab at that size takes 48.
    const int spaceAdvance = fontSpace > 0 ? fontSpace : fontSize / 2;
    for (std::size_t i = 0; i < count; ++i)
    {
        const wchar_t character = text[i];
        if (character == L' ')
        {
            run.advances[i] = spaceAdvance;
        }
        else if (character == L'\t')
        {
            run.advances[i] = fontSize * 2;
        }
        else if (character == L'\n' && lineFeedsBreak)
        {
            // The entry keeps its null handle, empty box and zero advance.
            continue;
        }
        else if (cache != nullptr)
        {
            handles[i] = cache->acquireGlyph(static_cast<unsigned int>(character), fontSize,
                                             run.atlasmaps[i], run.boxes[i], run.advances[i]);
        }
    }
}

IBuffer* beginGlyphBuffer(IRenderBatch* batch, int fontSize, const float* matrix)
{
    IFontCache* cache = UIManager::sharedManager()->getFontCache(fontSize);
    if (batch == nullptr || cache == nullptr)
    {
        return nullptr;
    }
    IBuffer* buffer = batch->getBuffer(cache->getTexture());
    if (buffer != nullptr)
    {
        buffer->setMatrix(matrix);
        buffer->setClip(batch->getClip());
    }
    return buffer;
}

void endGlyphBuffer(IBuffer* buffer)
{
    if (buffer != nullptr)
    {
        // The matrix and clip belong to this pass only and must not carry over to whatever uses
        // the buffer next.
        buffer->setClip(nullptr);
        buffer->setMatrix(nullptr);
    }
}

void drawGlyph(IBuffer* buffer, float penX, float penY, const Block& box, const Atlasmap& atlas,
               const GlyphStyle& style)
{
    // The pen is cut to whole pixels before the box offset is added: a pen at 10.7 with a box
    // offset of 2 draws at 12.
    const auto at = [&](float x, float y)
    {
        return Block{static_cast<float>(static_cast<int>(x)) + box.x,
                     static_cast<float>(static_cast<int>(y)) + box.y, box.width, box.height};
    };
    if (style.hasOutline)
    {
        buffer->addQuad(at(penX + 1, penY + 1), atlas, style.clip, style.effectColor);
        buffer->addQuad(at(penX + 1, penY - 1), atlas, style.clip, style.effectColor);
        buffer->addQuad(at(penX - 1, penY + 1), atlas, style.clip, style.effectColor);
        buffer->addQuad(at(penX - 1, penY - 1), atlas, style.clip, style.effectColor);
    }
    buffer->addQuad(at(penX, penY), atlas, style.clip, style.color, style.color, style.color2,
                    style.color2);
}

} // namespace gui
