// UI documents written by our writer, read by the GUI reader, drawn by the headless director
// and probed by pixels, with their UI actions played by name.
#include "extension/ui/base/Widget.h"
#include "extension/uiaction/ActionManager.h"
#include "extension/uiaction/ActionObject.h"
#include "lib/engine2d/extension/reader/gui/gui_reader_fixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using namespace engine2d_test;

namespace
{

// A blue board over the whole surface holding a red card of 32 x 32 at (16, 16), and a "slide"
// action moving the card to (80, 16) in ten frames of 0.1 s. Legacy files name layouts
// "Panel".
uiwriter::UiDocumentLayout cardOnBoard(const std::string& version, const std::string& panel)
{
    uiwriter::UiDocumentLayout layout;
    layout.version = version;
    layout.designWidth = 128;
    layout.designHeight = 128;
    layout.widgetTree = uiwriter::colourPanel("board", 1, 0, 0, 128, 128, 0, 0, 255);
    layout.widgetTree.className = panel;
    uiwriter::WidgetLayout card = uiwriter::colourPanel("card", 2, 16, 16, 32, 32, 255, 0, 0);
    card.className = panel;
    layout.widgetTree.children.push_back(card);
    uiwriter::ActionLayout slide;
    slide.name = "slide";
    slide.unitTime = 0.1;
    slide.nodes.push_back(
        {2,
         {{0, {uiwriter::number("positionx", 16), uiwriter::number("positiony", 16)}},
          {10, {uiwriter::number("positionx", 80), uiwriter::number("positiony", 16)}}}});
    layout.actions.push_back(slide);
    return layout;
}

} // namespace

TEST_F(GUIReaderTest, DrawsTheDocumentAndPlaysItsActionByName)
{
    folder.makeFolder("ui");
    writeJson("ui/legacy.json", cardOnBoard("", "Panel"));
    writeJson("ui/current.json", cardOnBoard("1.0.0.0", "Layout"));
    writeCsb("ui/current.csb", cardOnBoard("1.0.0.0", "Layout"), true);
    struct Case
    {
        const char* file;
        bool isBinary;
    };
    const Case cases[] = {
        {"legacy.json", false},
        {"current.json", false},
        {"current.csb", true},
    };
    const Rgba8 red{255, 0, 0, 255};
    const Rgba8 blue{0, 0, 255, 255};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        const std::string path = std::string("ui/") + c.file;
        ui::Widget* board = c.isBinary ? reader().widgetFromBinaryFile(path.c_str())
                                       : reader().widgetFromJsonFile(path.c_str());
        ASSERT_NE(board, nullptr);
        scene->removeAllChildren();
        scene->addChild(board);
        drawFrame();
        EXPECT_TRUE(pixelNear(32, 32, red));
        EXPECT_TRUE(pixelNear(96, 32, blue));
        EXPECT_TRUE(pixelNear(100, 100, blue));

        // Actions are filed under the bare file name.
        EXPECT_EQ(ActionManager::shareManager()->getActionByName(path.c_str(), "slide"),
                  nullptr);
        ActionObject* slide = ActionManager::shareManager()->playActionByName(c.file, "slide");
        ASSERT_NE(slide, nullptr);
        for (int frame = 0; frame < 75; ++frame)
        {
            drawFrame();
        }
        EXPECT_TRUE(pixelNear(32, 32, blue));
        EXPECT_TRUE(pixelNear(96, 32, red));
    }
}
