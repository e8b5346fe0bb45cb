#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"
#include "core/math/SGSize.h"
#include "core/xml/SGSAXDelegator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine2d
{

class SGArray;
class SGDictionary;
class SGTMXLayerInfo;
class SGTMXObjectGroup;

// Reads a TMX map (an XML file or text) into layer, tileset and object-group records and
// property dictionaries, as the delegate of the SAX parser. Lives for one parse; the tiled
// map keeps the parts it needs. Main thread only.
class SGTMXMapInfo : public SGObject, public SGSAXDelegator
{
public:
    // External tilesets nested deeper than this (one naming itself, say) are not read.
    static constexpr int kMaxTilesetNesting = 8;

    SGTMXMapInfo();
    ~SGTMXMapInfo() override;

    // Autoreleased; null when the file cannot be read or is not well-formed XML.
    static SGTMXMapInfo* formatWithTMXFile(const char* tmxFile);
    // Autoreleased; relative paths in the text resolve against resourcePath. Null on failure.
    static SGTMXMapInfo* formatWithXML(const char* tmxString, const char* resourcePath);

    bool initWithTMXFile(const char* tmxFile);
    bool initWithXML(const char* tmxString, const char* resourcePath);
    // Also reads external tilesets. Virtual so a reader over another file layer can supply
    // the files (the fuzz target keeps them in memory).
    virtual bool parseXMLFile(const char* xmlFilename);
    // False for null or empty text.
    bool parseXMLString(const char* xmlString);

    virtual int getOrientation() const;
    virtual void setOrientation(int orientation);
    virtual const SGSize& getMapSize() const;
    virtual void setMapSize(const SGSize& size);
    virtual const SGSize& getTileSize() const;
    virtual void setTileSize(const SGSize& size);
    virtual SGArray* getLayers() const;
    virtual void setLayers(SGArray* layers);
    virtual SGArray* getTilesets() const;
    virtual void setTilesets(SGArray* tilesets);
    virtual SGArray* getObjectGroups() const;
    virtual void setObjectGroups(SGArray* groups);
    virtual int getParentElement() const;
    virtual void setParentElement(int element);
    virtual unsigned int getParentGID() const;
    virtual void setParentGID(unsigned int gid);
    virtual int getLayerAttribs() const;
    virtual void setLayerAttribs(int attribs);
    virtual bool getStoringCharacters() const;
    virtual void setStoringCharacters(bool storing);
    virtual SGDictionary* getProperties() const;
    virtual void setProperties(SGDictionary* properties);

    const char* getTMXFileName() const;
    void setTMXFileName(const char* fileName);
    const char* getCurrentString() const;
    void setCurrentString(const char* text);
    // Tile property dictionaries keyed by gid.
    SGDictionary* getTileProperties() const;
    void setTileProperties(SGDictionary* properties);

    void startElement(SGSAXParser* parser, const char* name, const char** attributes) override;
    void endElement(SGSAXParser* parser, const char* name) override;
    void textHandler(SGSAXParser* parser, const char* text, int length) override;

private:
    void internalInit(const char* tmxFileName, const char* resourcePath);
    // A path named in the map, made relative to the map file or the resource folder.
    std::string pathBesideMap(const std::string& source, bool slashAfterEmptyFolder) const;

    void startMap(const char** attributes);
    void startTileset(const char** attributes);
    void startTile(const char** attributes);
    void startLayer(const char** attributes);
    void startObjectGroup(const char** attributes);
    void startImage(const char** attributes);
    void startData(const char** attributes);
    void startObject(const char** attributes);
    void startProperty(const char** attributes);
    void startPolygon(const char** attributes);
    // A "tile" element inside XML-format layer data: one cell's gid.
    void addDataTile(const char** attributes);
    void endData();
    // Logs why the last layer gets no tiles, naming the map and the layer.
    void logLayerWithoutTiles(const std::string& problem) const;

    // The file name for messages; "(text)" for a map read from text.
    const char* sourceName() const;
    SGTMXLayerInfo* lastLayer() const;
    SGTMXObjectGroup* lastObjectGroup() const;
    SGDictionary* lastObject() const;

    int m_orientation = 0;
    SGSize m_mapSize;
    SGSize m_tileSize;
    Retained<SGArray> m_layers;
    Retained<SGArray> m_tilesets;
    Retained<SGArray> m_objectGroups;
    int m_parentElement = 0;
    unsigned int m_parentGID = 0;
    int m_layerAttribs = 0;
    bool m_isStoringCharacters = false;
    Retained<SGDictionary> m_properties;
    std::string m_tmxFileName;
    std::string m_resources;
    std::string m_currentString;
    Retained<SGDictionary> m_tileProperties;
    unsigned int m_currentFirstGID = 0;
    int m_tilesetNesting = 0;

    // How the layer data being read stores its gids; kNone outside a "data" element and for
    // data this reader does not read.
    enum class TileDataFormat
    {
        kNone,
        kBase64,
        kCsv,
        kXml,
    };
    TileDataFormat m_dataFormat = TileDataFormat::kNone;
    bool m_isInData = false;
    // Chunked data (an infinite map) is not read.
    bool m_isDataInChunks = false;
    // XML-format data: the gids so far (at most the layer's cells), how many tile elements
    // came, and the first one that named no valid gid.
    std::vector<uint32_t> m_dataGids;
    uint64_t m_dataTileCount = 0;
    std::string m_badDataTile;
};

} // namespace engine2d
