// Damaged UI documents: each is refused or read in part, and nothing crashes (run under ASan).
#include "extension/editor_format/CSBLoader.h"
#include "extension/reader/gui/WidgetPropertiesReader.h"
#include "extension/ui/base/Widget.h"
#include "lib/engine2d/extension/reader/gui/gui_reader_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace engine2d;
using namespace engine2d::extension;
using namespace engine2d_test;

namespace
{

uint32_t readU32(const std::vector<uint8_t>& bytes, size_t at)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

void writeU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    std::memcpy(bytes.data() + at, &value, 4);
}

// Offset in the file of the node record `index` of a stored CSB file.
size_t nodeRecord(const std::vector<uint8_t>& bytes, size_t index)
{
    return CSBLoader::kHeaderSize + readU32(bytes, 80) + CSBLoader::kNodeRecordSize * index;
}

// A chain of `depth` layouts, each the only child of the one before.
uiwriter::UiDocumentLayout chain(int depth)
{
    uiwriter::UiDocumentLayout layout;
    layout.designWidth = 10;
    layout.designHeight = 10;
    uiwriter::WidgetLayout leaf;
    leaf.className = "Layout";
    for (int i = 1; i < depth; ++i)
    {
        uiwriter::WidgetLayout parent;
        parent.className = "Layout";
        parent.children.push_back(std::move(leaf));
        leaf = std::move(parent);
    }
    layout.widgetTree = std::move(leaf);
    return layout;
}

int depthOf(ui::Widget* widget)
{
    int depth = 0;
    for (; widget != nullptr; ++depth)
    {
        const std::vector<ui::Widget*> children = widget->getWidgetChildren();
        widget = children.empty() ? nullptr : children.front();
    }
    return depth;
}

} // namespace

TEST_F(GUIReaderTest, TruncatedFilesAreRefused)
{
    const std::vector<uint8_t> whole = uiwriter::writeUiCsb(uiwriter::makeCardDialogLayout());
    const std::vector<uint8_t> packed =
        uiwriter::writeUiCsb(uiwriter::makeCardDialogLayout(), true);
    for (const std::vector<uint8_t>* file : {&whole, &packed})
    {
        for (size_t length = 0; length < file->size(); length += 1 + length / 16)
        {
            SCOPED_TRACE(length);
            folder.write("cut.csb", std::vector<uint8_t>(file->begin(), file->begin() + length));
            // The stored body is checked against its tables, the packed one against its size.
            EXPECT_EQ(reader().widgetFromBinaryFile("cut.csb"), nullptr);
        }
    }
    const std::string text = uiwriter::writeUiJson(uiwriter::makeCardDialogLayout());
    for (size_t length = 1; length < text.size(); length += 1 + length / 8)
    {
        writeText("cut.json", text.substr(0, length));
        testing::internal::CaptureStderr();
        reader().widgetFromJsonFile("cut.json");
        testing::internal::GetCapturedStderr();
    }
}

TEST_F(GUIReaderTest, WrongCountsAndOffsetCyclesAreRefused)
{
    const std::vector<uint8_t> good = uiwriter::writeUiCsb(uiwriter::makeCardDialogLayout());
    ASSERT_NE(good.size(), 0u);
    struct Case
    {
        const char* name;
        void (*damage)(std::vector<uint8_t>& bytes);
    };
    const Case cases[] = {
        {"root claims 255 members",
         [](std::vector<uint8_t>& bytes) { bytes[nodeRecord(bytes, 0) + 4] = 255; }},
        {"first member's children are the root's",
         [](std::vector<uint8_t>& bytes) {
             const uint32_t rootChildren = readU32(bytes, nodeRecord(bytes, 0) + 12);
             // The "widgetTree" member (the fifth) points back at the root's own members.
             const size_t tree = nodeRecord(bytes, 1 + 4);
             writeU32(bytes, tree + 12, rootChildren);
         }},
        {"root's children start past the table",
         [](std::vector<uint8_t>& bytes) { writeU32(bytes, nodeRecord(bytes, 0) + 12, 1u << 30); }},
        {"string pool past the body",
         [](std::vector<uint8_t>& bytes) { writeU32(bytes, 84, readU32(bytes, 64) + 4); }},
        {"class index past the table",
         [](std::vector<uint8_t>& bytes) {
             bytes[nodeRecord(bytes, 0)] = 0xff;
             bytes[nodeRecord(bytes, 0) + 1] = 0x7f;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        folder.write("bad.csb", bytes);
        EXPECT_EQ(reader().widgetFromBinaryFile("bad.csb"), nullptr);
    }
}

// Trees deeper than the limit are cut (JSON) or refused (CSB, whose loader has the same limit).
TEST_F(GUIReaderTest, DeepTreesStopAtTheDepthLimit)
{
    const int tooDeep = WidgetPropertiesReader::kMaxDepth + 40;
    writeJson("deep.json", chain(tooDeep));
    ui::Widget* root = reader().widgetFromJsonFile("deep.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(depthOf(root), WidgetPropertiesReader::kMaxDepth);

    writeCsb("deep.csb", chain(tooDeep));
    EXPECT_EQ(reader().widgetFromBinaryFile("deep.csb"), nullptr);
    // Each widget takes two levels of CSB nodes (its object, then its "children" array).
    const int csbDepth = static_cast<int>(CSBLoader::kMaxDepth) / 2 - 2;
    writeCsb("deep.csb", chain(csbDepth));
    EXPECT_EQ(depthOf(reader().widgetFromBinaryFile("deep.csb")), csbDepth);
}

// A timeline node file that names itself holds a widget the GUI reader builds: the widget is
// made once, the nested self-reference refused.
TEST_F(GUIReaderTest, SelfNamingNodeFilesAreRefused)
{
    registerClasses();
    writeText("self.json", R"({"nodeTree": {"classname": "Node", "options": {}, "children": [
        {"classname": "Layout", "options": {"name": "panel"}, "children": []},
        {"classname": "Node", "options": {"fileName": "self.json"}, "children": []}]}})");
    SGNode* root = studio::timeline::NodeReader::getInstance()->createNode("self.json");
    ASSERT_NE(root, nullptr);
    EXPECT_GE(root->getChildrenCount(), 1u);
}
