/*
 * Makes a label item from a character-map image: it builds the atlas label first and hands it to
 * the base class, which takes it as its child and adopts its size. Creation fails as a whole when
 * the label does.
 */
#include "core/menu_nodes/SGMenuItemAtlasFont.h"

#include "core/label_nodes/SGLabelAtlas.h"
#include "core/layers/create_initialised.h"

namespace engine2d
{

SGMenuItemAtlasFont* SGMenuItemAtlasFont::create(const char* text, const char* charMapFile,
                                                 unsigned int itemWidth, unsigned int itemHeight,
                                                 char startCharMap)
{
    // Null target and handler give an item that activates without calling a handler.
    return create(text, charMapFile, itemWidth, itemHeight, startCharMap, nullptr, nullptr);
}

SGMenuItemAtlasFont* SGMenuItemAtlasFont::create(const char* text, const char* charMapFile,
                                                 unsigned int itemWidth, unsigned int itemHeight,
                                                 char startCharMap, SGObject* target,
                                                 SEL_MenuHandler handler)
{
    return createInitialised<SGMenuItemAtlasFont>(
        [&](SGMenuItemAtlasFont* item)
        {
            return item->initWithString(text, charMapFile, itemWidth, itemHeight, startCharMap,
                                        target, handler);
        });
}

// The start character goes through unsigned char because plain char is signed on some platforms: a
// code of 200 held as −56 is passed on as 200, not as a negative number.
bool SGMenuItemAtlasFont::initWithString(const char* text, const char* charMapFile,
                                         unsigned int itemWidth, unsigned int itemHeight,
                                         char startCharMap, SGObject* target,
                                         SEL_MenuHandler handler)
{
    // A label that failed to load would draw nothing and divide by its empty grid: refuse it.
    SGLabelAtlas* label = SGLabelAtlas::create(text, charMapFile, itemWidth, itemHeight,
                                               static_cast<unsigned char>(startCharMap));
    if (label == nullptr)
    {
        // Returning before initWithLabel leaves the item without target, handler or label, and the
        // false result makes create return null.
        return false;
    }
    return initWithLabel(label, target, handler);
}

} // namespace engine2d
