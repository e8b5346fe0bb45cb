/*
 * Drives the GUI reader from end to end: the tests write small UI documents as JSON or as a binary
 * container into the fixture's folder, load them by name and check the widget that comes back. The
 * version text in a document is cut into one integer, which decides whether the legacy or the
 * current property reader builds the tree. A load also leaves state behind in the reader, namely
 * the current folder and a design size per file name, and several tests look at that rather than
 * at the widget. Failures are checked through captured standard error.
 */
#include "extension/reader/gui/GUIReader.h"

#include "extension/ui/base/Widget.h"
#include "extension/uiaction/ActionManager.h"
#include "lib/engine2d/extension/reader/gui/gui_reader_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace engine2d;
using namespace engine2d::extension;
using namespace engine2d_test;

namespace
{

// A document whose root is a widget of that class without a size of its own.
uiwriter::UiDocumentLayout bareRoot(const std::string& className, const std::string& version)
{
    // The options stay empty, so a root that comes back measuring 360 by 160 can only have taken
    // that from the design size.
    uiwriter::UiDocumentLayout layout;
    layout.version = version;
    layout.designWidth = 360;
    layout.designHeight = 160;
    layout.widgetTree.className = className;
    return layout;
}

// Turns a null widget into the text "none", so that the case tables can hold one expected string
// both for a class and for a refused document.
std::string widgetClass(ui::Widget* widget)
{
    return widget != nullptr ? widget->getDescription() : "none";
}

} // namespace

TEST(GUIReaderVersion, CutsFourPartsAtTheDots)
{
    struct Case
    {
        const char* text;
        int version;
    };
    // "1234567" has no dot, so it counts whole and then loses a character per cut: 1234567 * 1000
    // + 123456 * 100 + 12345 * 10 + 1234 = 1247037284. Parts that are not numbers count as 0, so
    // "1.x.3.4" is 1000 + 0 + 30 + 4. The five characters of "1.0.0" give 0, while the seven of
    // "1.2.345" are still added up although they also hold only three parts.
    const Case cases[] = {
        {"1.2.0.0", 1200},  {"0.3.0.0", 300}, {"0.2.5.0", 250}, {"0.2.4.9", 249},
        {"10.2.3.4", 10234}, {"1.0.0", 0},    {"", 0},          {"1.0.0.0", 1000},
        // Without a dot the rest is the part, and the next cut sees it a character shorter.
        {"1.2.345", 1000 + 200 + 3450 + 34},
        {"1234567", 1247037284},
        {"a.b.c.d", 0},
        {"1.x.3.4", 1034},
        {"99999999999.0.0.0", 2147483647}, // saturates instead of overflowing
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GUIReader::getVersionInteger(c.text), c.version);
    }
    EXPECT_EQ(GUIReader::getVersionInteger(nullptr), 0);
}

// The legacy reader knows no "Layout" class, the current one does: the root tells which read.
TEST_F(GUIReaderTest, VersionChoosesTheReader)
{
    struct Case
    {
        const char* version;
        const char* jsonRoot;
        const char* binaryRoot;
    };
    const Case cases[] = {
        {"", "none", "none"},
        {"0.2.4.9", "none", "none"},
        {"1.0.0", "none", "none"},
        {"0.2.5.0", "Layout", "Layout"},
        {"1.0.0.0", "Layout", "Layout"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        // Each round writes over the same two names, so the reader has to take the new contents
        // and not an answer kept from an earlier round.
        writeJson("doc.json", bareRoot("Layout", c.version));
        writeCsb("doc.csb", bareRoot("Layout", c.version));
        EXPECT_EQ(widgetClass(reader().widgetFromJsonFile("doc.json")), c.jsonRoot);
        EXPECT_EQ(widgetClass(reader().widgetFromBinaryFile("doc.csb")), c.binaryRoot);
    }
    // "Panel" is a layout to both readers.
    writeJson("panel.json", bareRoot("Panel", ""));
    EXPECT_EQ(widgetClass(reader().widgetFromJsonFile("panel.json")), "Layout");
}

// What a reader refuses of a file reaches standard error, naming the file as found.
TEST_F(GUIReaderTest, RefusedPartsNameTheirFileOnStandardError)
{
    uiwriter::UiDocumentLayout checkBox = bareRoot("CheckBox", "1.0.0.0");
    checkBox.widgetTree.options = {uiwriter::text("name", "agree"),
                                   uiwriter::integer("selectedState", 1)};
    writeJson("legacy.json", bareRoot("Layout", ""));
    writeJson("box.json", checkBox);
    writeCsb("box.csb", checkBox);
    struct Case
    {
        const char* file;
        bool isBinary;
        const char* isWidget;
        std::string line;
    };
    // The legacy file loses its root altogether, whereas the check boxes are still made and only
    // the one member is reported. That is why each row states the widget class next to the
    // message.
    const Case cases[] = {
        {"legacy.json", false, "none",
         "legacy UI reader " + folder.getPath() +
             "legacy.json: \"Layout\" is no widget class of files without a version"},
        {"box.json", false, "CheckBox",
         "CheckBox \"agree\" of " + folder.getPath() +
             "box.json: selectedState in a UI file is not applied"},
        {"box.csb", true, "CheckBox",
         "CheckBox \"agree\" of " + folder.getPath() +
             "box.csb: selectedState in a UI file is not applied"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        // The capture has to start before the read and be fetched before the next round, because
        // googletest allows only one capture of standard error at a time.
        testing::internal::CaptureStderr();
        ui::Widget* root = c.isBinary ? reader().widgetFromBinaryFile(c.file)
                                      : reader().widgetFromJsonFile(c.file);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(widgetClass(root), c.isWidget);
        // Searches for the line instead of comparing the whole output, so other messages of the
        // same load do not fail the test.
        EXPECT_NE(err.find("Engine2d: " + c.line), std::string::npos) << err;
    }
}

// The design size is filed under the exact name given to the load, while the folder is the
// resolved path up to its last slash. "ui/shop/main.json" therefore finds 360 by 160, but
// "main.json" alone finds a width of 0.
TEST_F(GUIReaderTest, KeepsTheFolderAndTheDesignSizeUnderTheNameAsPassed)
{
    folder.makeFolder("ui");
    folder.makeFolder("ui/shop");
    writeJson("ui/shop/main.json", bareRoot("Layout", "1.0.0.0"));

    ui::Widget* root = reader().widgetFromJsonFile("ui/shop/main.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(reader().getFilePath(), folder.getPath() + "ui/shop/");
    // The free function has to report the same folder as the reader object.
    EXPECT_EQ(getReaderFilePath(), folder.getPath() + "ui/shop/");
    const SGSize stored = reader().getFileDesignSize("ui/shop/main.json");
    EXPECT_FLOAT_EQ(stored.width, 360.0f);
    EXPECT_FLOAT_EQ(stored.height, 160.0f);
    // A root without a size of its own takes the design size.
    EXPECT_FLOAT_EQ(root->getSize().width, 360.0f);
    EXPECT_FLOAT_EQ(root->getSize().height, 160.0f);
    EXPECT_FLOAT_EQ(reader().getFileDesignSize("main.json").width, 0.0f);

    // The folder changes before the read, also when the file is missing (which resolves to
    // the name itself).
    testing::internal::CaptureStderr();
    // Nothing is found under this name, so it stays relative and the folder becomes "gone/"
    // without the fixture's path in front. The output is captured only to keep the expected error
    // out of the test log.
    EXPECT_EQ(reader().widgetFromJsonFile("gone/none.json"), nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(reader().getFilePath(), "gone/");

    // Sizes go through text, so they come back to six decimals.
    reader().storeFileDesignSize("odd", SGSize(1.23456789f, 2.0f));
    // 1.23456789 is written as "1.234568", so the value read back differs slightly from the one
    // stored; the tolerance covers float rounding only.
    EXPECT_NEAR(reader().getFileDesignSize("odd").width, 1.234568f, 1e-6f);
}

// A width of 0 makes the whole design size invalid for storing, so both stored sides come from the
// window. The root still takes the raw pair from the file and ends up 0 by 160.
TEST_F(GUIReaderTest, MissingDesignSizeStoresTheWindowSizeButSizesTheRootAsRead)
{
    uiwriter::UiDocumentLayout layout = bareRoot("Layout", "1.0.0.0");
    layout.designWidth = 0;
    writeJson("nosize.json", layout);

    testing::internal::CaptureStderr();
    ui::Widget* root = reader().widgetFromJsonFile("nosize.json");
    // Compares the complete output, so a second message or a changed file name fails here.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Engine2d: Read design size error! (UI file \"nosize.json\")\n");
    ASSERT_NE(root, nullptr);
    const SGSize window = director->getWinSize();
    EXPECT_FLOAT_EQ(reader().getFileDesignSize("nosize.json").width, window.width);
    EXPECT_FLOAT_EQ(reader().getFileDesignSize("nosize.json").height, window.height);
    EXPECT_FLOAT_EQ(root->getSize().width, 0.0f);
    EXPECT_FLOAT_EQ(root->getSize().height, 160.0f);
}

// Each file that cannot be loaded gives null and one line on standard error naming the file
// and the cause; loading it again adds none.
TEST_F(GUIReaderTest, AFailedLoadNamesTheFileAndTheCauseOnce)
{
    writeText("empty.json", "");
    writeText("garbage.json", "{\"widgetTree\": [");
    writeText("empty.csb", "");
    writeText("garbage.csb", "no container here");
    // Documents that parse but hold no root widget to make.
    const std::string head = R"({"version": "1.6.0.0", "designWidth": 8, "designHeight": 8)";
    // The head is left open on purpose: each text adds its own tree, or none, and the closing
    // brace. The same texts serve the JSON and the binary cases, so both forms are held to the
    // same causes.
    const std::string noTree = head + "}";
    const std::string numberClass = head + R"(, "widgetTree": {"classname": 5}})";
    const std::string unknownClass = head + R"(, "widgetTree": {"classname": "Dial"}})";
    const std::string noClass = head + R"(, "widgetTree": {"options": {}}})";
    writeText("no-tree.json", noTree);
    writeText("number-class.json", numberClass);
    writeText("unknown-class.json", unknownClass);
    writeBinary("no-tree.csb", noTree);
    writeBinary("no-class.csb", noClass);
    writeBinary("unknown-class.csb", unknownClass);
    // The folder's files as the search finds them.
    const std::string at = folder.file("");
    struct Case
    {
        const char* name;
        bool isBinary;
        std::string line;
    };
    // Names that were not found appear as passed, the others with the folder in front. The offset
    // 16 is the length of the garbage JSON text, so parsing fails at its end, and the 17 bytes are
    // the length of "no container here".
    const Case cases[] = {
        {"no-such-ui.json", false,
         "read json file[no-such-ui.json] error! UI reader: cannot load \"no-such-ui.json\": not found"},
        {"empty.json", false, "cannot load \"" + at + "empty.json\": empty file"},
        {"garbage.json", false,
         "UI reader: cannot load \"" + at + "garbage.json\": JSON parse error at offset 16: "},
        {"no-such-ui.csb", true, "UI reader: cannot load \"no-such-ui.csb\": not found"},
        {"empty.csb", true, "UI reader: cannot load \"" + at + "empty.csb\": empty file"},
        {"garbage.csb", true,
         "UI reader: cannot load \"" + at +
             "garbage.csb\": damaged binary container: 17 bytes are too few for the 88-byte "
             "header\n"},
        {"no-tree.json", false,
         "UI reader: cannot load \"" + at + "no-tree.json\": it has no \"widgetTree\" object\n"},
        {"number-class.json", false,
         "UI reader: cannot load \"" + at +
             "number-class.json\": the \"classname\" of its \"widgetTree\" is no text\n"},
        {"unknown-class.json", false,
         "UI reader: cannot load \"" + at +
             "unknown-class.json\": the root widget's class \"Dial\" is no widget class\n"},
        {"no-tree.csb", true,
         "UI reader: cannot load \"" + at + "no-tree.csb\": it has no \"widgetTree\" object\n"},
        {"no-class.csb", true,
         "UI reader: cannot load \"" + at +
             "no-class.csb\": its \"widgetTree\" has no \"classname\"\n"},
        {"unknown-class.csb", true,
         "UI reader: cannot load \"" + at +
             "unknown-class.csb\": the root widget's class \"Dial\" is no widget class\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Wraps the choice of the form, so that the first and the repeated load cannot differ in
        // how they call the reader.
        const auto load = [&]
        {
            return c.isBinary ? reader().widgetFromBinaryFile(c.name)
                              : reader().widgetFromJsonFile(c.name);
        };
        testing::internal::CaptureStderr();
        EXPECT_EQ(load(), nullptr);
        const std::string first = testing::internal::GetCapturedStderr();
        EXPECT_NE(first.find(c.line), std::string::npos) << first;
        // Counting line breaks proves that the cause comes in a single line, which the search
        // above cannot show.
        EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 1) << first;

        // The second load must still return null but print nothing, so the report is tied to the
        // file and not to the call.
        testing::internal::CaptureStderr();
        EXPECT_EQ(load(), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    // A file that does not parse still stores the window size as its design size.
    EXPECT_FLOAT_EQ(reader().getFileDesignSize("garbage.json").width, director->getWinSize().width);
    EXPECT_EQ(reader().widgetFromJsonFile(nullptr), nullptr);
    EXPECT_EQ(reader().widgetFromBinaryFile(nullptr), nullptr);
}

// A tree that yields no widget stops the document there: nothing sized, no action filed.
TEST_F(GUIReaderTest, ADocumentWithoutRootFilesNoAction)
{
    // Starts from a complete dialog document and spoils only the root's class, so what is missing
    // afterwards is due to the root. The actions are looked up under the file name, once for each
    // form.
    uiwriter::UiDocumentLayout layout = uiwriter::makeCardDialogLayout();
    layout.widgetTree.className = "NoSuchWidget";
    writeJson("broken.json", layout);
    writeCsb("broken.csb", layout);
    EXPECT_EQ(reader().widgetFromJsonFile("broken.json"), nullptr);
    EXPECT_EQ(reader().widgetFromBinaryFile("broken.csb"), nullptr);
    EXPECT_EQ(ActionManager::shareManager()->getActionByName("broken.json", "open"), nullptr);
    EXPECT_EQ(ActionManager::shareManager()->getActionByName("broken.csb", "open"), nullptr);
}

// In the binary form the members are read in stored order: a design size after the tree is
// read too late for it.
TEST_F(GUIReaderTest, BinaryDesignSizeCountsOnlyBeforeTheTree)
{
    uiwriter::UiDocumentLayout layout = bareRoot("Layout", "1.0.0.0");
    // With the size first, the root is 360 wide and 360 is stored. With the size last, the tree is
    // already built when the size arrives: the root keeps a width of 0 and the window size is
    // stored.
    for (bool isLast : {false, true})
    {
        SCOPED_TRACE(isLast);
        layout.designSizeLast = isLast;
        writeCsb("order.csb", layout, isLast);
        ui::Widget* root = reader().widgetFromBinaryFile("order.csb");
        ASSERT_NE(root, nullptr);
        const SGSize expected = isLast ? director->getWinSize() : SGSize(360, 160);
        EXPECT_FLOAT_EQ(reader().getFileDesignSize("order.csb").width, expected.width);
        EXPECT_FLOAT_EQ(root->getSize().width, isLast ? 0.0f : 360.0f);
    }
}

// The reader is fetched again through reader() after the purge, and no reference is kept across
// it. Both kinds of state have to be gone, the stored sizes as well as the folder.
TEST_F(GUIReaderTest, PurgeGivesAFreshReader)
{
    reader().storeFileDesignSize("a.json", SGSize(1, 2));
    GUIReader::purge();
    EXPECT_FLOAT_EQ(reader().getFileDesignSize("a.json").width, 0.0f);
    EXPECT_EQ(reader().getFilePath(), "");
}
