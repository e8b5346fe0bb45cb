/*
 * Feeds dictionaries of string values to the character map reader and checks the texture path,
 * cell size and first character it fills in. Each case builds its own dictionary and varies only
 * the cell size and the content scale.
 */
#include "core/label_nodes/char_map_description.h"

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGString.h"

#include <gtest/gtest.h>

using namespace engine2d;

// Cell sizes are pixels divided by the content scale; a size no cell can have reads as 0,
// which the atlas then refuses, instead of wrapping to a huge side.
TEST(CharMapDescription, CellSizesInPointsOrZero)
{
    struct Case
    {
        const char* width;
        const char* height;
        float scale;
        unsigned int itemWidth;
        unsigned int itemHeight;
    };
    // Fractions are dropped: 33 / 2 = 16.5 gives 16. 2147483647 / 0.25 is beyond an unsigned int
    // and gives 0, while 8 / 0.25 still gives 32. With scale 0, neither 0 / 0 nor 8 / 0 is a
    // usable size.
    const Case cases[] = {
        {"16", "32", 1.0f, 16, 32},
        {"16", "33", 2.0f, 8, 16},
        {"-16", "32", 1.0f, 0, 32},
        {"2147483647", "8", 0.25f, 0, 32},
        {"0", "8", 0.0f, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        SGDictionary* dict = SGDictionary::create();
        dict->setObject(SGString::create("1"), "version");
        dict->setObject(SGString::create("digits.png"), "textureFilename");
        dict->setObject(SGString::create(c.width), "itemWidth");
        dict->setObject(SGString::create(c.height), "itemHeight");
        dict->setObject(SGString::create("48"), "firstChar");
        CharMapDescription description;
        // Reading succeeds even when a side comes out as 0.
        ASSERT_TRUE(readCharMapDescription(*dict, "digits.plist", "fonts/", c.scale, description));
        EXPECT_EQ(description.texturePath, "fonts/digits.png");
        EXPECT_EQ(description.itemWidth, c.itemWidth);
        EXPECT_EQ(description.itemHeight, c.itemHeight);
        EXPECT_EQ(description.firstChar, 48u);
    }
    // No frame loop runs here, so the pool is popped by hand to release the autoreleased objects.
    SGAutoreleasePoolManager::sharedManager()->pop();
}
