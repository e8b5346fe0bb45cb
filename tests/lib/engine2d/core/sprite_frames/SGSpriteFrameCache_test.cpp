/*
 * Checks how the shared sprite frame cache reads sheets, finds their textures, resolves aliases
 * and forgets frames. The tests write small property lists and images into the fixture's folder,
 * load them through the cache and look frames up by name. State carries over from one load to the
 * next: names already present keep their frames, and a sheet already read is skipped until
 * something is removed. The steps inside a test therefore depend on their order.
 */
#include "core/sprite_frames/SGSpriteFrameCache.h"

#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/textures/SGTexture2D.h"
#include "lib/engine2d/core/textures/texture_cache_fixture.h"

#include <gtest/gtest.h>

#include <string>

using engine2d::SGRect;
using engine2d::SGSpriteFrame;
using engine2d::SGSpriteFrameCache;
using engine2d::SGTexture2D;
using engine2d::SGTextureCache;

namespace
{

// Adds a writer for sheets and access to the shared cache to the texture cache fixture, whose
// folder and image writer the tests use for their files.
class SpriteFrameCacheTest : public engine2d_test::TextureCacheTest
{
protected:
    // The frame cache goes first because its frames can hold references to textures. The base
    // class then purges what it looks after.
    void purgeCaches() override
    {
        SGSpriteFrameCache::purgeSharedSpriteFrameCache();
        TextureCacheTest::purgeCaches();
    }

    // A sheet property list of the format (no "metadata" for -1) whose "frames" dictionary
    // holds the given XML; metadata names textureFileName when it is not empty.
    void writeSheet(const std::string& name, int format, const std::string& frames,
                    const std::string& textureFileName = "")
    {
        // Stays empty for a negative format, in which case textureFileName is not written either.
        std::string metadata;
        if (format >= 0)
        {
            metadata = "<key>metadata</key><dict><key>format</key><integer>" +
                       std::to_string(format) + "</integer>";
            if (!textureFileName.empty())
            {
                metadata += "<key>textureFileName</key><string>" + textureFileName + "</string>";
            }
            metadata += "</dict>";
        }
        // The strings go into the XML unescaped, so callers pass well-formed fragments and names
        // without markup characters.
        folder.write(name,
                     toBytes("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + metadata +
                             "<key>frames</key><dict>" + frames + "</dict></dict></plist>"));
    }

    // Asks for the shared instance on each call instead of storing it, so no pointer is left over
    // after purgeCaches().
    static SGSpriteFrameCache* cache()
    {
        return SGSpriteFrameCache::sharedSpriteFrameCache();
    }
};

TEST_F(SpriteFrameCacheTest, SheetFormatsGiveRectsOffsetsSizesAndRotation)
{
    // The numbers are in pixels and are compared with the pixel getters of the loaded frame.
    struct Case
    {
        const char* name;
        int format;
        const char* frame;
        SGRect rect;
        bool isRotated;
        float offsetX, offsetY, originalWidth, originalHeight;
    };
    // Original sizes in format 0 are read as magnitudes, so -64 gives 64. The second row uses the
    // lowest 32-bit integer: its magnitude, 2147483648, does not fit in an int, so it has to
    // become a float before the sign is dropped. Formats 1 and 2 get the same XML, which leaves
    // the format number as the reason why only the second is rotated. In format 3 the size comes
    // from spriteSize, 7 × 9, and not from the 99 × 99 in textureRect.
    const Case cases[] = {
        {"format 0, negated original size", 0,
         "<key>x</key><real>1</real><key>y</key><real>2</real><key>width</key><real>10</real>"
         "<key>height</key><real>20</real><key>offsetX</key><real>1.5</real>"
         "<key>offsetY</key><real>-2</real><key>originalWidth</key><integer>-64</integer>"
         "<key>originalHeight</key><integer>30</integer>",
         SGRect(1, 2, 10, 20), false, 1.5f, -2.0f, 64.0f, 30.0f},
        {"no metadata reads as format 0", -1,
         "<key>width</key><real>4</real><key>height</key><real>5</real>"
         "<key>originalWidth</key><integer>-2147483648</integer>",
         SGRect(0, 0, 4, 5), false, 0.0f, 0.0f, 2147483648.0f, 0.0f},
        {"format 1 is never rotated", 1,
         "<key>frame</key><string>{{3,4},{8,6}}</string><key>rotated</key><true/>"
         "<key>offset</key><string>{1,-1}</string><key>sourceSize</key><string>{10,8}</string>",
         SGRect(3, 4, 8, 6), false, 1.0f, -1.0f, 10.0f, 8.0f},
        {"format 2", 2,
         "<key>frame</key><string>{{3,4},{8,6}}</string><key>rotated</key><true/>"
         "<key>offset</key><string>{1,-1}</string><key>sourceSize</key><string>{10,8}</string>",
         SGRect(3, 4, 8, 6), true, 1.0f, -1.0f, 10.0f, 8.0f},
        {"format 3 takes only the origin of textureRect", 3,
         "<key>textureRect</key><string>{{5,6},{99,99}}</string>"
         "<key>spriteSize</key><string>{7,9}</string><key>textureRotated</key><true/>"
         "<key>spriteOffset</key><string>{-2,3}</string>"
         "<key>spriteSourceSize</key><string>{12,14}</string>",
         SGRect(5, 6, 7, 9), true, -2.0f, 3.0f, 12.0f, 14.0f},
        {"missing keys read as zero", 2, "", SGRect(), false, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    writeImage("sheet.png", 16, 16);
    // The texture is handed to the loader directly, which keeps the lookup of textures by name out
    // of this test.
    SGTexture2D* texture = SGTextureCache::sharedTextureCache()->addImage("sheet.png");
    ASSERT_NE(texture, nullptr);
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets its own file name, sheet0.plist, sheet1.plist and so on, so that none
        // depends on whether a sheet already read is read again.
        const std::string plist = "sheet" + std::to_string(index++) + ".plist";
        writeSheet(plist, c.format, std::string("<key>f</key><dict>") + c.frame + "</dict>");
        // Every case names its frame "f", and a name already in the cache keeps its old frame.
        // Without this removal the later cases would check the first case's frame.
        cache()->removeSpriteFrames();
        cache()->addSpriteFramesWithFile(plist.c_str(), texture);
        SGSpriteFrame* frame = cache()->spriteFrameByName("f");
        ASSERT_NE(frame, nullptr);
        engine2d_test::expectRectEq(frame->getRectInPixels(), c.rect);
        EXPECT_EQ(frame->isRotated(), c.isRotated);
        EXPECT_FLOAT_EQ(frame->getOffsetInPixels().x, c.offsetX);
        EXPECT_FLOAT_EQ(frame->getOffsetInPixels().y, c.offsetY);
        EXPECT_FLOAT_EQ(frame->getOriginalSizeInPixels().width, c.originalWidth);
        EXPECT_FLOAT_EQ(frame->getOriginalSizeInPixels().height, c.originalHeight);
        EXPECT_EQ(frame->getTexture(), texture);
    }

    // An unknown format, or "frames" that is not a dictionary, adds nothing.
    cache()->removeSpriteFrames();
    // 4 is one past the highest format in the table, and the frame itself is well formed, so the
    // format alone is the reason for refusing it.
    writeSheet("future.plist", 4,
               "<key>f</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>");
    cache()->addSpriteFramesWithFile("future.plist", texture);
    folder.write("odd.plist",
                 toBytes("<plist><dict><key>frames</key><string>f</string></dict></plist>"));
    cache()->addSpriteFramesWithFile("odd.plist", texture);
    EXPECT_EQ(cache()->spriteFrameByName("f"), nullptr);
}

TEST_F(SpriteFrameCacheTest, SheetsFindTheirTextureAndAreReadOnce)
{
    folder.makeFolder("ui");
    // The folder name has a dot and the sheet in it has none. The extension must be looked for in
    // the file name only: "ui.v2/nodot" leads to "ui.v2/nodot.png", while cutting at the last dot
    // of the whole path would lead to "ui.png".
    folder.makeFolder("ui.v2");
    writeImage("ui/atlas.png", 8, 8);
    writeImage("ui/buttons.png", 4, 4);
    writeImage("ui/plain.png", 2, 2);
    writeImage("ui.v2/nodot.png", 6, 6);
    const std::string frame = "<dict><key>frame</key><string>{{0,0},{2,2}}</string></dict>";
    // The texture name in the metadata is relative to the sheet's folder, so "atlas.png" is found
    // as "ui/atlas.png".
    writeSheet("ui/named.plist", 2, "<key>named</key>" + frame, "atlas.png");
    // With no texture named, the sheet's own path with the extension changed to .png is used.
    writeSheet("ui/buttons.plist", 2, "<key>button</key>" + frame);
    // Without metadata the sheet reads as format 0, which has no "frame" key. The frame is still
    // added, with a zero rectangle, and that is enough to check its texture.
    writeSheet("ui/plain.plist", -1, "<key>plain</key>" + frame);
    writeSheet("ui.v2/nodot", 2, "<key>nodot</key>" + frame);
    struct Case
    {
        const char* plist;
        const char* frame;
        const char* texture;
    };
    const Case cases[] = {
        {"ui/named.plist", "named", "ui/atlas.png"},
        {"ui/buttons.plist", "button", "ui/buttons.png"},
        {"ui/plain.plist", "plain", "ui/plain.png"},
        {"ui.v2/nodot", "nodot", "ui.v2/nodot.png"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.plist);
        cache()->addSpriteFramesWithFile(c.plist);
        SGSpriteFrame* loaded = cache()->spriteFrameByName(c.frame);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->getTexture(),
                  SGTextureCache::sharedTextureCache()->textureForKey(c.texture));
        // Needed beside the comparison above, which would also hold if the frame had no texture
        // and the key were unknown.
        EXPECT_NE(loaded->getTexture(), nullptr);
    }

    // Read once: a changed file is not read again, and existing names keep their frames.
    SGSpriteFrame* button = cache()->spriteFrameByName("button");
    // The rewritten sheet has one old name and one new one. "extra" shows whether the file was
    // read again, and "button" shows whether an existing frame was replaced.
    writeSheet("ui/buttons.plist", 2, "<key>button</key>" + frame + "<key>extra</key>" + frame);
    cache()->addSpriteFramesWithFile("ui/buttons.plist");
    EXPECT_EQ(cache()->spriteFrameByName("extra"), nullptr);
    cache()->removeSpriteFrameByName("no such frame"); // empties the loaded set
    cache()->addSpriteFramesWithFile("ui/buttons.plist");
    EXPECT_NE(cache()->spriteFrameByName("extra"), nullptr);
    // The same pointer as before the second reading, so the sheet added only the name that was
    // new.
    EXPECT_EQ(cache()->spriteFrameByName("button"), button);

    // Without its texture a sheet adds nothing and stays unread until the texture exists.
    // The refused sheet is an error line on standard error naming it.
    writeSheet("late.plist", 2, "<key>late</key>" + frame);
    // The capture covers just this one call and has to be ended before the text can be examined.
    testing::internal::CaptureStderr();
    cache()->addSpriteFramesWithFile("late.plist");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Engine2d: sprite frames: no texture "), std::string::npos) << err;
    EXPECT_NE(err.find(" for the sheet late.plist\n"), std::string::npos) << err;
    EXPECT_EQ(cache()->spriteFrameByName("late"), nullptr);
    writeImage("late.png", 2, 2);
    cache()->addSpriteFramesWithFile("late.plist");
    EXPECT_NE(cache()->spriteFrameByName("late"), nullptr);
    // No expectation follows these two calls: a missing sheet and a missing texture only have to
    // be survived.
    cache()->addSpriteFramesWithFile("missing.plist");
    cache()->addSpriteFramesWithFile("late.plist", "missing.png");
}

TEST_F(SpriteFrameCacheTest, AliasesAndRemoval)
{
    writeImage("sheet.png", 8, 8);
    writeImage("other.png", 8, 8);
    // The dictionary is left open so that "hero" can add its aliases before closing it. The other
    // users append the closing tag themselves.
    const std::string frame3 = "<dict><key>spriteSize</key><string>{2,2}</string>";
    // The empty dictionary among the aliases is not a string. It must be passed over without
    // costing the two aliases next to it.
    writeSheet("sheet.plist", 3,
               "<key>hero</key>" + frame3 +
                   "<key>aliases</key><array><string>hero-a</string><string>hero-b</string>"
                   "<dict/></array></dict>"
                   "<key>coin</key>" +
                   frame3 + "</dict><key>gem</key>" + frame3 + "</dict>");
    // An empty dictionary still makes a frame, and this sheet's texture is other.png, which
    // separates "star" from the frames of sheet.png.
    writeSheet("other.plist", 2, "<key>star</key><dict></dict>");
    cache()->addSpriteFramesWithFile("sheet.plist");
    cache()->addSpriteFramesWithFile("other.plist");
    SGSpriteFrame* hero = cache()->spriteFrameByName("hero");
    ASSERT_NE(hero, nullptr);
    // An alias leads to the same frame object, not to a copy of it.
    EXPECT_EQ(cache()->spriteFrameByName("hero-a"), hero);
    EXPECT_EQ(cache()->spriteFrameByName("hero-b"), hero);
    EXPECT_EQ(cache()->spriteFrameByName(nullptr), nullptr);

    // Through an alias the frame goes; the alias then finds nothing.
    cache()->removeSpriteFrameByName("hero-a");
    EXPECT_EQ(cache()->spriteFrameByName("hero"), nullptr);
    EXPECT_EQ(cache()->spriteFrameByName("hero-b"), nullptr);

    // Unused frames go; one held elsewhere stays.
    SGSpriteFrame* coin = cache()->spriteFrameByName("coin");
    // A second reference besides the cache's marks the frame as in use. "gem" and "star" have only
    // the cache's reference and are dropped.
    coin->retain();
    cache()->removeUnusedSpriteFrames();
    EXPECT_EQ(cache()->spriteFrameByName("coin"), coin);
    EXPECT_EQ(cache()->spriteFrameByName("gem"), nullptr);
    EXPECT_EQ(cache()->spriteFrameByName("star"), nullptr);
    // Balances the retain above. The cache still has its own reference to "coin".
    coin->release();

    // The sheets can be read again; removal by sheet or by texture takes only theirs.
    cache()->addSpriteFramesWithFile("sheet.plist");
    cache()->addSpriteFramesWithFile("other.plist");
    // "gem" was dropped as unused, so finding it shows that the removal also made the sheets
    // readable again.
    EXPECT_NE(cache()->spriteFrameByName("gem"), nullptr);
    cache()->removeSpriteFramesFromFile("other.plist");
    EXPECT_EQ(cache()->spriteFrameByName("star"), nullptr);
    EXPECT_NE(cache()->spriteFrameByName("gem"), nullptr);
    cache()->addSpriteFramesWithFile("other.plist");
    EXPECT_NE(cache()->spriteFrameByName("star"), nullptr) << "the sheet was forgotten";
    // "gem" and "coin" were cut from sheet.png and go. "star" belongs to other.png and stays.
    cache()->removeSpriteFramesFromTexture(
        SGTextureCache::sharedTextureCache()->textureForKey("sheet.png"));
    EXPECT_EQ(cache()->spriteFrameByName("gem"), nullptr);
    EXPECT_EQ(cache()->spriteFrameByName("coin"), nullptr);
    EXPECT_NE(cache()->spriteFrameByName("star"), nullptr);

    // Frames added in code replace what a name held.
    auto* mine = SGSpriteFrame::createWithTexture(nullptr, SGRect(0, 0, 1, 1));
    // Unlike a sheet, which leaves existing names alone, this call replaces the frame that "star"
    // had from other.plist.
    cache()->addSpriteFrame(mine, "star");
    EXPECT_EQ(cache()->spriteFrameByName("star"), mine);
    cache()->addSpriteFrame(nullptr, "star");
    cache()->removeSpriteFrames();
    EXPECT_EQ(cache()->spriteFrameByName("star"), nullptr);
}

} // namespace
