/*
 * Parses points, sizes and rectangles from brace notation such as "{1,2}" and "{{1,2},{3,4}}".
 * Splitting and number conversion are separate steps: splitPair checks the shape and yields two
 * strings, and parsePair turns them into floats. The rectangle parser cuts its text into two pairs
 * and sends each through the same path. Null or malformed text gives a zero value, which callers
 * cannot tell from a real zero; only splitBracedPair reports failure.
 */
#include "core/math/geometry_text.h"

#include <cstdlib>
#include <locale.h>
#include <string_view>

namespace engine2d
{

namespace
{

// Numbers in these files always use a decimal point; a process locale with a decimal comma
// must not change how they read.
float parseNumber(const std::string& text)
{
    // Created on the first call and kept for the life of the process, so later calls reuse it.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    // If the locale could not be created, strtod is used and follows the process locale.
    const double value = cLocale != static_cast<locale_t>(0)
                             ? strtod_l(text.c_str(), nullptr, cLocale)
                             : std::strtod(text.c_str(), nullptr);
    // Conversion is lenient: text that does not start with a number reads as 0, and trailing
    // characters are ignored, so "1abc" gives 1.
    return static_cast<float>(value);
}

bool splitPair(std::string_view text, std::vector<std::string>& parts)
{
    parts.clear();
    const size_t open = text.find('{');
    const size_t close = text.find('}');
    // The order test rejects "}1,2{" and keeps the length computed below from wrapping around.
    // Text outside the braces is ignored.
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
    {
        return false;
    }
    const std::string_view content = text.substr(open + 1, close - open - 1);
    // A second "{" before the first "}" means nesting, as in a rectangle, which is not a pair.
    if (content.empty() || content.find('{') != std::string_view::npos)
    {
        return false;
    }
    // "{1,}" and "{,1}" have an empty part; "{1,2,3}" has three.
    size_t begin = 0;
    while (true)
    {
        const size_t comma = content.find(',', begin);
        parts.emplace_back(content.substr(
            begin, comma == std::string_view::npos ? std::string_view::npos : comma - begin));
        if (comma == std::string_view::npos)
        {
            break;
        }
        begin = comma + 1;
    }
    if (parts.size() != 2 || parts[0].empty() || parts[1].empty())
    {
        // Clearing ensures a failed split never hands back partial parts.
        parts.clear();
        return false;
    }
    return true;
}

bool parsePair(std::string_view text, float& first, float& second)
{
    std::vector<std::string> parts;
    if (!splitPair(text, parts))
    {
        return false;
    }
    // The outputs are written only once the split has succeeded.
    first = parseNumber(parts[0]);
    second = parseNumber(parts[1]);
    return true;
}

} // namespace

bool splitBracedPair(const char* text, std::vector<std::string>& parts)
{
    if (text == nullptr)
    {
        parts.clear();
        return false;
    }
    return splitPair(text, parts);
}

SGPoint SGPointFromString(const char* text)
{
    SGPoint point;
    if (text == nullptr || !parsePair(text, point.x, point.y))
    {
        return kSGPointZero;
    }
    return point;
}

SGSize SGSizeFromString(const char* text)
{
    SGSize size;
    if (text == nullptr || !parsePair(text, size.width, size.height))
    {
        return kSGSizeZero;
    }
    return size;
}

SGRect SGRectFromString(const char* text)
{
    if (text == nullptr)
    {
        return kSGRectZero;
    }
    // The content runs from the first "{" to the third "}": "{{x,y},{w,h}}".
    const std::string_view whole(text);
    const size_t open = whole.find('{');
    size_t close = whole.find('}');
    // The first "}" is already found, so two more searches reach the third. Stopping at npos
    // matters, because npos + 1 wraps to 0 and would restart the search.
    for (int found = 1; found < 3 && close != std::string_view::npos; ++found)
    {
        close = whole.find('}', close + 1);
    }
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
    {
        return kSGRectZero;
    }
    // "{{1,2},{3,4}}" leaves "{1,2},{3,4}".
    const std::string_view content = whole.substr(open + 1, close - open - 1);

    // The origin ends at the first "," after the first "}".
    const size_t originEnd = content.find('}');
    if (originEnd == std::string_view::npos)
    {
        return kSGRectZero;
    }
    // Searching from the origin's "}" skips the comma inside the origin: in "{1,2},{3,4}" it finds
    // index 5, not 2.
    const size_t comma = content.find(',', originEnd);
    if (comma == std::string_view::npos)
    {
        return kSGRectZero;
    }
    SGRect rect;
    if (!parsePair(content.substr(0, comma), rect.origin.x, rect.origin.y) ||
        !parsePair(content.substr(comma + 1), rect.size.width, rect.size.height))
    {
        // Returning the constant discards an origin that was parsed before the size failed.
        return kSGRectZero;
    }
    return rect;
}

} // namespace engine2d
