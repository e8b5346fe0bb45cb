/*
 * Loads node JSON through the NodeReader singleton, either straight from text or from files in the
 * fixture's folder, and checks the resulting SGNode trees, the recorded paths and the logged
 * lines. Well-formed files mostly come from timelinewriter layouts, while malformed, very deep or
 * very wide input is put together by hand. createNode builds the tree and also caches the file's
 * animation under the same name, so several tests use the reader and the action cache side by
 * side. Log capture has to start before the load it is meant to observe.
 */
#include "extension/editor_format/reader_file_path.h"
#include "lib/engine2d/extension/timeline/TimelineTest.h"
#include "support/LogLines.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

namespace engine2d::test
{
namespace
{

using namespace studio::timeline;
using timelinewriter::NodeLayout;
using timelinewriter::TimelineFileLayout;

using NodeReaderTest = TimelineTest;

NodeReader* reader()
{
    return NodeReader::getInstance();
}

SGNode* nodeFromOptions(const std::string& options)
{
    return reader()->loadNodeWithContent(R"({"nodeTree": {"classname": "Node", "options": )" +
                                         options + "}}");
}

// The node and all nodes under it.
size_t countNodes(SGNode* node)
{
    size_t count = 1;
    if (node->getChildren() != nullptr)
    {
        for (SGObject* child : *node->getChildren())
        {
            count += countNodes(static_cast<SGNode*>(child));
        }
    }
    return count;
}

// Gives -1 when the node carries no TimelineActionData, which keeps that case apart from 0, the
// tag read when the options name none. A null user object ends the same way, since dynamic_cast
// passes null through.
int actionTagOf(SGNode* node)
{
    auto* data = dynamic_cast<TimelineActionData*>(node->getUserObject());
    return data != nullptr ? data->getActionTag() : -1;
}

TEST_F(NodeReaderTest, CommonPropertiesApplyOnlyWhatDiffersFromTheDefaults)
{
    struct Case
    {
        const char* options;
        std::function<std::string(SGNode*)> read;
        const char* expected;
    };
    // Ten times the value, cut to a whole number, keeps one decimal: 0.5 gives 5 and 30 gives 300.
    const auto text = [](float value) { return std::to_string(static_cast<int>(value * 10)); };
    // An entry without "visible" is hidden, while a missing scaleY leaves the node's own scale:
    // scaleX 2 alone gives 20 and 10. An opacity of 256 ends up as 0. Blue 0 is applied because
    // the three channels are not all 255.
    const Case cases[] = {
        {"{}", [](SGNode* n) { return std::string(n->isVisible() ? "shown" : "hidden"); },
         "hidden"},
        {R"({"visible": true})",
         [](SGNode* n) { return std::string(n->isVisible() ? "shown" : "hidden"); }, "shown"},
        {"{}", [](SGNode* n) { return std::to_string(n->getTag()) + " " + std::to_string(actionTagOf(n)); },
         "0 0"},
        {R"({"tag": 4, "actionTag": 12})",
         [](SGNode* n) { return std::to_string(n->getTag()) + " " + std::to_string(actionTagOf(n)); },
         "4 12"},
        {R"({"x": 0, "y": 7, "scaleX": 2, "rotation": 30})",
         [&](SGNode* n) {
             return text(n->getPositionX()) + " " + text(n->getPositionY()) + " " +
                    text(n->getScaleX()) + " " + text(n->getScaleY()) + " " +
                    text(n->getRotation());
         },
         "0 70 20 10 300"},
        {R"({"rotationSkewX": 10, "rotationSkewY": 20, "skewX": 3, "skewY": 4})",
         [&](SGNode* n) {
             return text(n->getRotationX()) + " " + text(n->getRotationY()) + " " +
                    text(n->getSkewX()) + " " + text(n->getSkewY());
         },
         "100 200 30 40"},
        {R"({"anchorPointX": 0.5, "anchorPointY": 0})",
         [&](SGNode* n) { return text(n->getAnchorPoint().x) + " " + text(n->getAnchorPoint().y); },
         "5 0"},
        {R"({"colorR": 255, "colorG": 255, "colorB": 0, "opacity": 256})",
         [](SGNode* n) {
             return std::to_string(n->getColor().b) + " " + std::to_string(n->getOpacity());
         },
         "0 0"},
        {R"({"ZOrder": -2})", [](SGNode* n) { return std::to_string(n->getZOrder()); }, "-2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.options);
        SGNode* node = nodeFromOptions(c.options);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(c.read(node), c.expected);
    }
    // All three colour channels at 255 leave the node's own colour.
    SGNode* white = nodeFromOptions(R"({"colorR": 255, "colorG": 255, "colorB": 255})");
    EXPECT_EQ(white->getColor(), (sgColor3B{255, 255, 255}));
}

TEST_F(NodeReaderTest, BuildsTheTreeAndSkipsEntriesItCannotMake)
{
    // The entries tagged 4 to 8 cannot be made: an unknown class, no class, and three classes
    // whose options lack what they need. Tag 9 stands last to show that reading goes on after
    // them. "texturesPng" is one shorter than "textures", so b.plist has no image to pair with.
    const std::string text = R"({
        "textures": ["a.plist", "b.plist"], "texturesPng": ["a.png"],
        "nodeTree": {"classname": "Node", "options": {"tag": 1}, "children": [
            {"classname": "Node", "options": {"tag": 2}, "children": [
                {"classname": "Node", "options": {"tag": 3}}]},
            {"classname": "Unknown", "options": {"tag": 4}},
            {"options": {"tag": 5}},
            {"classname": "Particle", "options": {"tag": 6}},
            {"classname": "Text", "options": {"tag": 7}},
            {"classname": "Button", "options": {"tag": 8}},
            {"classname": "Node", "options": {"tag": 9}}]}})";
    LogLines logLines;
    SGNode* root = reader()->loadNodeWithContent(text);
    ASSERT_NE(root, nullptr);
    std::vector<std::string> tags;
    for (SGObject* child : *root->getChildren())
    {
        tags.push_back(std::to_string(static_cast<SGNode*>(child)->getTag()));
    }
    EXPECT_EQ(takeLines(tags), "2, 9");
    EXPECT_EQ(root->getChildByTag(2)->getChildrenCount(), 1u);
    EXPECT_NE(logLines.text().find("sprite sheet 1"), std::string::npos);
    EXPECT_NE(logLines.text().find("without \"plistFile\""), std::string::npos);

    // Text that breaks off and text without "nodeTree" give no node at all, unlike a bad child,
    // which is merely left out of its parent.
    EXPECT_EQ(reader()->loadNodeWithContent("{\"nodeTree\": "), nullptr);
    EXPECT_EQ(reader()->loadNodeWithContent("{}"), nullptr);
}

TEST_F(NodeReaderTest, CreateNodeSetsThePathsAndCachesTheAnimation)
{
    // One file holds both an animation and a node tree, so the same name serves createNode and
    // createAction below.
    TimelineFileLayout layout;
    layout.action.duration = 33;
    layout.hasNodeTree = true;
    layout.nodeTree = timelinewriter::taggedNode(5);
    std::filesystem::create_directories(folder.getPath() + "ui/anim");
    writeText("ui/anim/hand.json", timelinewriter::writeTimelineJson(layout));

    SGNode* root = reader()->createNode("ui/anim/hand.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(actionTagOf(root), 5);
    // The recorded path is the file's folder with its trailing slash, and the editor format
    // readers' path is set to the same value. With recording switched off, both end up empty.
    EXPECT_EQ(reader()->getJsonPath(), "ui/anim/");
    EXPECT_EQ(extension::getReaderFilePath(), "ui/anim/");
    EXPECT_EQ(cache()->createAction("ui/anim/hand.json")->getDuration(), 33);

    reader()->setRecordJsonPath(false);
    EXPECT_NE(reader()->createNode("ui/anim/hand.json"), nullptr);
    EXPECT_EQ(reader()->getJsonPath(), "");
    EXPECT_EQ(extension::getReaderFilePath(), "");

    // A missing file gives no node, but its (empty) animation is cached all the same.
    EXPECT_EQ(reader()->createNode("missing.json"), nullptr);
    EXPECT_EQ(cache()->createAction("missing.json")->getDuration(), 0);
}

// A node file that names itself, or two that name each other, would read forever.
// A node or action file that cannot be loaded gives what it always gave (no node, an empty
// animation) and one line on standard error naming the file and the cause; the second reader
// of the same file, and a second load, add none.
TEST_F(NodeReaderTest, AFailedLoadNamesTheFileAndTheCauseOnce)
{
    // Each file fails for a different cause. The text of garbage.json is 34 characters long and
    // ends after a comma, so the parser reports offset 34, the end of the text. In no-tree.json
    // the animation is valid, so the complaint comes from the node side alone.
    writeText("empty.json", "");
    writeText("garbage.json", R"({"nodeTree": {"classname": "Node",)");
    writeText("no-tree.json", R"({"action": {"duration": 0}})");
    writeText("number-class.json", R"({"nodeTree": {"classname": 3}})");
    writeText("unknown-class.json", R"({"nodeTree": {"classname": "Dial"}})");
    // The folder's files as the search finds them.
    const std::string at = folder.file("");
    // Expected starts of the output. Entries that end in a newline fix the whole line; the parse
    // error stops after the offset because the parser's own wording follows. A file that was not
    // found is named as requested, without a folder.
    const std::pair<const char*, std::string> cases[] = {
        {"no-such-node.json", "\"no-such-node.json\": not found"},
        {"empty.json", "\"" + at + "empty.json\": empty file"},
        {"garbage.json", "\"" + at + "garbage.json\": JSON parse error at offset 34: "},
        {"no-tree.json", "\"" + at + "no-tree.json\": it has no \"nodeTree\" object\n"},
        {"number-class.json",
         "\"" + at + "number-class.json\": its \"nodeTree\" has no \"classname\" text\n"},
        {"unknown-class.json", "\"" + at +
                                   "unknown-class.json\": the root entry's class \"Dial\" is no "
                                   "class the reader makes\n"},
    };
    for (const auto& [name, cause] : cases)
    {
        SCOPED_TRACE(name);
        testing::internal::CaptureStderr();
        // Both loads run inside one capture, so the single newline counted below shows that the
        // second reader of the file stays silent.
        EXPECT_EQ(cache()->createAction(name)->getDuration(), 0);
        EXPECT_EQ(reader()->createNode(name), nullptr);
        const std::string first = testing::internal::GetCapturedStderr();
        // Searching backwards from position 0 can match nowhere but at the start, so this tests
        // for a prefix.
        EXPECT_EQ(first.rfind("Engine2d: timeline: cannot load " + cause, 0), 0u) << first;
        EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 1) << first;

        // Drops the cached animation so that the loads below cannot simply be served from it. They
        // run in the opposite order and still print nothing, so what has been reported is
        // remembered apart from the cached actions.
        cache()->removeAction(name);
        testing::internal::CaptureStderr();
        EXPECT_EQ(reader()->createNode(name), nullptr);
        EXPECT_EQ(cache()->createAction(name)->getDuration(), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

TEST_F(NodeReaderTest, NestedFilesThatLeadBackAreRefused)
{
    // Builds a root with the given tag and one child, tagged one higher, whose "fileName" names
    // the nested file. For a.json that is root 20 with entry 21 pointing to b.json.
    const auto fileWithNested = [](const std::string& nested, int tag) {
        TimelineFileLayout layout;
        layout.hasNodeTree = true;
        layout.nodeTree = timelinewriter::taggedNode(tag);
        NodeLayout child = timelinewriter::taggedNode(tag + 1);
        child.options.push_back(timelinewriter::text("fileName", nested));
        layout.nodeTree.children.push_back(child);
        return timelinewriter::writeTimelineJson(layout);
    };
    writeText("self.json", fileWithNested("self.json", 10));
    writeText("a.json", fileWithNested("b.json", 20));
    writeText("b.json", fileWithNested("a.json", 30));

    LogLines logLines;
    SGNode* self = reader()->createNode("self.json");
    ASSERT_NE(self, nullptr);
    // The entry that leads back is left out, but the file around it still loads.
    EXPECT_EQ(self->getChildrenCount(), 0u);
    EXPECT_NE(logLines.text().find("self.json leads back to itself"), std::string::npos);

    SGNode* cycle = reader()->createNode("a.json");
    ASSERT_NE(cycle, nullptr);
    ASSERT_EQ(cycle->getChildrenCount(), 1u);
    SGNode* nested = static_cast<SGNode*>(cycle->getChildren()->objectAtIndex(0));
    // The nested file's root takes the properties of the entry that names it.
    EXPECT_EQ(actionTagOf(nested), 21);
    // The entry in b.json names a.json, which is still being read at that point, so it is refused
    // and the cycle ends one level down.
    EXPECT_EQ(nested->getChildrenCount(), 0u);
}

// Node files that each nest the next many times multiply: one read stops at its bounds with
// one log line, and the next read counts afresh.
TEST_F(NodeReaderTest, NestedFilesThatMultiplyStopAtTheReadBounds)
{
    const auto writeNest = [this](const std::vector<std::string>& names, int includes) {
        const std::vector<TimelineFileLayout> layouts =
            timelinewriter::makeNestedLayouts(names, includes);
        for (size_t i = 0; i < names.size(); ++i)
        {
            writeText(names[i], timelinewriter::writeTimelineJson(layouts[i]));
        }
    };
    const auto countCuts = [](const std::string& log) {
        size_t cuts = 0;
        for (size_t at = log.find("the read stops"); at != std::string::npos;
             at = log.find("the read stops", at + 1))
        {
            ++cuts;
        }
        return cuts;
    };

    // Thirty nested files of thirty nested files of ... would make 810,000 nodes.
    writeNest({"m0.json", "m1.json", "m2.json", "m3.json", "m4.json"}, 30);
    {
        // This capture ends with its block, so the cut logged here is not part of the counts taken
        // further down.
        LogLines logLines;
        SGNode* root = reader()->createNode("m0.json");
        ASSERT_NE(root, nullptr);
        // What was read before the cut is kept: the tree is large but stays within the bound.
        EXPECT_GT(countNodes(root), 1000u);
        EXPECT_LE(countNodes(root), NodeReader::kMaxNodesPerRead);
        EXPECT_EQ(countCuts(logLines.text()), 1u) << logLines.text();
        EXPECT_TRUE(logLines.contains("m0.json reads more than")) << logLines.text();
    }

    // As many nested files as one read may read, each a lone node: read whole.
    writeNest({"wide.json", "lone.json"}, static_cast<int>(NodeReader::kMaxNestedFilesPerRead));
    // writeNest has also written a lone.json, with children of its own. Replacing it with a single
    // node has to happen after that call, so that each nested file adds exactly one node.
    TimelineFileLayout lone;
    lone.hasNodeTree = true;
    lone.nodeTree = timelinewriter::taggedNode(0);
    writeText("lone.json", timelinewriter::writeTimelineJson(lone));
    // A small nest: 4 nested files of 4 nested files of 4 nodes.
    writeNest({"s0.json", "s1.json", "s2.json"}, 4);
    LogLines logLines;
    SGNode* wide = reader()->createNode("wide.json");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(countNodes(wide), 1u + NodeReader::kMaxNestedFilesPerRead);
    SGNode* small = reader()->createNode("s0.json");
    ASSERT_NE(small, nullptr);
    // One root, 4 roots from s1.json, 16 from s2.json and 64 plain nodes make 85. The read just
    // before used up the whole file allowance, so this one passes only if counting starts again.
    EXPECT_EQ(countNodes(small), 1u + 4u + 16u + 64u);
    EXPECT_EQ(countCuts(logLines.text()), 0u) << logLines.text();

    // One more nested file than the bound cuts the last one.
    writeNest({"wider.json", "lone.json"},
              static_cast<int>(NodeReader::kMaxNestedFilesPerRead) + 1);
    // The writeNest call above has overwritten the lone node, so it is written again.
    writeText("lone.json", timelinewriter::writeTimelineJson(lone));
    SGNode* wider = reader()->createNode("wider.json");
    ASSERT_NE(wider, nullptr);
    EXPECT_EQ(countNodes(wider), 1u + NodeReader::kMaxNestedFilesPerRead);
    EXPECT_EQ(countCuts(logLines.text()), 1u) << logLines.text();

    // One file of more nodes than the bound keeps the bound's worth.
    std::string flat = R"({"nodeTree": {"classname": "Node", "children": [)";
    // The loop adds as many children as the bound, each with a trailing comma, and the last one is
    // added without it to keep the JSON valid. Together with the root that is two entries more
    // than one read keeps.
    for (unsigned int i = 0; i < NodeReader::kMaxNodesPerRead; ++i)
    {
        flat += R"({"classname": "Node"},)";
    }
    flat += R"({"classname": "Node"}]}})";
    SGNode* cut = reader()->loadNodeWithContent(flat);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(countNodes(cut), NodeReader::kMaxNodesPerRead);
    // The same capture already holds the cut from wider.json, so this read adds the second.
    EXPECT_EQ(countCuts(logLines.text()), 2u) << logLines.text();
    // The number is spelled out in this text, so a change of kMaxNodesPerRead has to be followed
    // here.
    EXPECT_TRUE(logLines.contains("more than 50000 node entries")) << logLines.text();
}

TEST_F(NodeReaderTest, PathsComeBackAfterANestedFile)
{
    std::filesystem::create_directories(folder.getPath() + "outer/inner");
    TimelineFileLayout inner;
    inner.hasNodeTree = true;
    inner.nodeTree = timelinewriter::taggedNode(2);
    writeText("outer/inner/inner.json", timelinewriter::writeTimelineJson(inner));

    // The entries after a nested file resolve their files against the outer file's folder.
    TimelineFileLayout outer;
    outer.hasNodeTree = true;
    outer.nodeTree = timelinewriter::taggedNode(1);
    NodeLayout nestedEntry = timelinewriter::taggedNode(3);
    nestedEntry.options.push_back(timelinewriter::text("fileName", "outer/inner/inner.json"));
    outer.nodeTree.children.push_back(nestedEntry);
    writeText("outer/outer.json", timelinewriter::writeTimelineJson(outer));

    ASSERT_NE(reader()->createNode("outer/outer.json"), nullptr);
    // Reading inner.json moves both paths to its own folder, so they match here only if they are
    // put back once the nested file is done.
    EXPECT_EQ(reader()->getJsonPath(), "outer/");
    EXPECT_EQ(extension::getReaderFilePath(), "outer/");
}

TEST_F(NodeReaderTest, DeepTreesAreCutAtTheDepthLimit)
{
    std::string text = R"({"nodeTree": )";
    // Ten levels more than the limit, each node being the only child of the one above. The second
    // loop closes every level again, which leaves the innermost node with an empty child list.
    const unsigned int depth = NodeReader::kMaxDepth + 10;
    for (unsigned int i = 0; i < depth; ++i)
    {
        text += R"({"classname": "Node", "children": [)";
    }
    for (unsigned int i = 0; i < depth; ++i)
    {
        text += "]}";
    }
    text += "}";
    LogLines logLines;
    SGNode* node = reader()->loadNodeWithContent(text);
    unsigned int levels = 0;
    while (node != nullptr)
    {
        ++levels;
        node = node->getChildrenCount() > 0
                   ? static_cast<SGNode*>(node->getChildren()->objectAtIndex(0))
                   : nullptr;
    }
    // The root counts as level one, so exactly kMaxDepth nodes remain on the chain and the ten
    // deepest are gone.
    EXPECT_EQ(levels, NodeReader::kMaxDepth);
    EXPECT_NE(logLines.text().find("deeper than"), std::string::npos);
}

} // namespace
} // namespace engine2d::test
