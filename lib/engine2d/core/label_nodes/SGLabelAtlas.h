#pragma once

#include "core/label_nodes/SGAtlasNode.h"
#include "core/label_nodes/SGLabelProtocol.h"

#include <string>

namespace engine2d
{

// An atlas node showing a byte string: each byte selects a cell of a character-map image whose
// cells run row by row from a first character. Main thread.
class SGLabelAtlas : public SGAtlasNode, public SGLabelProtocol
{
public:
    SGLabelAtlas();
    ~SGLabelAtlas() override;

    // Autoreleased; null when initialisation fails.
    static SGLabelAtlas* create(const char* string, const char* charMapFile, unsigned int itemWidth,
                                unsigned int itemHeight, unsigned int startCharMap);
    // From a property-list font description ("textureFilename", "itemWidth", "itemHeight",
    // "firstChar", "version"); null when a key is missing or the image cannot be loaded.
    static SGLabelAtlas* create(const char* string, const char* fntFile);

    bool initWithString(const char* string, const char* charMapFile, unsigned int itemWidth,
                        unsigned int itemHeight, unsigned int startCharMap);
    bool initWithString(const char* string, SGTexture2D* texture, unsigned int itemWidth,
                        unsigned int itemHeight, unsigned int startCharMap);
    bool initWithString(const char* string, const char* fntFile);

    void updateAtlasValues() override;
    // Rewrites every quad, grows the atlas when the text is longer than it holds, and sizes
    // the node to the text. Null counts as empty.
    void setString(const char* text) override;
    const char* getString() override;

private:
    std::string m_string;
    unsigned int m_mapStartChar = 0;
};

} // namespace engine2d
