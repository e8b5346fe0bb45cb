#pragma once

#include "core/base/Retained.h"
#include "core/sprite_nodes/SGSpriteBatchNode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine2d
{

class SGDictionary;
class SGSprite;
class SGString;
class SGTMXLayerInfo;
class SGTMXMapInfo;
class SGTMXTilesetInfo;

// One tile layer of a map: a sprite batch with one quad per non-empty cell, all from one
// tileset image. Cells become real sprites only when asked for (tileAt) and are edited in
// place. Owns a copy of the layer's gids and the atlas-index array that maps each quad to its
// cell. Main (GL) thread only.
class SGTMXLayer : public SGSpriteBatchNode
{
public:
    SGTMXLayer();
    ~SGTMXLayer() override;

    // Autoreleased; null when the layer cannot be set up. The tileset may be null (a layer
    // without tiles).
    static SGTMXLayer* create(SGTMXTilesetInfo* tileset, SGTMXLayerInfo* layerInfo,
                              SGTMXMapInfo* mapInfo);
    // False, after logging, without layer or map info, for a layer too large to hold or when
    // the batch cannot be made. Gid data missing or shorter than the layer reads as empty.
    bool initWithTilesetInfo(SGTMXTilesetInfo* tileset, SGTMXLayerInfo* layerInfo,
                             SGTMXMapInfo* mapInfo);

    // Loads the tileset's image size and aliased filtering, reads the layer properties and
    // makes a quad for every non-empty cell. The map calls it once after creation.
    void buildTiles();

    // The cell's gid without flag bits; 0 for an empty cell, one outside the layer or after
    // releaseMap.
    unsigned int tileGIDAt(const SGPoint& cell);
    // Also gives the cell's flag bits through flags when it is not null.
    unsigned int tileGIDAt(const SGPoint& cell, uint32_t* flags);
    // The cell's sprite (made on first request, then a child of the layer); null for an empty
    // cell or one outside the layer.
    SGSprite* tileAt(const SGPoint& cell);
    // Puts gid (with flags) into the cell; gid 0 clears it. Refused, after logging, on a layer
    // without tileset; outside cells and released maps are ignored.
    void setTileGID(unsigned int gid, const SGPoint& cell);
    void setTileGID(unsigned int gid, const SGPoint& cell, uint32_t flags);
    void removeTileAt(const SGPoint& cell);
    // The cell's bottom-left corner in points.
    SGPoint positionAt(const SGPoint& cell);
    // The layer property under the name; null when absent.
    SGString* propertyNamed(const char* name) const;
    // Frees the gids and the atlas-index array: the quads still draw, cell operations stop.
    void releaseMap();
    const char* getLayerName() const;
    void setLayerName(const char* name);

    virtual const SGSize& getLayerSize() const;
    virtual void setLayerSize(const SGSize& size);
    virtual const SGSize& getMapTileSize() const;
    virtual void setMapTileSize(const SGSize& size);
    // The gids, row-major from the top row; null after releaseMap.
    virtual uint32_t* getTiles();
    // Copies layer width × height gids from tiles (null clears every cell).
    virtual void setTiles(const uint32_t* tiles);
    virtual SGTMXTilesetInfo* getTileSet() const;
    virtual void setTileSet(SGTMXTilesetInfo* tileset);
    virtual unsigned int getLayerOrientation() const;
    virtual void setLayerOrientation(unsigned int orientation);
    virtual SGDictionary* getProperties() const;
    virtual void setProperties(SGDictionary* properties);

    // Tiles are never added by callers.
    using SGSpriteBatchNode::addChild;
    void addChild(SGNode* child, int zOrder, int tag) override;
    // Removing a tile sprite empties its cell and drops its quad.
    using SGSpriteBatchNode::removeChild;
    void removeChild(SGNode* child, bool cleanup) override;
    // Orders the tile sprites by z without moving a quad: the quads stay in cell order, which
    // the atlas-index array and every cell edit rely on.
    void sortAllChildren() override;

    // Vertex z of the cell's tiles.
    int vertexZForPos(const SGPoint& cell) const;

private:
    // The cell's index in the gids, or -1 outside the layer.
    int cellIndex(const SGPoint& cell) const;
    bool hasCells() const;
    SGRect rectInPoints(uint32_t gid) const;
    void parseInternalProperties();
    void prepareReusedTile(const SGRect& rect);
    void setupTileSprite(SGSprite* sprite, const SGPoint& cell, uint32_t gid);
    void appendTileForGID(uint32_t gid, const SGPoint& cell);
    void insertTileForGID(uint32_t gid, const SGPoint& cell);
    void updateTileForGID(uint32_t gid, const SGPoint& cell);
    // Position of the cell's quad in the atlas (the cell must have one).
    unsigned int atlasIndexForExistantZ(unsigned int cell) const;
    // Whether the cell has a quad: cells of a layer without tileset, or past the tile cap,
    // hold a gid but were never given one.
    bool hasQuad(unsigned int cell) const;
    // Position a new quad for the cell takes: after every quad of a lower cell.
    unsigned int atlasIndexForNewZ(unsigned int cell) const;
    // Adds delta to the atlas index of every tile sprite at or after the position.
    void shiftSpriteAtlasIndexes(unsigned int from, int delta);

    SGSize m_layerSize;
    SGSize m_mapTileSize;
    std::vector<uint32_t> m_tiles;
    bool m_hasTiles = false;
    Retained<SGTMXTilesetInfo> m_tileset;
    unsigned int m_layerOrientation = 0;
    Retained<SGDictionary> m_properties;
    std::string m_layerName;
    uint8_t m_opacity = 255;
    int m_vertexZValue = 0;
    bool m_useAutomaticVertexZ = false;
    Retained<SGSprite> m_reusedTile;
    // For each quad, in atlas order, the index of the cell it shows; ascending.
    std::vector<unsigned int> m_atlasIndexArray;
    float m_contentScaleFactor = 1.0f;
};

} // namespace engine2d
