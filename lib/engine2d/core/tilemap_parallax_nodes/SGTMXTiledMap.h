#pragma once

#include "core/base/Retained.h"
#include "core/node/SGNode.h"

namespace engine2d
{

class SGArray;
class SGDictionary;
class SGString;
class SGTMXLayer;
class SGTMXLayerInfo;
class SGTMXMapInfo;
class SGTMXObjectGroup;
class SGTMXTilesetInfo;

// The node of a TMX map: one SGTMXLayer child per visible tile layer (z-order and tag count
// from 0), plus the map's object groups and properties for look-up. Retains those containers.
// Main (GL) thread only.
class SGTMXTiledMap : public SGNode
{
public:
    SGTMXTiledMap();
    ~SGTMXTiledMap() override;

    // Autoreleased; null when the map cannot be read.
    static SGTMXTiledMap* create(const char* tmxFile);
    static SGTMXTiledMap* createWithXML(const char* tmxString, const char* resourcePath);

    bool initWithTMXFile(const char* tmxFile);
    bool initWithXML(const char* tmxString, const char* resourcePath);

    // The first layer child with the name; null when none has it.
    SGTMXLayer* layerNamed(const char* layerName) const;
    SGTMXObjectGroup* objectGroupNamed(const char* groupName) const;
    SGString* propertyNamed(const char* propertyName) const;
    // The properties of the tile with the gid (without flag bits); null when it has none.
    SGDictionary* propertiesForGID(int gid) const;

    virtual const SGSize& getMapSize() const;
    virtual void setMapSize(const SGSize& size);
    virtual const SGSize& getTileSize() const;
    virtual void setTileSize(const SGSize& size);
    virtual int getMapOrientation() const;
    virtual void setMapOrientation(int orientation);
    virtual SGArray* getObjectGroups() const;
    virtual void setObjectGroups(SGArray* groups);
    virtual SGDictionary* getProperties() const;
    virtual void setProperties(SGDictionary* properties);

private:
    void buildFromMapInfo(SGTMXMapInfo* mapInfo);
    // The last tileset that some non-empty cell of the layer reaches (gid at or above its
    // first gid); null for a layer without tiles.
    SGTMXTilesetInfo* tilesetForLayerInfo(SGTMXLayerInfo* layerInfo, SGTMXMapInfo* mapInfo);

    SGSize m_mapSize;
    SGSize m_tileSize;
    int m_mapOrientation = 0;
    Retained<SGArray> m_objectGroups;
    Retained<SGDictionary> m_properties;
    Retained<SGDictionary> m_tileProperties;
};

} // namespace engine2d
