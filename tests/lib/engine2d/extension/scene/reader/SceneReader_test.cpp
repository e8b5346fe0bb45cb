/*
 * Reads whole scene files and checks the node tree that comes out, the scene the reader remembers
 * for lookups by tag, and the messages printed when a file cannot be read. The fixture writes two
 * scenes in both forms, JSON and CSB, and most checks expect the two to behave alike. The reader
 * remembers one scene at a time, so the order of loads matters: a failed read keeps the scene
 * before it, while a root of another class or the freeing of the scene leaves nothing to find.
 * Hand-built CSB records test what happens when members are missing from their positions.
 */
#include "core/base/SGArray.h"
#include "core/sprite_nodes/SGSprite.h"
#include "extension/editor_format/ObjectFactory.h"
#include "extension/scene/components/SGComAttribute.h"
#include "extension/scene/components/SGComAudio.h"
#include "extension/scene/components/SGComController.h"
#include "extension/scene/components/SGComRender.h"
#include "extension/scene/reader/BaseTriggerCondition.h"
#include "lib/engine2d/extension/scene/scene_fixture.h"
#include "support/LogLines.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace engine2d::test
{
namespace
{

using extension::SceneReader;
using extension::SGComAttribute;
using extension::SGComAudio;
using extension::SGComController;
using extension::SGComRender;

// A root (tag 1) with a dropped sprite, a controller and an audio entry without a file (which
// only CSB accepts); "card" (every property set) with a
// sprite render "face" and an attribute store "stats", and under it "plain" (no property);
// an entry of another class that makes no node; "last" (tag 4).
const char* const kScene = R"({
  "classname": "SGNode", "objecttag": 1,
  "components": [
    {"classname": "SGSprite", "name": "rootface",
     "fileData": {"path": "cards.png", "resourceType": 0}},
    {"classname": "SGComController", "name": "logic"},
    {"classname": "SGComAudio", "name": "sfx", "fileData": {"path": "", "resourceType": 0}}
  ],
  "gameobjects": [
    {"classname": "SGNode", "objecttag": 2, "x": 40, "y": 60.5, "zorder": 3, "scalex": 2,
     "scaley": 0.5, "rotation": 90, "visible": 0,
     "components": [
       {"classname": "SGSprite", "name": "face",
        "fileData": {"path": "cards.png", "plistFile": null, "resourceType": 0}},
       {"classname": "SGComAttribute", "name": "stats",
        "fileData": {"path": "stats.json", "resourceType": 0}},
       {"classname": "NoSuchComponent", "name": "ghost"}
     ],
     "gameobjects": [{"classname": "SGNode"}]},
    {"classname": "SGSprite", "objecttag": 9},
    {"classname": "SGNode", "objecttag": 4}
  ]
})";

// Tags: root 0; "a" 1 with the grandchild "g" 5; "b" 5.
const char* const kTagScene = R"({
  "classname": "SGNode", "objecttag": 0,
  "gameobjects": [
    {"classname": "SGNode", "objecttag": 1, "gameobjects": [
      {"classname": "SGNode", "objecttag": 5, "x": 7}]},
    {"classname": "SGNode", "objecttag": 5, "x": 8}
  ]
})";

// The index is not checked here, so callers first make sure that the node has enough children.
SGNode* childAt(SGNode* node, unsigned int index)
{
    return static_cast<SGNode*>(node->getChildren()->objectAtIndex(index));
}

// An object whose members sit at the given positions, the others padded with empty texts,
// count members in all.
std::string positional(const std::map<int, std::string>& members, int count)
{
    std::string text = "{";
    for (int i = 0; i < count; ++i)
    {
        // Gaps are filled with members named after their position, which keeps the names distinct.
        // With objecttag 3 at position 1 and a count of 2, the result is {"_0": "", "objecttag":
        // 3}. Entries at or past the count are dropped silently, so the count has to be larger
        // than the highest position given.
        auto found = members.find(i);
        text += (i > 0 ? ", " : "") +
                (found != members.end() ? found->second : "\"_" + std::to_string(i) + "\": \"\"");
    }
    return text + "}";
}

// Prepares the files that the tests share. GoogleTest makes a new fixture object for each test, so
// the reader starts every test with no scene remembered.
class SceneReaderTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The "stats" entry of the first scene names this file, and it is opened while that scene
        // is being read, so it has to exist by then.
        writeText("stats.json", R"({"hp": 30})");
        writeScene("scene", kScene);
        writeScene("tags", kTagScene);
    }

    SceneReader reader;
};

TEST_F(SceneReaderTest, BuildsGameObjectsWithTheirComponentsInEitherForm)
{
    struct Case
    {
        const char* file;
        // Says where a sprite render goes: 0 keeps a plain node with the sprite as a child, 1
        // makes the sprite itself the game object.
        int attachMode;
    };
    for (const Case& c :
         {Case{"scene.json", 0}, Case{"scene.csb", 0}, Case{"scene.json", 1}, Case{"scene.csb", 1}})
    {
        SCOPED_TRACE(std::string(c.file) + " mode " + std::to_string(c.attachMode));
        SGNode* root = reader.createNodeWithSceneFile(c.file, c.attachMode);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getTag(), 1);
        // The entry calls this component "logic", yet it is found under its class name: a
        // controller does not take over the entry's name, while the audio and attribute components
        // do.
        EXPECT_NE(dynamic_cast<SGComController*>(root->getComponent("SGComController")), nullptr);
        const bool isCsb = std::string(c.file).find(".csb") != std::string::npos;
        // The audio entry has an empty path. JSON refuses it and CSB accepts it, so whether the
        // component is there has to follow the form of the file.
        EXPECT_EQ(dynamic_cast<SGComAudio*>(root->getComponent("sfx")) != nullptr, isCsb);
        // The root's render component is never attached; the entry of another class is left
        // out.
        EXPECT_EQ(root->getComponent("rootface"), nullptr);
        // Three game objects are listed, but the one of class SGSprite makes no node, which leaves
        // "card" and the last one.
        ASSERT_EQ(root->getChildrenCount(), 2u);

        // Children stand in file order: "card" comes first although its z order is 3 and that of
        // the last node is lower.
        SGNode* card = childAt(root, 0);
        EXPECT_EQ(card->getTag(), 2);
        EXPECT_FLOAT_EQ(card->getPositionX(), 40.0f);
        EXPECT_FLOAT_EQ(card->getPositionY(), 60.5f);
        EXPECT_EQ(card->getZOrder(), 3);
        EXPECT_FLOAT_EQ(card->getScaleX(), 2.0f);
        EXPECT_FLOAT_EQ(card->getScaleY(), 0.5f);
        EXPECT_FLOAT_EQ(card->getRotation(), 90.0f);
        EXPECT_FALSE(card->isVisible());
        auto* stats = dynamic_cast<SGComAttribute*>(card->getComponent("stats"));
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(stats->getInt("hp", -1), 30);
        // The factory knows no such class, so the entry is skipped and the components around it
        // are still attached.
        EXPECT_EQ(card->getComponent("ghost"), nullptr);

        // Where "plain" sits depends on the attach mode, so each branch finds it and the shared
        // checks follow after them.
        SGNode* plain = nullptr;
        if (c.attachMode == 0)
        {
            // A plain node shows the sprite as a child and keeps the render component.
            EXPECT_EQ(dynamic_cast<SGSprite*>(card), nullptr);
            auto* face = dynamic_cast<SGComRender*>(card->getComponent("face"));
            ASSERT_NE(face, nullptr);
            ASSERT_NE(dynamic_cast<SGSprite*>(face->getNode()), nullptr);
            EXPECT_EQ(face->getNode()->getParent(), card);
            ASSERT_EQ(card->getChildrenCount(), 2u);
            // Takes whichever of the two children is not the sprite, so the check does not depend
            // on which was added first.
            plain = childAt(card, 1) == face->getNode() ? childAt(card, 0) : childAt(card, 1);
        }
        else
        {
            // The sprite is the game object itself and carries the other components.
            EXPECT_NE(dynamic_cast<SGSprite*>(card), nullptr);
            // In this mode the render component serves only to make the sprite and is not
            // attached, so the sole child left is "plain".
            EXPECT_EQ(card->getComponent("face"), nullptr);
            ASSERT_EQ(card->getChildrenCount(), 1u);
            plain = childAt(card, 0);
        }
        // JSON applies every property with its default; CSB leaves the node's own, which are
        // the same values.
        EXPECT_TRUE(plain->isVisible());
        // "plain" gives no tag in the file, and -1 is the value of a node whose tag was not set.
        EXPECT_EQ(plain->getTag(), -1);
        EXPECT_FLOAT_EQ(plain->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(plain->getScaleY(), 1.0f);
        EXPECT_EQ(childAt(root, 1)->getTag(), 4);
    }
}

TEST_F(SceneReaderTest, PicksTheFormByTheExtensionInAnyCase)
{
    folder.write("copy.Json", folder.read("scene.json"));
    folder.write("copy.JSON", folder.read("scene.json"));
    folder.write("copy.Csb", folder.read("scene.csb"));
    // Holds the same valid JSON as the others, so only its extension can be the reason for the
    // refusal.
    folder.write("copy.txt", folder.read("scene.json"));
    EXPECT_NE(reader.createNodeWithSceneFile("copy.Json"), nullptr);
    EXPECT_NE(reader.createNodeWithSceneFile("copy.JSON"), nullptr);
    EXPECT_NE(reader.createNodeWithSceneFile("copy.Csb"), nullptr);
    // Another extension gives one whole line, once.
    testing::internal::CaptureStderr();
    EXPECT_EQ(reader.createNodeWithSceneFile("copy.txt"), nullptr);
    EXPECT_EQ(reader.createNodeWithSceneFile("copy.txt"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Engine2d: read json file extension [copy.txt] error! scene reader: cannot load "
              "\"copy.txt\": the extension is neither .json nor .csb\n");
    // A name with no extension at all is refused too, even though scene.json and scene.csb both
    // exist; the reader does not try extensions on its own.
    EXPECT_EQ(reader.createNodeWithSceneFile("scene"), nullptr);
}

// Each scene file that cannot be loaded gives null and one line on standard error naming the
// file and the cause; loading it again adds none.
TEST_F(SceneReaderTest, AFailedLoadNamesTheFileAndTheCauseOnce)
{
    writeText("empty.json", "");
    writeText("garbage.json", R"({"classname": )");
    writeText("empty.csb", "");
    writeText("garbage.csb", "no container here");
    // Here the class name is present but is a number, which has to count as missing text and not
    // be converted.
    writeText("no-class.json", R"({"gameobjects": [], "classname": 7})");
    writeText("sprite-root.json", R"({"classname": "Sprite"})");
    // These two are sound containers whose root is unfit: an object with no members and an array.
    // They pass the container checks and are refused only when the root is looked at.
    folder.write("no-members.csb", scenewriter::writeCsbDocument(parse("{}")));
    folder.write("array-root.csb", scenewriter::writeCsbDocument(parse(R"(["SGNode"])")));
    const std::string noGameObject =
        "the root is no game object: an object with its members at the positions of the "
        "binary form\n";
    // The folder's files as the search finds them.
    const std::string at = folder.file("");
    // Each cause is the start of the expected line, and those that end in a line break fix it to
    // its end. A file that is not found is named as it was asked for, the others by their full
    // path. The JSON text {"classname": with its trailing space has 14 characters, so the parser
    // stops at offset 14; "no container here" has 17 bytes, fewer than the 88 of the header.
    const std::pair<const char*, std::string> cases[] = {
        {"no-such-scene.json", "\"no-such-scene.json\": not found"},
        {"empty.json", "\"" + at + "empty.json\": empty file"},
        {"garbage.json", "\"" + at + "garbage.json\": JSON parse error at offset 14: "},
        {"no-such-scene.csb", "\"no-such-scene.csb\": not found"},
        {"empty.csb", "\"" + at + "empty.csb\": empty file"},
        {"garbage.csb", "\"" + at +
                            "garbage.csb\": damaged binary container: 17 bytes are too few "
                            "for the 88-byte header\n"},
        {"no-class.json", "\"" + at + "no-class.json\": the root has no \"classname\" text\n"},
        {"sprite-root.json", "\"" + at +
                                 "sprite-root.json\": the root's class \"Sprite\" is no game "
                                 "object (\"SGNode\")\n"},
        {"no-members.csb", "\"" + at + "no-members.csb\": " + noGameObject},
        {"array-root.csb", "\"" + at + "array-root.csb\": " + noGameObject},
    };
    for (const auto& [name, cause] : cases)
    {
        SCOPED_TRACE(name);
        testing::internal::CaptureStderr();
        EXPECT_EQ(reader.createNodeWithSceneFile(name), nullptr);
        const std::string first = testing::internal::GetCapturedStderr();
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the line begins with the cause. JSON parse errors end in the parser's own words,
        // which are left open here.
        EXPECT_EQ(first.rfind("Engine2d: scene reader: cannot load " + cause, 0), 0u) << first;
        EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 1) << first;

        // Captures afresh, so that the second load is judged alone: it must still return null but
        // print nothing.
        testing::internal::CaptureStderr();
        EXPECT_EQ(reader.createNodeWithSceneFile(name), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

// The container's own finding is the cause of the one failure line, on standard error and
// standard output alike, with no second line.
TEST_F(SceneReaderTest, ADamagedContainerGivesOneLineWithItsFinding)
{
    engine2d::extension::CsbOptions packed;
    packed.compress = true;
    std::vector<uint8_t> file = scenewriter::writeCsbDocument(parse(kTagScene), packed);
    // Puts together the inflated size from its low three bytes, lowest first, since the expected
    // message quotes it. Three bytes are enough for sizes below 16 MB, far more than this small
    // scene needs.
    const std::string bodySize = std::to_string(file[64] | file[65] << 8 | file[66] << 16);
    // Overwrites the two low bytes of the compressed size, giving 255 + 255 * 256 = 65535. The
    // upper bytes are zero for so small a scene, so the message can quote exactly this number.
    file[68] = 0xff;
    file[69] = 0xff;
    folder.write("overlong.csb", file);
    // The claimed 65535 bytes are far below the cap of 134217728, so what fails is the comparison
    // with the bytes really present, which is the file size less the 88-byte header.
    const std::string line =
        "Engine2d: scene reader: cannot load \"" + folder.file("overlong.csb") +
        "\": damaged binary container: a compressed body of 65535 bytes (inflating to " + bodySize +
        ") does not fit the " + std::to_string(file.size() - 88) +
        " bytes after the header or the 134217728-byte cap\n";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(reader.createNodeWithSceneFile("overlong.csb"), nullptr);
    // The whole text is compared and not just its start, so a second message from the container
    // code on either stream would fail the test.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), line);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), line);
}

TEST_F(SceneReaderTest, FindsNodesByTagDepthFirstInTheLastSceneRead)
{
    // Before the first read there is no scene to search, and the lookup has to give null.
    EXPECT_EQ(reader.getNodeByTag(0), nullptr);
    SGNode* root = reader.createNodeWithSceneFile("tags.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(reader.getNodeByTag(0), root);
    ASSERT_NE(reader.getNodeByTag(5), nullptr);
    // Two nodes carry tag 5. Going depth first, the search enters "a" and meets its child at x 7
    // before it comes to "b" at x 8; a search level by level would have given 8.
    EXPECT_FLOAT_EQ(reader.getNodeByTag(5)->getPositionX(), 7.0f);
    EXPECT_EQ(reader.getNodeByTag(6), nullptr);

    // Failed reads keep the scene read before.
    writeText("broken.json", R"({"classname": "SGNode", )");
    writeText("empty.json", "");
    writeRawCsb("array.csb", R"([1, 2])");
    folder.write("zero.csb", engine2d::extension::writeCsb(parse(kTagScene)));
    std::vector<uint8_t> cut = folder.read("tags.csb");
    // Keeps the 88-byte header and only 12 bytes of what follows, so the header promises more than
    // the file holds.
    cut.resize(100);
    folder.write("cut.csb", cut);
    // The failures happen at different stages, from a missing file or an unknown extension to a
    // root that is an array. None of them may replace the remembered scene before the new one is
    // known to be readable.
    for (const char* file :
         {"broken.json", "empty.json", "missing.json", "array.csb", "zero.csb", "cut.csb", "x.txt"})
    {
        SCOPED_TRACE(file);
        EXPECT_EQ(reader.createNodeWithSceneFile(file), nullptr);
        EXPECT_EQ(reader.getNodeByTag(0), root);
    }
}

TEST_F(SceneReaderTest, ForgetsAFreedScene)
{
    for (const char* file : {"tags.json", "tags.csb"})
    {
        SCOPED_TRACE(file);
        // The nodes made by the read are released automatically by the topmost pool. A pool of its
        // own lets the test free the scene at a chosen moment instead of at the end of a frame.
        SGAutoreleasePoolManager::sharedManager()->push();
        ASSERT_NE(reader.createNodeWithSceneFile(file), nullptr);
        ASSERT_NE(reader.getNodeByTag(5), nullptr);
        // The pool held the scene's only reference.
        SGAutoreleasePoolManager::sharedManager()->pop();
        // The reader does not keep the scene alive, so it has to notice that the scene is gone.
        // Searching through an old pointer here would walk freed nodes.
        EXPECT_EQ(reader.getNodeByTag(5), nullptr);
        EXPECT_EQ(reader.getNodeByTag(0), nullptr);
    }
}

TEST_F(SceneReaderTest, JsonRootOfAnotherClassGivesNoScene)
{
    writeText("other.json",
              R"({"classname": "SGSprite", "gameobjects": [{"classname": "SGNode"}]})");
    // Gives the reader a scene to remember first; without it, the null at the end would prove
    // nothing.
    ASSERT_NE(reader.createNodeWithSceneFile("tags.json"), nullptr);
    EXPECT_EQ(reader.createNodeWithSceneFile("other.json"), nullptr);
    // The read itself succeeded: its (empty) result is remembered.
    EXPECT_EQ(reader.getNodeByTag(0), nullptr);
}

TEST_F(SceneReaderTest, LeavesOutGameObjectsNestedTooDeep)
{
    std::string text;
    // With the limit at 256 this makes 276 nested objects. The root is at depth 0 and the
    // innermost at 275, so the last 19 have to be left out.
    const int levels = SceneReader::kMaxDepth + 20;
    for (int i = 0; i < levels; ++i)
    {
        text += R"({"classname": "SGNode", "gameobjects": [)";
    }
    for (int i = 0; i < levels; ++i)
    {
        // Each opening piece leaves one array and one object open, so every level needs both
        // closed, the array first.
        text += "]}";
    }
    writeText("deep.json", text);
    LogLines log;
    SGNode* node = reader.createNodeWithSceneFile("deep.json");
    ASSERT_NE(node, nullptr);
    int depth = 0;
    // Every object holds at most one child, so following the first child walks the whole chain.
    // The root itself is not counted, and the depth reached is the number of levels below it.
    while (node->getChildrenCount() > 0)
    {
        node = childAt(node, 0);
        ++depth;
    }
    EXPECT_EQ(depth, SceneReader::kMaxDepth);
    EXPECT_TRUE(log.contains("nested deeper than 256 levels")) << log.text();
}

// CSB scenes are read by member position; records with too few members, or with the wrong
// member at a position, are skipped and the rest of the scene is read.
TEST_F(SceneReaderTest, SkipsCsbRecordsTooShortForTheirPositions)
{
    // The class at position 1 and the tag at 2 are all that a childless object needs, so three
    // members make the shortest record that still gives a node with its tag.
    const std::string goodChild =
        positional({{1, R"("classname": "SGNode")"}, {2, R"("objecttag": 7)"}}, 2 + 1);
    // Ends before position 4, where the file data belongs.
    const std::string shortComponent = positional({{1, R"("classname": "SGSprite")"}}, 2);
    // Long enough, but position 1 holds a member called "kind". The value names a real component,
    // so the record is skipped only because the member's name is checked as well.
    const std::string unnamedComponent =
        positional({{1, R"("kind": "SGComController")"}, {4, R"("fileData": {})"}}, 5);
    // The file data is in its place but holds a path and nothing after it, so the sheet and the
    // resource type cannot be read by position.
    const std::string shortFileData = positional(
        {{1, R"("classname": "SGSprite")"}, {4, R"("fileData": {"path": "cards.png"})"}}, 5);
    // A sound object whose components are all unusable: the three above and an empty one. The
    // object itself must still be made.
    const std::string childWithComponents =
        positional({{1, R"("classname": "SGNode")"},
                    {2, R"("objecttag": 8)"},
                    {13, "\"components\": [" + shortComponent + ", " + unnamedComponent + ", " +
                             shortFileData + ", {}]"}},
                   14);
    // Five children: an empty one, one that ends before position 1, one with "name" where the
    // class should be, and two usable ones with the tags 7 and 8.
    const std::string children = "[{}, " + positional({{0, R"("classname": "SGNode")"}}, 1) + ", " +
                                 positional({{1, R"("name": "SGNode")"}}, 2) + ", " + goodChild +
                                 ", " + childWithComponents + "]";
    // The root needs less than a child does: its tag at position 0 is enough, and members past the
    // end count as absent. With no members at all, the file is refused.
    writeRawCsb("short_root.csb", positional({{0, R"("objecttag": 3)"}}, 1));
    writeRawCsb("no_members.csb", "{}");
    // In the root the game objects are at position 11 and the triggers at 13. The triggers are an
    // empty record and one with an empty event, which must not stop the rest from being read.
    writeRawCsb("children.csb", positional({{0, R"("objecttag": 3)"},
                                            {11, "\"gameobjects\": " + children},
                                            {13, R"("Triggers": [{}, {"events": [{}]}])"}},
                                           14));

    EXPECT_EQ(reader.createNodeWithSceneFile("no_members.csb"), nullptr);
    SGNode* root = reader.createNodeWithSceneFile("short_root.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getTag(), 3);
    EXPECT_EQ(root->getChildrenCount(), 0u);

    root = reader.createNodeWithSceneFile("children.csb");
    ASSERT_NE(root, nullptr);
    // Only the last two of the five children are left, so skipping a bad record does not end the
    // list.
    ASSERT_EQ(root->getChildrenCount(), 2u);
    EXPECT_EQ(childAt(root, 0)->getTag(), 7);
    SGNode* withComponents = childAt(root, 1);
    EXPECT_EQ(withComponents->getTag(), 8);
    // No children means that the incomplete sprite entry did not put a display on the node either.
    EXPECT_EQ(withComponents->getChildrenCount(), 0u);
    EXPECT_EQ(withComponents->getComponent("SGComRender"), nullptr);
    EXPECT_EQ(withComponents->getComponent("SGComController"), nullptr);
}

// A trigger condition that counts the live instances the factory made.
class CountedCondition : public extension::BaseTriggerCondition
{
public:
    CountedCondition()
    {
        ++alive;
    }
    ~CountedCondition() override
    {
        --alive;
    }

    // Shared by all instances. It goes back to 0 only when every instance made has also been
    // destroyed.
    static int alive;
};

int CountedCondition::alive = 0;

// The maker function that goes into the factory's record. The new object carries one reference,
// which whoever asked for it has to release.
SGObject* newCountedCondition()
{
    return new CountedCondition();
}

TEST_F(SceneReaderTest, ATriggerClassNamedAsAComponentIsLetGo)
{
    // The record is not used again by name; constructing it is what makes the class known to the
    // factory.
    const extension::ObjectFactory::TInfo condition("CountedCondition", newCountedCondition);
    writeScene("trigger", R"({"classname": "SGNode", "objecttag": 1,
                              "components": [{"classname": "CountedCondition", "name": "odd"}]})");
    for (const char* file : {"trigger.json", "trigger.csb"})
    {
        SCOPED_TRACE(file);
        SGNode* root = reader.createNodeWithSceneFile(file);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getComponent("odd"), nullptr);
        // The factory does make an object for this class, but a condition is no component and
        // cannot be attached. The reader has to release it at once, or the count would stay above
        // 0.
        EXPECT_EQ(CountedCondition::alive, 0);
    }
}

TEST_F(SceneReaderTest, PurgeForgetsTheSharedReaderAndItsTriggers)
{
    SceneReader* shared = SceneReader::sharedSceneReader();
    ASSERT_NE(shared->createNodeWithSceneFile("tags.json"), nullptr);
    EXPECT_STREQ(SceneReader::sceneReaderVersion(), "1.2.0.0");
    // The pointer in "shared" is not used after this call; the reader has to be fetched again.
    SceneReader::purge();
    SceneReader* fresh = SceneReader::sharedSceneReader();
    // Checks what the new reader remembers and not its address, since a new object may well be
    // given the address of the old one.
    EXPECT_EQ(fresh->getNodeByTag(0), nullptr);
}

} // namespace
} // namespace engine2d::test
