#pragma once

#include <cstdint>

namespace engine2d
{

// Map orientations.
enum
{
    SGTMXOrientationOrtho = 0,
    SGTMXOrientationHex = 1,
    SGTMXOrientationIso = 2,
};

// Bits of the map reader's layer attributes: how the current layer's data is encoded.
enum
{
    TMXLayerAttribNone = 1 << 0,
    TMXLayerAttribBase64 = 1 << 1,
    TMXLayerAttribGzip = 1 << 2,
    TMXLayerAttribZlib = 1 << 3,
};

// The element that receives the "property" elements read next.
enum
{
    TMXPropertyNone,
    TMXPropertyMap,
    TMXPropertyLayer,
    TMXPropertyObjectGroup,
    TMXPropertyObject,
    TMXPropertyTile,
};

// The top three bits of a gid flip the tile; the rest is the tile id.
constexpr uint32_t kSGTMXTileHorizontalFlag = 0x80000000u;
constexpr uint32_t kSGTMXTileVerticalFlag = 0x40000000u;
constexpr uint32_t kSGTMXTileDiagonalFlag = 0x20000000u;
constexpr uint32_t kSGFlipedAll = 0xE0000000u;
constexpr uint32_t kSGFlippedMask = 0x1FFFFFFFu;

// Most cells a layer may have (64 MiB of gids); larger layers in a file keep no tile data.
constexpr uint64_t kMaxTMXLayerCells = 16u * 1024u * 1024u;
// Most tiles a layer draws (about 100 MiB of quads); tiles past it are left out with a log line.
constexpr unsigned int kMaxLayerTiles = 1024u * 1024u;

} // namespace engine2d
