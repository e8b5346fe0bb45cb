#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine2d
{

// Readers of one layer's tile data text. Each fills gids with the first cells gids of the
// text and returns true, or returns false with why in problem (for the reader's log line),
// leaving gids empty. Data holding more gids than cells gives the first cells of them.

// Base64 of little-endian 32-bit gids, inflated first when compressed (gzip or zlib).
bool decodeBase64TileData(const std::string& text, bool isCompressed, uint64_t cells,
                          std::vector<uint32_t>& gids, std::string& problem);

// Decimal gids separated by commas, with any whitespace around them.
bool decodeCsvTileData(const std::string& text, uint64_t cells, std::vector<uint32_t>& gids,
                       std::string& problem);

// One gid as decimal text from 0 to 4294967295 (flag bits included), with whitespace around
// it allowed; false for anything else.
bool parseTileGid(const char* begin, const char* end, uint32_t& gid);

} // namespace engine2d
