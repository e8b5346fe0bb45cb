/*
 * Reads the text form of a bitmap font description into glyph, kerning and padding tables, and
 * keeps loaded fonts in a cache shared by the process. A file is loaded whole, cut into lines, and
 * each line goes to a parser chosen by its opening words. Numbers are read wide and checked before
 * they are narrowed, so an out-of-range glyph or kerning line is dropped without spoiling the
 * rest. Labels then query the tables by character code, and loadFontConfiguration parses a file
 * when its name is not in the cache.
 */
#include "core/label_nodes/SGBMFontConfiguration.h"

#include "core/base/Retained.h"
#include "core/base/SGDictionary.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/log/SGLog.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace engine2d
{

namespace
{

Retained<SGDictionary>& configurationCache()
{
    // Starts out null; loadFontConfiguration creates the dictionary on demand and
    // purgeFontConfigurations drops it again.
    static Retained<SGDictionary> cache;
    return cache;
}

bool startsWith(const std::string& line, const char* prefix)
{
    return line.compare(0, std::strlen(prefix), prefix) == 0;
}

// The value of key (which ends in "="): the text after the key's first occurrence anywhere in
// the line, up to the next space or the line's end.
bool findValue(const std::string& line, const char* key, std::string& value)
{
    // In "char id=65 x=10 xoffset=2" the key "x=" is found at 11, so the value starts at 13 and is
    // "10". The equals sign in the key keeps it from matching inside "xoffset=".
    const size_t at = line.find(key);
    if (at == std::string::npos)
    {
        return false;
    }
    const size_t begin = at + std::strlen(key);
    const size_t end = line.find(' ', begin);
    value = line.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    return true;
}

// Leading decimal digits (with a sign), as a scan conversion reads them; the rest is ignored.
// Values past the 64-bit range saturate, so range checks refuse them.
bool parseInteger(const char* text, long long& out, const char** rest = nullptr)
{
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    // When no digit was read, strtoll leaves end at the start, which tells a missing number from a
    // real 0.
    if (end == text)
    {
        return false;
    }
    out = value;
    if (rest != nullptr)
    {
        *rest = end;
    }
    return true;
}

// Leaves out untouched when the key is missing or has no number, so callers preset the value they
// want in that case. A fraction is cut off: "1.5" reads as 1.
bool readInteger(const std::string& line, const char* key, long long& out)
{
    std::string value;
    return findValue(line, key, value) && parseInteger(value.c_str(), out);
}

bool readFloat(const std::string& line, const char* key, float& out)
{
    std::string value;
    if (!findValue(line, key, value))
    {
        return false;
    }
    char* end = nullptr;
    // Also accepts "nan" and "inf", and turns an overflowing number into infinity; isCellValue
    // refuses these later.
    const float parsed = std::strtof(value.c_str(), &end);
    if (end == value.c_str())
    {
        return false;
    }
    out = parsed;
    return true;
}

bool fitsShort(long long value)
{
    return value >= std::numeric_limits<short>::min() && value <= std::numeric_limits<short>::max();
}

bool fitsInt(long long value)
{
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// The font file in the lines that report its refused values.
const char* fontName(const char* fntFile)
{
    return fntFile != nullptr ? fntFile : "(text)";
}

// Both ends of the range are allowed. The finite test comes first and turns away NaN and infinity.
bool isCellValue(float value)
{
    return std::isfinite(value) && value >= 0.0f && value <= SGBMFontConfiguration::kMaxCellPixels;
}

} // namespace

SGBMFontConfiguration* SGBMFontConfiguration::create(const char* fntFile)
{
    auto* configuration = new SGBMFontConfiguration();
    if (!configuration->initWithFNTfile(fntFile))
    {
        configuration->release();
        return nullptr;
    }
    configuration->autorelease();
    return configuration;
}

SGBMFontConfiguration::SGBMFontConfiguration() = default;

SGBMFontConfiguration::~SGBMFontConfiguration() = default;

// Succeeds once the file was read and is within the size limit, even if none of its lines was
// recognised, because parsing returns a set that may be empty but not null.
bool SGBMFontConfiguration::initWithFNTfile(const char* fntFile)
{
    return parseConfigFile(fntFile) != nullptr;
}

std::set<unsigned int>* SGBMFontConfiguration::parseConfigFile(const char* fntFile)
{
    if (fntFile == nullptr || *fntFile == '\0')
    {
        SGLogLoadFailure("bitmap font", "", "no file name given");
        return nullptr;
    }
    SGFileUtils* files = SGFileUtils::sharedFileUtils();
    const std::string path = files->fullPathForFilename(fntFile);
    const ByteBuffer bytes = files->getFileData(path.c_str(), "rb");
    const size_t size = bytes.size();
    if (bytes.empty())
    {
        SGLogLoadFailure("bitmap font", path, files->describeReadFailure(path));
        return nullptr;
    }
    // Checked before the text is copied into a string and parsed, which bounds the work a huge
    // file can cause.
    if (size > kMaxFileBytes)
    {
        SGLogLoadFailure("bitmap font", path,
                         std::to_string(size) + " bytes, above the limit of " +
                             std::to_string(kMaxFileBytes));
        return nullptr;
    }
    // The text ends at the first zero byte, as any text file read as a string.
    const char* text = bytes.chars();
    // The set belongs to this object, and the caller gets a borrowed pointer. The name is passed
    // on as given, for the log lines and for locating the glyph picture.
    std::set<unsigned int>* characters =
        parseConfigText(std::string(text, strnlen(text, size)), fntFile);
    if (m_atlasName.empty())
    {
        // Kept as read, as the lines are; but no glyph of it can be drawn.
        SGLogLoadFailure("bitmap font", path, "no page line names the glyph picture");
    }
    return characters;
}

// Walks the text line by line and ignores lines of an unknown kind. The prefixes include the first
// key, so a line whose keys come in another order, such as "info size" first, is not recognised.
std::set<unsigned int>* SGBMFontConfiguration::parseConfigText(const std::string& text,
                                                               const char* fntFile)
{
    m_characterSet = std::make_unique<std::set<unsigned int>>();
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
        {
            end = text.size();
        }
        const std::string line = text.substr(start, end - start);
        // Steps over the newline. For a last line without one, start becomes the size plus 1,
        // which ends the loop.
        start = end + 1;
        // The first matching kind decides: "chars c" is the count line, never a glyph.
        if (startsWith(line, "info face"))
        {
            parseInfoLine(line);
        }
        else if (startsWith(line, "common lineHeight"))
        {
            parseCommonLine(line, fntFile);
        }
        else if (startsWith(line, "page id"))
        {
            parsePageLine(line, fntFile);
        }
        else if (startsWith(line, "chars c"))
        {
            continue;
        }
        else if (startsWith(line, "char"))
        {
            parseCharLine(line, fntFile);
        }
        else if (startsWith(line, "kerning first"))
        {
            parseKerningLine(line, fntFile);
        }
    }
    return m_characterSet.get();
}

void SGBMFontConfiguration::parseInfoLine(const std::string& line)
{
    std::string value;
    if (!findValue(line, "padding=", value))
    {
        return;
    }
    // In file order: top, right, bottom, left. The values read before a bad one are kept.
    int* targets[] = {&m_padding.top, &m_padding.right, &m_padding.bottom, &m_padding.left};
    const char* cursor = value.c_str();
    // For "1,2,3,4" the first pass stores 1 and leaves the cursor on the comma; each later pass
    // requires that comma, steps over it and reads the next number.
    for (int i = 0; i < 4; ++i)
    {
        long long number = 0;
        if (i > 0)
        {
            if (*cursor != ',')
            {
                return;
            }
            ++cursor;
        }
        // The cursor moves to the first character after the digits, where the next pass expects
        // its comma.
        if (!parseInteger(cursor, number, &cursor) || !fitsInt(number))
        {
            return;
        }
        *targets[i] = static_cast<int>(number);
    }
}

void SGBMFontConfiguration::parseCommonLine(const std::string& line, const char* fntFile)
{
    long long height = 0;
    if (readInteger(line, "lineHeight=", height))
    {
        // A height out of range leaves the earlier value in place, as does a line without a
        // number.
        if (!fitsInt(height))
        {
            SGLogWarning("bitmap font %s: line height %lld out of range", fontName(fntFile), height);
            return;
        }
        m_commonHeight = static_cast<int>(height);
    }
}

void SGBMFontConfiguration::parsePageLine(const std::string& line, const char* fntFile)
{
    const size_t open = line.find('"');
    // The name is taken between quotes rather than with findValue, which would stop at the first
    // space in it. A missing opening quote carries npos over to close, so one test covers both.
    const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    if (close == std::string::npos)
    {
        SGLogError("bitmap font %s: page line without a quoted file name", fontName(fntFile));
        return;
    }
    // With the quotes at 15 and 21, the name starts at 16 and is 21 - 15 - 1 = 5 characters long.
    const std::string name = line.substr(open + 1, close - open - 1);
    // Resolved relative to the font file, or to an empty name when the text came without one.
    m_atlasName = SGFileUtils::sharedFileUtils()->fullPathFromRelativeFile(
        name, fntFile != nullptr ? fntFile : "");
}

// Builds the glyph in a local and stores it after the last check, so a refused line leaves neither
// a table entry nor a character behind.
void SGBMFontConfiguration::parseCharLine(const std::string& line, const char* fntFile)
{
    BMFontGlyphDef glyph;
    long long id = 0;
    if (readInteger(line, "id=", id))
    {
        // Labels look glyphs up by UTF-16 unit: a larger id could never be shown.
        if (id < 0 || id > 0xFFFF)
        {
            SGLogWarning("bitmap font %s: glyph id %lld is not a 16-bit code; line skipped",
                         fontName(fntFile), id);
            return;
        }
        glyph.charID = static_cast<unsigned int>(id);
    }
    readFloat(line, "x=", glyph.rect.origin.x);
    readFloat(line, "y=", glyph.rect.origin.y);
    readFloat(line, "width=", glyph.rect.size.width);
    readFloat(line, "height=", glyph.rect.size.height);
    if (!isCellValue(glyph.rect.origin.x) || !isCellValue(glyph.rect.origin.y) ||
        !isCellValue(glyph.rect.size.width) || !isCellValue(glyph.rect.size.height))
    {
        SGLogWarning("bitmap font %s: glyph %u has the cell (%g, %g, %g, %g), not within 0..%g; "
                    "line skipped",
                    fontName(fntFile), glyph.charID, glyph.rect.origin.x, glyph.rect.origin.y, glyph.rect.size.width,
                    glyph.rect.size.height, kMaxCellPixels);
        return;
    }
    // Preset to 0, which is what a missing offset or advance counts as.
    long long offsets[3] = {0, 0, 0};
    const char* keys[3] = {"xoffset=", "yoffset=", "xadvance="};
    for (int i = 0; i < 3; ++i)
    {
        // Checked before the casts to short below, which would otherwise change the number: 40000
        // does not fit, as the largest short is 32767.
        if (readInteger(line, keys[i], offsets[i]) && !fitsShort(offsets[i]))
        {
            SGLogWarning("bitmap font %s: glyph %u has %s%lld, out of range; line skipped",
                        fontName(fntFile), glyph.charID, keys[i], offsets[i]);
            return;
        }
    }
    glyph.xOffset = static_cast<short>(offsets[0]);
    glyph.yOffset = static_cast<short>(offsets[1]);
    glyph.xAdvance = static_cast<short>(offsets[2]);
    // A repeated id replaces the earlier glyph, so the last line wins, and the character set still
    // holds the id once.
    m_glyphs[glyph.charID] = glyph;
    m_characterSet->insert(glyph.charID);
}

// A missing number counts as 0. A repeated pair overwrites the earlier amount.
void SGBMFontConfiguration::parseKerningLine(const std::string& line, const char* fntFile)
{
    long long first = 0;
    long long second = 0;
    long long amount = 0;
    readInteger(line, "first=", first);
    readInteger(line, "second=", second);
    readInteger(line, "amount=", amount);
    if (!fitsInt(first) || !fitsInt(second) || !fitsInt(amount))
    {
        SGLogWarning("bitmap font %s: kerning pair (%lld, %lld, %lld) out of range; line "
                    "skipped",
                    fontName(fntFile), first, second, amount);
        return;
    }
    // Packs the pair into one key with the first code in the upper 16 bits: 65 and 86 give 65 *
    // 65536 + 86 = 4259926. kerningBetween must build its key the same way.
    const uint32_t key =
        (static_cast<uint32_t>(first) << 16) | (static_cast<uint32_t>(second) & 0xFFFFu);
    m_kernings[key] = static_cast<int>(amount);
}

int SGBMFontConfiguration::kerningBetween(unsigned short first, unsigned short second) const
{
    const auto found = m_kernings.find((static_cast<uint32_t>(first) << 16) | second);
    // A pair the font does not list needs no adjustment, hence 0.
    return found == m_kernings.end() ? 0 : found->second;
}

// The pointer leads into this object's table and must not outlive it; null means the font has no
// such glyph.
const BMFontGlyphDef* SGBMFontConfiguration::glyphFor(unsigned int code) const
{
    const auto found = m_glyphs.find(code);
    return found == m_glyphs.end() ? nullptr : &found->second;
}

int SGBMFontConfiguration::getCommonHeight() const
{
    return m_commonHeight;
}

const BMFontPadding& SGBMFontConfiguration::getPadding() const
{
    return m_padding;
}

const std::string& SGBMFontConfiguration::getAtlasName() const
{
    return m_atlasName;
}

const std::set<unsigned int>* SGBMFontConfiguration::getCharacterSet() const
{
    return m_characterSet.get();
}

size_t SGBMFontConfiguration::getGlyphCount() const
{
    return m_glyphs.size();
}

size_t SGBMFontConfiguration::getKerningCount() const
{
    return m_kernings.size();
}

// Looks the font up by the name as given, not by its resolved path, so two spellings of one file
// are parsed and cached separately.
SGBMFontConfiguration* loadFontConfiguration(const char* fntFile)
{
    if (fntFile == nullptr)
    {
        return nullptr;
    }
    Retained<SGDictionary>& cache = configurationCache();
    if (!cache)
    {
        cache.reset(SGDictionary::create());
    }
    // The cast holds because this function alone fills the cache, and with font configurations
    // only.
    if (auto* found = static_cast<SGBMFontConfiguration*>(cache->objectForKey(fntFile)))
    {
        return found;
    }
    SGBMFontConfiguration* configuration = SGBMFontConfiguration::create(fntFile);
    // A failed load is not remembered, so the next call with this name tries the file again.
    if (configuration != nullptr)
    {
        cache->setObject(configuration, fntFile);
    }
    return configuration;
}

// Drops the dictionary as well as its entries; the next load creates a new one and parses its file
// afresh.
void purgeFontConfigurations()
{
    Retained<SGDictionary>& cache = configurationCache();
    if (cache)
    {
        cache->removeAllObjects();
        cache.reset();
    }
}

} // namespace engine2d
