/*
 * Runs SGUserDefault against real files in a scratch folder and checks both the values it returns
 * and what is left on disk. Values live in "writable/UserDefault.plist"; an older
 * "cache/UserDefault.xml" is drained into it key by key as getters and setters touch those keys.
 * The shared instance holds changes in memory until flush or purge writes them. Tests therefore
 * prepare the files before asking for the instance, and drop it when they need to see what really
 * reached the disk.
 */
#include "core/user_default/SGUserDefault.h"

#include "lib/engine2d/core/file_utils/FileUtilsFixture.h"

#include <gtest/gtest.h>

#include <string>

using engine2d::SGUserDefault;
using engine2d::test::FileUtilsFixture;

namespace
{

class SGUserDefaultTest : public FileUtilsFixture
{
protected:
    // The body goes directly under the root element, so "<k>true</k>" defines the key "k". Call
    // this before sharedUserDefault, so that the instance finds the file at its first lookup.
    void writeLegacy(const std::string& body)
    {
        writeText("cache/UserDefault.xml",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefaultRoot>" + body +
                      "</userDefaultRoot>\n");
    }

    // A new instance over the same files, as after a restart.
    SGUserDefault* restart()
    {
        // Purging ends the old instance, so pointers taken before this call must not be used
        // again. It also writes pending values; a test that wants to prove an earlier flush has to
        // check that before restarting.
        SGUserDefault::purgeSharedUserDefault();
        return SGUserDefault::sharedUserDefault();
    }
};

TEST_F(SGUserDefaultTest, LegacyValuesMoveToTheStoreOnceAndTheFileGoes)
{
    writeLegacy("<k>true</k>");
    SGUserDefault* defaults = SGUserDefault::sharedUserDefault();
    EXPECT_EQ(SGUserDefault::getLegacyFilePath(), m_folder.file("cache/UserDefault.xml"));
    // The default is the opposite of the stored value, so a lookup that missed the legacy file
    // would fail here.
    EXPECT_TRUE(defaults->getBoolForKey("k", false));
    EXPECT_TRUE(m_folder.exists("cache/UserDefault.xml")); // an empty root, until the next lookup
    // Already flushed: a new instance reads it from the store, and the empty file goes.
    EXPECT_TRUE(restart()->getBoolForKey("k", false));
    EXPECT_FALSE(m_folder.exists("cache/UserDefault.xml"));
    // The legacy file is gone by now and the default is false, so true can only come from the
    // store.
    EXPECT_TRUE(SGUserDefault::sharedUserDefault()->getBoolForKey("k"));
}

TEST_F(SGUserDefaultTest, LegacyTextIsReadAsTheGetterAsks)
{
    writeLegacy("<b>yes</b><i>42</i><f>2.5</f><d>0.125</d><s> text &amp; more </s><none/>"
                "<other>7</other>");
    SGUserDefault* defaults = SGUserDefault::sharedUserDefault();
    // The legacy reader compares with the exact word, so "yes" gives false even though the default
    // is true. A value already in the store is judged differently: ValuesConvertBetweenKinds reads
    // "Yes" as true.
    EXPECT_FALSE(defaults->getBoolForKey("b", true)); // only "true" is true
    EXPECT_EQ(defaults->getIntegerForKey("i"), 42);
    EXPECT_EQ(defaults->getFloatForKey("f"), 2.5f);
    EXPECT_EQ(defaults->getDoubleForKey("d"), 0.125);
    EXPECT_EQ(defaults->getStringForKey("s"), " text & more ");
    EXPECT_EQ(defaults->getIntegerForKey("none", 9), 9); // an element without text is dropped
    EXPECT_EQ(readText("cache/UserDefault.xml").find("<none"), std::string::npos);
    // Migration goes one key at a time: "other" was never asked for, so it stays in the legacy
    // file while its neighbours leave.
    EXPECT_NE(readText("cache/UserDefault.xml").find("<other>7</other>"), std::string::npos);
}

TEST_F(SGUserDefaultTest, SettersDropTheLegacyValueFirst)
{
    writeLegacy("<level>3</level>");
    SGUserDefault* defaults = SGUserDefault::sharedUserDefault();
    defaults->setIntegerForKey("level", 8);
    // If the old element stayed, the next getter would find 3 in the legacy file and bring it back
    // over the new 8.
    EXPECT_EQ(readText("cache/UserDefault.xml").find("level"), std::string::npos);
    EXPECT_EQ(defaults->getIntegerForKey("level"), 8);
}

TEST_F(SGUserDefaultTest, AbsentKeysGiveTheDefaults)
{
    SGUserDefault* defaults = SGUserDefault::sharedUserDefault();
    EXPECT_FALSE(defaults->getBoolForKey("none"));
    EXPECT_TRUE(defaults->getBoolForKey("none", true));
    EXPECT_EQ(defaults->getIntegerForKey("none"), 0);
    EXPECT_EQ(defaults->getIntegerForKey("none", -3), -3);
    EXPECT_EQ(defaults->getFloatForKey("none"), 0.0f);
    EXPECT_EQ(defaults->getDoubleForKey("none", 1.5), 1.5);
    EXPECT_EQ(defaults->getStringForKey("none"), "");
    EXPECT_EQ(defaults->getStringForKey("none", "fallback"), "fallback");
    EXPECT_EQ(defaults->getStringForKey(nullptr, "fallback"), "fallback");
    defaults->setIntegerForKey(nullptr, 1); // ignored
}

TEST_F(SGUserDefaultTest, ValuesConvertBetweenKinds)
{
    SGUserDefault* defaults = SGUserDefault::sharedUserDefault();
    // Each key is stored as one kind and read back as four. Text gives its leading number, so
    // "12.75 apples" is 12.75 as a double and 12 as an integer, while "Yes" has no number and
    // gives 0.
    defaults->setStringForKey("text", "12.75 apples");
    defaults->setStringForKey("yes", "Yes");
    defaults->setBoolForKey("flag", true);
    defaults->setDoubleForKey("real", -2.75);
    defaults->setIntegerForKey("int", 5);
    // Far beyond the range of int: the integer getter stops at 2147483647 instead of overflowing.
    // Fractions are cut toward zero, so -2.75 reads as -2.
    defaults->setDoubleForKey("huge", 1e300);

    struct Case
    {
        const char* key;
        bool boolean;
        int integer;
        double real;
        const char* text;
    };
    const Case cases[] = {
        {"text", true, 12, 12.75, "12.75 apples"},
        {"yes", true, 0, 0.0, "Yes"},
        {"flag", true, 1, 1.0, "1"},
        {"real", true, -2, -2.75, "-2.75"},
        {"int", true, 5, 5.0, "5"},
        {"huge", true, 2147483647, 1e300, "1e+300"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(defaults->getBoolForKey(c.key), c.boolean);
        EXPECT_EQ(defaults->getIntegerForKey(c.key), c.integer);
        EXPECT_EQ(defaults->getDoubleForKey(c.key), c.real);
        EXPECT_EQ(defaults->getStringForKey(c.key), c.text);
    }
}

TEST_F(SGUserDefaultTest, FlushKeepsValuesAcrossRestarts)
{
    SGUserDefault* defaults = SGUserDefault::sharedUserDefault();
    defaults->setStringForKey("current-version-code", "1.0.7");
    defaults->setFloatForKey("volume", 0.3f);
    // A stored false must differ from an absent key, which is why it is read back below with the
    // default true.
    defaults->setBoolForKey("muted", false);
    EXPECT_FALSE(m_folder.exists("writable/UserDefault.plist")); // not before flush
    ASSERT_TRUE(defaults->flush());
    EXPECT_TRUE(m_folder.exists("writable/UserDefault.plist"));

    defaults = restart();
    EXPECT_EQ(defaults->getStringForKey("current-version-code"), "1.0.7");
    // Exact comparison on purpose: the text in the file must carry enough digits to give the same
    // float again.
    EXPECT_EQ(defaults->getFloatForKey("volume"), 0.3f);
    EXPECT_FALSE(defaults->getBoolForKey("muted", true));

    // Purging writes what was not flushed yet.
    defaults->setIntegerForKey("downloaded-version-code", 12);
    EXPECT_EQ(restart()->getIntegerForKey("downloaded-version-code"), 12);
}

TEST_F(SGUserDefaultTest, TheXMLFilePathNamesTheFileHoldingTheValues)
{
    SGUserDefault* defaults = SGUserDefault::sharedUserDefault();
    EXPECT_FALSE(SGUserDefault::isXMLFileExist()); // nothing stored yet
    defaults->setStringForKey("player", "Ada");
    ASSERT_TRUE(defaults->flush());
    const std::string path = SGUserDefault::getXMLFilePath();
    // In spite of the method's name the path is that of the property list, not of the legacy XML
    // file.
    EXPECT_EQ(path, m_folder.file("writable/UserDefault.plist"));
    EXPECT_TRUE(SGUserDefault::isXMLFileExist());
    const std::string stored = readText("writable/UserDefault.plist");
    EXPECT_NE(stored.find("<key>player</key>"), std::string::npos) << stored;
    EXPECT_NE(stored.find("<string>Ada</string>"), std::string::npos) << stored;
}

TEST_F(SGUserDefaultTest, AStoreThatCannotBeWrittenReportsIt)
{
    // Nothing creates the folder "missing", so flush has nowhere to write and must return false.
    m_fileUtils->setWritablePath(m_folder.file("missing/").c_str());
    SGUserDefault* defaults = SGUserDefault::sharedUserDefault();
    defaults->setIntegerForKey("a", 1);
    EXPECT_FALSE(defaults->flush());
    EXPECT_EQ(defaults->getIntegerForKey("a"), 1); // still there, still pending
}

TEST_F(SGUserDefaultTest, AnUnreadableStoreIsSetAsideNotOverwritten)
{
    // The text breaks off after a key, so it cannot be parsed and "a" falls back to the default 4.
    // The flush then writes a new store, and the old bytes must survive under the ".unreadable"
    // name.
    writeText("writable/UserDefault.plist", "<plist><dict><key>a</key>");
    SGUserDefault* defaults = SGUserDefault::sharedUserDefault();
    EXPECT_EQ(defaults->getIntegerForKey("a", 4), 4);
    defaults->setIntegerForKey("b", 2);
    ASSERT_TRUE(defaults->flush());
    EXPECT_EQ(readText("writable/UserDefault.plist.unreadable"), "<plist><dict><key>a</key>");
}

} // namespace
