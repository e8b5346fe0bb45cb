/*
 * Turns a parsed TMX map into a node with layer children. Both init methods parse into a temporary
 * SGTMXMapInfo and pass it to buildFromMapInfo, which takes over the map's values and containers
 * and then creates the layers. Later look-ups by name or gid search the children or the retained
 * containers. The setters replace stored values only and do not rebuild layers that already exist.
 */
#include "core/tilemap_parallax_nodes/SGTMXTiledMap.h"
#include "core/tilemap_parallax_nodes/tmx_property.h"

#include "core/base/SGArray.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGString.h"
#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "core/tilemap_parallax_nodes/SGTMXLayer.h"
#include "core/tilemap_parallax_nodes/SGTMXLayerInfo.h"
#include "core/tilemap_parallax_nodes/SGTMXMapInfo.h"
#include "core/tilemap_parallax_nodes/SGTMXObjectGroup.h"
#include "core/tilemap_parallax_nodes/SGTMXTilesetInfo.h"
#include "core/tilemap_parallax_nodes/tmx_constants.h"
#include "core/tilemap_parallax_nodes/tmx_numbers.h"

#include <algorithm>

namespace engine2d
{

SGTMXTiledMap::SGTMXTiledMap() = default;

SGTMXTiledMap::~SGTMXTiledMap() = default;

SGTMXTiledMap* SGTMXTiledMap::create(const char* tmxFile)
{
    return createInitialised<SGTMXTiledMap>([&](SGTMXTiledMap* map)
                                            { return map->initWithTMXFile(tmxFile); });
}

SGTMXTiledMap* SGTMXTiledMap::createWithXML(const char* tmxString, const char* resourcePath)
{
    return createInitialised<SGTMXTiledMap>([&](SGTMXTiledMap* map)
                                            { return map->initWithXML(tmxString, resourcePath); });
}

bool SGTMXTiledMap::initWithTMXFile(const char* tmxFile)
{
    // Starts from zero because buildFromMapInfo only ever enlarges the content size.
    setContentSize(SGSize());
    // The map info is autoreleased and is not kept here, so whatever must outlive it has to be
    // retained in buildFromMapInfo.
    SGTMXMapInfo* mapInfo = SGTMXMapInfo::formatWithTMXFile(tmxFile);
    if (mapInfo == nullptr)
    {
        return false;
    }
    buildFromMapInfo(mapInfo);
    return true;
}

bool SGTMXTiledMap::initWithXML(const char* tmxString, const char* resourcePath)
{
    setContentSize(SGSize());
    SGTMXMapInfo* mapInfo = SGTMXMapInfo::formatWithXML(tmxString, resourcePath);
    if (mapInfo == nullptr)
    {
        return false;
    }
    buildFromMapInfo(mapInfo);
    return true;
}

void SGTMXTiledMap::buildFromMapInfo(SGTMXMapInfo* mapInfo)
{
    m_mapSize = mapInfo->getMapSize();
    m_tileSize = mapInfo->getTileSize();
    m_mapOrientation = mapInfo->getOrientation();
    setObjectGroups(mapInfo->getObjectGroups());
    setProperties(mapInfo->getProperties());
    m_tileProperties.reset(mapInfo->getTileProperties());

    // Counts the layers added, not the layers read, so skipped ones leave no gap: visible, hidden,
    // visible gives z-orders and tags 0 and 1.
    int index = 0;
    for (SGObject* object : *mapInfo->getLayers())
    {
        // Unchecked cast: the layer array must hold nothing but SGTMXLayerInfo objects.
        auto* layerInfo = static_cast<SGTMXLayerInfo*>(object);
        if (!layerInfo->m_bVisible)
        {
            continue;
        }
        SGTMXLayer* layer =
            SGTMXLayer::create(tilesetForLayerInfo(layerInfo, mapInfo), layerInfo, mapInfo);
        // One layer that cannot be created does not fail the whole map; the rest still load and
        // the index stays where it was.
        if (layer == nullptr)
        {
            SGLogError("SGTMXTiledMap: layer \"%s\" left out", layerInfo->m_sName.c_str());
            continue;
        }
        layer->buildTiles();
        // The qualified call bypasses virtual dispatch, so an addChild override in a subclass does
        // not run for these layers.
        SGNode::addChild(layer, index, index);
        ++index;
        // Width and height grow independently: layers of 320x480 and 640x160 give the map 640x480.
        const SGSize& layerSize = layer->getContentSize();
        const SGSize& mapSize = getContentSize();
        setContentSize(SGSize(std::max(mapSize.width, layerSize.width),
                              std::max(mapSize.height, layerSize.height)));
    }
}

SGTMXTilesetInfo* SGTMXTiledMap::tilesetForLayerInfo(SGTMXLayerInfo* layerInfo,
                                                     SGTMXMapInfo* mapInfo)
{
    const uint32_t* tiles = layerInfo->tilesForLayerSize();
    SGArray* tilesets = mapInfo->getTilesets();
    if (tiles == nullptr || tilesets == nullptr)
    {
        return nullptr;
    }
    const uint64_t cells = tmxCellCount(layerInfo->m_tLayerSize);
    // Searches from the last tileset back and takes the first that fits, so array order decides.
    // With first gids 1 and 101, a layer using gids 5 and 150 gets the second tileset; one whose
    // highest gid is 100 gets the first. Counting down to 1 and reading i - 1 keeps the unsigned
    // index from wrapping, and an empty array falls through to null.
    for (unsigned int i = tilesets->count(); i > 0; --i)
    {
        auto* tileset = static_cast<SGTMXTilesetInfo*>(tilesets->objectAtIndex(i - 1));
        // Gid 0 marks an empty cell. The mask drops the flip flags, which would otherwise make a
        // flipped tile's gid look large enough for almost any tileset.
        const bool isUsed =
            std::any_of(tiles, tiles + cells,
                        [tileset](uint32_t gid)
                        { return gid != 0 && (gid & kSGFlippedMask) >= tileset->m_uFirstGid; });
        if (isUsed)
        {
            return tileset;
        }
    }
    return nullptr;
}

SGTMXLayer* SGTMXTiledMap::layerNamed(const char* layerName) const
{
    SGArray* children = getChildren();
    if (children == nullptr || layerName == nullptr)
    {
        return nullptr;
    }
    for (SGObject* child : *children)
    {
        // Children need not be layers, so the cast filters out other nodes.
        auto* layer = dynamic_cast<SGTMXLayer*>(child);
        if (layer != nullptr && std::string(layer->getLayerName()) == layerName)
        {
            return layer;
        }
    }
    return nullptr;
}

SGTMXObjectGroup* SGTMXTiledMap::objectGroupNamed(const char* groupName) const
{
    if (!m_objectGroups || groupName == nullptr)
    {
        return nullptr;
    }
    for (SGObject* object : *m_objectGroups)
    {
        auto* group = dynamic_cast<SGTMXObjectGroup*>(object);
        // Building a std::string makes this compare the text and not the two pointers.
        if (group != nullptr && std::string(group->getGroupName()) == groupName)
        {
            return group;
        }
    }
    return nullptr;
}

SGString* SGTMXTiledMap::propertyNamed(const char* propertyName) const
{
    return tmxProperty(m_properties.get(), propertyName);
}

SGDictionary* SGTMXTiledMap::propertiesForGID(int gid) const
{
    // The gid is used as the key unmasked, so callers must strip flip flags first. An entry of
    // another type also gives null.
    return m_tileProperties ? dynamic_cast<SGDictionary*>(m_tileProperties->objectForKey(gid))
                            : nullptr;
}

const SGSize& SGTMXTiledMap::getMapSize() const
{
    return m_mapSize;
}

void SGTMXTiledMap::setMapSize(const SGSize& size)
{
    m_mapSize = size;
}

const SGSize& SGTMXTiledMap::getTileSize() const
{
    return m_tileSize;
}

void SGTMXTiledMap::setTileSize(const SGSize& size)
{
    m_tileSize = size;
}

int SGTMXTiledMap::getMapOrientation() const
{
    return m_mapOrientation;
}

void SGTMXTiledMap::setMapOrientation(int orientation)
{
    m_mapOrientation = orientation;
}

SGArray* SGTMXTiledMap::getObjectGroups() const
{
    return m_objectGroups.get();
}

void SGTMXTiledMap::setObjectGroups(SGArray* groups)
{
    m_objectGroups.reset(groups);
}

SGDictionary* SGTMXTiledMap::getProperties() const
{
    return m_properties.get();
}

void SGTMXTiledMap::setProperties(SGDictionary* properties)
{
    m_properties.reset(properties);
}

} // namespace engine2d
