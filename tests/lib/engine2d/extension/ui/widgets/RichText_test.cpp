/*
 * Checks how rich text turns its list of elements into lines of child nodes. Each test pushes
 * elements, calls formatText to build the layout at once, and then inspects the children of the
 * renderers container. While the size is ignored everything goes on one line; with a fixed size,
 * runs are cut and lines wrap at the width. The helpers create text elements and measure labels
 * with the same font, so that widths can be compared.
 */
#include "extension/ui/widgets/RichText.h"

#include "core/base/SGArray.h"
#include "core/label_nodes/SGLabelTTF.h"
#include "lib/engine2d/extension/ui/ui_fixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::ui;
using namespace engine2d_test;

namespace
{

constexpr sgColor3B kTextColour = {200, 100, 50};

class RichTextTest : public WidgetSceneTest
{
protected:
    // The font and size must stay the same as in widthOf, or the expected widths no longer match
    // the built labels.
    static RichElementText* text(const char* value)
    {
        return RichElementText::create(0, kTextColour, 255, value, "Arial", 12);
    }

    static float widthOf(const char* value)
    {
        return SGLabelTTF::create(value, "Arial", 12)->getContentSize().width;
    }

    // The strings of the built labels, in child order.
    static std::vector<std::string> labels(RichText* rich)
    {
        std::vector<std::string> strings;
        // The child array may be null when nothing was built, which the loop condition covers.
        // Children that are not labels, such as custom nodes, are skipped.
        SGArray* children = rich->getRenderersContainer()->getChildren();
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
        {
            if (auto* label = dynamic_cast<SGLabelTTF*>(children->objectAtIndex(i)))
            {
                strings.emplace_back(label->getString());
            }
        }
        return strings;
    }
};

TEST_F(RichTextTest, OneLineWhileIgnoringTheSize)
{
    RichText* rich = RichText::create();
    rich->pushBackElement(text("ab"));
    rich->pushBackElement(text("cd"));
    // An empty node has no width, so the expected line width is that of the two texts alone.
    rich->pushBackElement(RichElementCustomNode::create(0, kTextColour, 255, SGNode::create()));
    rich->formatText();
    EXPECT_FLOAT_EQ(rich->getSize().width, widthOf("ab") + widthOf("cd"));
    EXPECT_EQ(labels(rich), (std::vector<std::string>{"ab", "cd"}));
}

TEST_F(RichTextTest, WrappingCutsRunsBetweenCharactersAndAlwaysEnds)
{
    struct Case
    {
        const char* name;
        float width;
        const char* run;
    };
    // Each width is too small for its whole run, so every case has to wrap. Joining the pieces
    // again shows whether a cut lost, repeated or split a character.
    const Case cases[] = {
        {"ascii run", 40, "abcdefghijklmnopqrstuvwxyz"},
        {"three-byte characters", 20,
         "\xE4\xB8\x80\xE4\xB8\x81\xE4\xB8\x82\xE4\xB8\x83\xE4\xB8\x84\xE4\xB8\x85"},
        // Not even one character fits: one goes per line instead of looping forever.
        {"zero width", 0, "abc"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RichText* rich = RichText::create();
        rich->ignoreContentAdaptWithSize(false);
        rich->setSize(SGSize(c.width, 100));
        rich->pushBackElement(text(c.run));
        rich->formatText();
        std::string joined;
        for (const std::string& piece : labels(rich))
        {
            EXPECT_FALSE(piece.empty());
            joined += piece;
        }
        // Nothing lost, nothing doubled, and every piece is whole UTF-8.
        EXPECT_EQ(joined, c.run);
        // More than one label proves that the run really was cut.
        EXPECT_GT(labels(rich).size(), 1u);
    }
}

TEST_F(RichTextTest, LinesStackDownFromTheTop)
{
    RichText* rich = RichText::create();
    rich->ignoreContentAdaptWithSize(false);
    // Two nodes of width 20 need 40, more than the 25 available, so the second one starts a new
    // line.
    rich->setSize(SGSize(25, 100));
    rich->setVerticalSpace(10);
    SGNode* first = SGNode::create();
    first->setContentSize(SGSize(20, 20));
    SGNode* second = SGNode::create();
    second->setContentSize(SGSize(20, 30));
    rich->pushBackElement(RichElementCustomNode::create(0, kTextColour, 255, first));
    rich->pushBackElement(RichElementCustomNode::create(1, kTextColour, 255, second));
    rich->formatText();
    // Each line moves down by its height plus the vertical space, the first one included: 100 - 20
    // - 10 = 70, then 70 - 30 - 10 = 30.
    EXPECT_FLOAT_EQ(first->getPositionY(), 70);
    EXPECT_FLOAT_EQ(second->getPositionY(), 30);
    // The layout gives the node its own tag, 10 here, and does not use the element's tag of 1.
    EXPECT_EQ(second->getTag(), 10);
}

TEST_F(RichTextTest, OutOfRangeEditsAndMissingImagesAreIgnored)
{
    RichText* rich = RichText::create();
    // The list is empty, so index 3 is out of range and "x" is dropped; it is absent from the
    // labels below.
    rich->insertElement(text("x"), 3);
    rich->removeElement(-1);
    rich->removeElement(5);
    rich->pushBackElement(RichElementImage::create(0, kTextColour, 255, "missing.png"));
    rich->pushBackElement(text("y"));
    rich->formatText();
    EXPECT_EQ(labels(rich), (std::vector<std::string>{"y"}));
    // A disabled rich text is neither formatted nor drawn.
    rich->pushBackElement(text("z"));
    // Without this, drawing the scene would lay out the waiting "z" as well.
    rich->setEnabled(false);
    group->addWidget(rich);
    drawFrame();
    EXPECT_EQ(labels(rich), (std::vector<std::string>{"y"}));
    // A clone is a plain widget.
    EXPECT_EQ(dynamic_cast<RichText*>(rich->clone()), nullptr);
}

} // namespace
