/*
 * Drives menu items directly, without a menu or touches, and reads the results from their state.
 * Activation is followed through two outlets: the receiver's counter and the event log that
 * takeEvents returns and clears. The label item needs a running scene and ticks because its zoom
 * plays over time, while the sprite and toggle items change at once and are checked without a
 * frame. Disabling is tried on each kind of item, since it blocks activation in some and changes
 * the look in others.
 */
#include "core/base/SGArray.h"
#include "core/label_nodes/SGLabelProtocol.h"
#include "core/menu_nodes/SGMenuItemLabel.h"
#include "core/menu_nodes/SGMenuItemSprite.h"
#include "core/menu_nodes/SGMenuItemToggle.h"
#include "core/script/SGScriptHandlePair.h"
#include "support/DirectorTest.h"

#include <gtest/gtest.h>

#include <string>

namespace engine2d::test
{
namespace
{

// A label without rendering: a node of a fixed size that keeps its text.
class TextNode : public SGNode, public SGLabelProtocol
{
public:
    // The width is 10 per byte of text, so "Play" gives 40 and "Quit game" gives 90; tests read
    // the item's size to see that it follows its label.
    void setString(const char* text) override
    {
        m_text = text;
        setContentSize(SGSize(10.0f * static_cast<float>(m_text.size()), 20.0f));
    }

    const char* getString() override
    {
        return m_text.c_str();
    }

private:
    std::string m_text;
};

class Receiver : public SGObject
{
public:
    void onItem(SGObject* sender)
    {
        ++calls;
        lastSender = sender;
    }

    int calls = 0;
    SGObject* lastSender = nullptr;
};

using MenuItemTest = DirectorTest;

TEST_F(MenuItemTest, ActivationCallsTheTargetThenTheScriptListenersOnlyWhenEnabled)
{
    Receiver receiver;
    SGMenuItem* item =
        named(SGMenuItem::create(&receiver, menuHandlerOf(&Receiver::onItem)), "item");
    item->addNodeEventListener(MENU_ITEM_CLICKED_EVENT, 1);
    item->activate();
    EXPECT_EQ(receiver.calls, 1);
    EXPECT_EQ(receiver.lastSender, item);
    EXPECT_EQ(takeEvents(), "menu item");
    item->setEnabled(false);
    item->activate();
    EXPECT_EQ(receiver.calls, 1);
    EXPECT_EQ(takeEvents(), "");
    // The box in the parent's space.
    item->setContentSize(SGSize(40, 20));
    // The position is the centre of the box: 100 - 40 / 2 = 80 and 50 - 20 / 2 = 40 give the lower
    // left corner that rect() reports.
    item->setPosition(SGPoint(100, 50));
    EXPECT_TRUE(item->rect().equals(SGRect(80, 40, 40, 20)));
}

TEST_F(MenuItemTest, LabelItemZoomsWhilePressedAndGreysWhenDisabled)
{
    auto* label = new TextNode();
    label->autorelease();
    label->setString("Play");
    SGMenuItemLabel* item = named(SGMenuItemLabel::create(label), "item");
    SGScene* scene = makeScene("scene");
    director->runWithScene(scene);
    scene->addChild(item);
    tick();
    EXPECT_EQ(item->getContentSize().width, 40.0f);
    EXPECT_EQ(label->getAnchorPoint().x, 0.0f);

    item->selected();
    // Four ticks of 0.05 make 0.2 in all, by which time the zoom must have come to rest at its
    // full scale.
    for (int i = 0; i < 4; ++i)
    {
        tick(0.05);
    }
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
    item->unselected();
    tick(0.05);
    // Pressed again during the way back: the resting scale stays 1.
    item->selected();
    for (int i = 0; i < 4; ++i)
    {
        tick(0.05);
    }
    // Had the second press taken the half-shrunk scale as its base, the zoom would end above 1.2.
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
    item->activate();
    // No tick lies between the activation and this check, so the scale must jump back at once
    // rather than animate.
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);

    // A colour other than the default shows that enabling restores what the label had before it
    // was greyed, not plain white.
    label->setColor({10, 20, 30});
    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), (sgColor3B{126, 126, 126}));
    item->setEnabled(true);
    EXPECT_EQ(label->getColor(), (sgColor3B{10, 20, 30}));

    item->setString("Quit game");
    EXPECT_EQ(item->getContentSize().width, 90.0f);
}

TEST_F(MenuItemTest, SpriteItemShowsOneImageForItsState)
{
    struct Case
    {
        const char* name;
        bool hasSelected;
        bool hasDisabled;
        bool isEnabled;
        bool isPressed;
        const char* shown; // normal, selected, disabled: 1 shown, 0 hidden, - absent
    };
    // Each string has one place per image, in the order normal, selected, disabled. With no
    // selected image a press keeps the normal one, giving "1-0"; with no disabled image a disabled
    // item does the same, giving "10-".
    const Case cases[] = {
        {"resting", true, true, true, false, "100"},
        {"pressed", true, true, true, true, "010"},
        {"pressed without a selected image", false, true, true, true, "1-0"},
        {"disabled", true, true, false, false, "001"},
        {"disabled without a disabled image", true, false, false, false, "10-"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGNode* normal = SGNode::create();
        normal->setContentSize(SGSize(30, 20));
        SGNode* selected = c.hasSelected ? SGNode::create() : nullptr;
        SGNode* disabled = c.hasDisabled ? SGNode::create() : nullptr;
        SGMenuItemSprite* item = SGMenuItemSprite::create(normal, selected, disabled);
        EXPECT_EQ(item->getContentSize().width, 30.0f);
        item->setEnabled(c.isEnabled);
        if (c.isPressed)
        {
            item->selected();
        }
        std::string shown;
        for (SGNode* image : {normal, selected, disabled})
        {
            shown += image == nullptr ? '-' : image->isVisible() ? '1' : '0';
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(MenuItemTest, SettingTheCurrentImageAgainKeepsIt)
{
    SGNode* normal = SGNode::create();
    SGNode* selected = SGNode::create();
    SGMenuItemSprite* item = SGMenuItemSprite::create(normal, selected);
    // The image passed in is both the old and the new one. A swap that added the new and then
    // removed the old would leave it without a parent, so the child count, parent and tag are all
    // checked.
    item->setSelectedImage(selected);
    item->setNormalImage(normal);
    EXPECT_EQ(item->getChildrenCount(), 2u);
    EXPECT_EQ(selected->getParent(), item);
    EXPECT_EQ(item->getChildByTag(kSelectedTag), selected);
    SGNode* other = SGNode::create();
    item->setSelectedImage(other);
    EXPECT_EQ(selected->getParent(), nullptr);
    EXPECT_EQ(item->getSelectedImage(), other);
}

TEST_F(MenuItemTest, ToggleCyclesThroughItsSubItems)
{
    SGMenuItemToggle* toggle = SGMenuItemToggle::create(SGMenuItem::create());
    SGMenuItem* second = SGMenuItem::create();
    second->setContentSize(SGSize(40, 20));
    toggle->addSubItem(second);
    toggle->addSubItem(SGMenuItem::create());
    std::string indices;
    for (int i = 0; i < 4; ++i)
    {
        // The index is read before each activation, so the string starts with the initial 0 and
        // shows the wrap from 2 back to 0. The fourth activation then leaves the index at 1.
        indices += std::to_string(toggle->getSelectedIndex());
        toggle->activate();
    }
    EXPECT_EQ(indices, "0120");
    // Only the current sub-item is a child of the toggle; the other two are held outside the node
    // tree.
    EXPECT_EQ(toggle->getChildrenCount(), 1u);

    toggle->setSelectedIndex(1);
    EXPECT_EQ(toggle->selectedItem(), second);
    EXPECT_EQ(toggle->getContentSize().width, 40.0f);
    // The sub-item is centred in a toggle that has taken its width: 40 / 2 = 20.
    EXPECT_EQ(second->getPosition().x, 20.0f);
    // Past the sub-items: ignored.
    toggle->setSelectedIndex(3);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);

    toggle->setEnabled(false);
    EXPECT_FALSE(second->isEnabled());
    toggle->activate();
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
}

} // namespace
} // namespace engine2d::test
