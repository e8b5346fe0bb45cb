// UI documents written by our writer, read by the GUI reader, drawn by the headless director
// and probed by pixels, with their UI actions played by name.
#include "extension/ui/base/Widget.h"
#include "extension/uiaction/ActionManager.h"
#include "extension/uiaction/ActionObject.h"
#include "lib/engine2d/extension/gui_reader/gui_reader_fixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using namespace engine2d_test;

namespace
{

// A blue board over the whole surface holding a red card of 32 x 32 at (16, 16), and a "slide"
// action moving the card to (80, 16) in ten frames of 0.1 s.
uiwriter::UiDocumentLayout cardOnBoard()
{
    uiwriter::UiDocumentLayout layout;
    layout.version = "";
    layout.designWidth = 128;
    layout.designHeight = 128;
    layout.widgetTree = uiwriter::colourPanel("board", 1, 0, 0, 128, 128, 0, 0, 255);
    layout.widgetTree.className = "Panel";
    uiwriter::WidgetLayout card = uiwriter::colourPanel("card", 2, 16, 16, 32, 32, 255, 0, 0);
    card.className = "Panel";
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
    writeJson("ui/card.json", cardOnBoard());
    ui::Widget* board = reader().widgetFromJsonFile("ui/card.json");
    ASSERT_NE(board, nullptr);
    scene->addChild(board);

    const Rgba8 red{255, 0, 0, 255};
    const Rgba8 blue{0, 0, 255, 255};
    drawFrame();
    EXPECT_TRUE(pixelNear(32, 32, red));
    EXPECT_TRUE(pixelNear(96, 32, blue));
    EXPECT_TRUE(pixelNear(100, 100, blue));

    // Actions are filed under the bare file name.
    EXPECT_EQ(ActionManager::shareManager()->getActionByName("ui/card.json", "slide"), nullptr);
    ActionObject* slide = ActionManager::shareManager()->playActionByName("card.json", "slide");
    ASSERT_NE(slide, nullptr);
    for (int frame = 0; frame < 75; ++frame)
    {
        drawFrame();
    }
    EXPECT_TRUE(pixelNear(32, 32, blue));
    EXPECT_TRUE(pixelNear(96, 32, red));
}
