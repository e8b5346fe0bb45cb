#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tilemapwriter
{

using Properties = std::vector<std::pair<std::string, std::string>>;

// How a layer's gids are stored.
enum class Encoding
{
    kBase64,
    kBase64Gzip,
    kBase64Zlib,
    kCsv,
    // One tile element per cell; an empty cell's element has no gid.
    kXml,
};

struct TmxTileset
{
    std::string name = "tiles";
    unsigned int firstGid = 1;
    int tileWidth = 8;
    int tileHeight = 8;
    int spacing = 0;
    int margin = 0;
    std::string image = "tiles.png";
    // Non-empty: the map refers to this external file (written by tilesetText) instead of
    // holding the tileset.
    std::string source;
    // Per tile id, properties of that tile.
    std::vector<std::pair<int, Properties>> tileProperties;
};

struct TmxLayer
{
    std::string name = "layer";
    int width = 0;
    int height = 0;
    std::vector<uint32_t> gids;
    Encoding encoding = Encoding::kBase64;
    // Empty: the attribute is left out.
    std::string visible;
    std::string opacity;
    int offsetX = 0;
    int offsetY = 0;
    Properties properties;
};

struct TmxObject
{
    std::string name;
    std::string type;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Non-empty: a polygon child with this points text.
    std::string polygon;
    Properties properties;
};

struct TmxObjectGroup
{
    std::string name = "objects";
    int offsetX = 0;
    int offsetY = 0;
    std::vector<TmxObject> objects;
    Properties properties;
};

struct TmxMap
{
    std::string orientation = "orthogonal";
    int width = 0;
    int height = 0;
    int tileWidth = 8;
    int tileHeight = 8;
    std::vector<TmxTileset> tilesets;
    std::vector<TmxLayer> layers;
    std::vector<TmxObjectGroup> objectGroups;
    Properties properties;
};

// The map as TMX text.
std::string tmxText(const TmxMap& map);
// A tileset file, as an external tileset reference names it.
std::string tilesetText(const TmxTileset& tileset);
// The gids as little-endian bytes, compressed and Base64-encoded as the encoding says (CSV
// gives comma-separated decimals, XML the tile elements).
std::string layerDataText(const std::vector<uint32_t>& gids, Encoding encoding);

} // namespace tilemapwriter
