/*
 * Turns the text of a layer's tile data into 32-bit gids, from either Base64 or comma-separated
 * decimals. The Base64 path decodes, optionally inflates, checks the size and assembles the gids
 * from bytes; the CSV path cuts the text at commas and hands each piece to parseTileGid. Both
 * clear the output first and report failure through the problem text.
 */
#include "core/tilemap_parallax_nodes/tmx_tile_data.h"

#include "core/support/base64.h"
#include "core/support/zip_utils.h"

#include <algorithm>
#include <charconv>

namespace engine2d
{
namespace
{

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string countText(uint64_t count)
{
    return std::to_string(count);
}

} // namespace

bool decodeBase64TileData(const std::string& text, bool isCompressed, uint64_t cells,
                          std::vector<uint32_t>& gids, std::string& problem)
{
    gids.clear();
    // The inflate call narrows this to unsigned int, so the count must be a real one: the largest
    // layer, 16777216 cells, needs 67108864 bytes, which fits.
    const uint64_t neededBytes = cells * 4;
    ByteBuffer bytes = base64Decode(reinterpret_cast<const unsigned char*>(text.data()),
                                    static_cast<unsigned int>(text.size()));
    if (bytes.empty())
    {
        problem = "the Base64 text does not decode to any bytes";
        return false;
    }
    if (isCompressed)
    {
        // The layer needs exactly cells × 4 bytes; a stream inflating further is refused.
        bytes = inflateBufferWithLimit(bytes.data(), static_cast<unsigned int>(bytes.size()),
                                       static_cast<unsigned int>(neededBytes), neededBytes);
        if (bytes.empty())
        {
            problem = "the compressed data does not inflate to at most " + countText(neededBytes) +
                      " bytes";
            return false;
        }
    }
    if (bytes.size() < neededBytes)
    {
        problem = "the data holds " + std::to_string(bytes.size()) + " bytes, the layer needs " +
                  countText(neededBytes);
        return false;
    }
    gids.resize(cells);
    for (uint64_t i = 0; i < cells; ++i)
    {
        // Assembling byte by byte gives the same gid on any processor: 05 00 00 80 becomes
        // 0x80000005, tile 5 with the horizontal flip bit.
        const unsigned char* b = bytes.data() + i * 4;
        gids[i] = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                  static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
    }
    return true;
}

bool decodeCsvTileData(const std::string& text, uint64_t cells, std::vector<uint32_t>& gids,
                       std::string& problem)
{
    gids.clear();
    // A text that ends in a comma (as a layer row may) has no empty last item.
    size_t end = text.size();
    while (end > 0 && isSpace(text[end - 1]))
    {
        --end;
    }
    if (end > 0 && text[end - 1] == ',')
    {
        --end;
    }
    uint64_t count = 0;
    size_t start = 0;
    // "1,2," is trimmed to "1,2" and yields two items, as start then passes end. Only one trailing
    // comma is dropped, so "1,2,," fails at item 3. The test on end keeps an empty text from
    // counting as one empty item.
    while (start <= end && end > 0)
    {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos || comma > end)
        {
            comma = end;
        }
        uint32_t gid = 0;
        if (!parseTileGid(text.data() + start, text.data() + comma, gid))
        {
            problem = "CSV item " + countText(count + 1) + " \"" +
                      text.substr(start, std::min<size_t>(comma - start, 32)) +
                      "\" is not a tile id";
            gids.clear();
            return false;
        }
        // Surplus items are not stored but are still parsed, so a malformed one fails the whole
        // text.
        if (count < cells)
        {
            gids.push_back(gid);
        }
        ++count;
        start = comma + 1;
    }
    if (count < cells)
    {
        problem = "the CSV data holds " + countText(count) + " tile ids, the layer needs " +
                  countText(cells);
        gids.clear();
        return false;
    }
    return true;
}

bool parseTileGid(const char* begin, const char* end, uint32_t& gid)
{
    while (begin < end && isSpace(*begin))
    {
        ++begin;
    }
    while (end > begin && isSpace(end[-1]))
    {
        --end;
    }
    if (begin == end)
    {
        return false;
    }
    uint32_t value = 0;
    const std::from_chars_result result = std::from_chars(begin, end, value);
    // Stopping before the end refuses "12x", and the error code refuses "-1" and 4294967296. The
    // caller's gid is written only on success.
    if (result.ec != std::errc() || result.ptr != end)
    {
        return false;
    }
    gid = value;
    return true;
}

} // namespace engine2d
