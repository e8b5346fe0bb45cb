#pragma once

#include "core/base/SGObject.h"
#include "core/math/SGRect.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

namespace engine2d
{

// One glyph of a bitmap font: its cell in the page image (pixels, origin top left), where the
// cell sits from the pen and the line top, and how far the pen then moves.
struct BMFontGlyphDef
{
    unsigned int charID = 0;
    SGRect rect;
    short xOffset = 0;
    short yOffset = 0;
    short xAdvance = 0;
};

// Padding of the glyph cells as the font file states it; kept for readers, not used in layout.
struct BMFontPadding
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A bitmap font read from a ".fnt" text file: glyphs, line height, padding, the one page image
// and kerning pairs. Shared by every label of the font through the process-wide cache below.
class SGBMFontConfiguration : public SGObject
{
public:
    // Longest font file read; a real one is a few hundred kilobytes.
    static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;
    // Glyph cells beyond this many pixels on a side are refused: no page image is that large.
    static constexpr float kMaxCellPixels = 16384.0f;

    // Autoreleased; null, after logging, when the file cannot be read.
    static SGBMFontConfiguration* create(const char* fntFile);

    SGBMFontConfiguration();
    ~SGBMFontConfiguration() override;

    bool initWithFNTfile(const char* fntFile);

    // Reads the file through the file utilities and parses it; the character set, or null
    // when nothing could be read.
    std::set<unsigned int>* parseConfigFile(const char* fntFile);
    // Parses the text of a font file; page names are resolved against fntFile. Lines that
    // carry values out of range are skipped with a log line. Returns the character set.
    std::set<unsigned int>* parseConfigText(const std::string& text, const char* fntFile);

    void parseInfoLine(const std::string& line);
    void parseCommonLine(const std::string& line, const char* fntFile);
    void parsePageLine(const std::string& line, const char* fntFile);
    void parseCharLine(const std::string& line, const char* fntFile);
    void parseKerningLine(const std::string& line, const char* fntFile);

    // The amount stored for the pair, 0 when there is none.
    int kerningBetween(unsigned short first, unsigned short second) const;
    // The glyph of the code, null when the font has none.
    const BMFontGlyphDef* glyphFor(unsigned int code) const;

    int getCommonHeight() const;
    const BMFontPadding& getPadding() const;
    // Full path of the page image; empty until a page line is read.
    const std::string& getAtlasName() const;
    // Every glyph id; null until parsing succeeded.
    const std::set<unsigned int>* getCharacterSet() const;
    size_t getGlyphCount() const;
    size_t getKerningCount() const;

private:
    std::unordered_map<unsigned int, BMFontGlyphDef> m_glyphs;
    int m_commonHeight = 0;
    BMFontPadding m_padding;
    std::string m_atlasName;
    std::unordered_map<uint32_t, int> m_kernings;
    std::unique_ptr<std::set<unsigned int>> m_characterSet;
};

// The configuration cached under the ".fnt" name exactly as passed, parsed on first use; null
// when the file yields nothing (nothing is then cached). Main thread.
SGBMFontConfiguration* loadFontConfiguration(const char* fntFile);
// Drops the cache; labels keep the configurations they hold.
void purgeFontConfigurations();

} // namespace engine2d
