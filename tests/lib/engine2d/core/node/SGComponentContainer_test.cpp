/*
 * Checks how a node keeps named components: attaching, finding, updating and removing them, also
 * when one removal starts another or the node itself is destroyed. Each recording component
 * appends a line to a list owned by the fixture, and the tests compare that list as one string,
 * which covers both the callbacks that ran and their order. References matter throughout, since a
 * component made with create belongs to the autorelease pool until a node or a retain holds it as
 * well.
 */
#include "core/node/SGComponentContainer.h"

#include "core/node/SGComponent.h"
#include "support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d;
using engine2d::test::RuntimeTest;

namespace
{

// A component that writes "name enter", "name exit" and "name update" into a shared list.
class RecordingComponent : public SGComponent
{
public:
    // Keeps a reference to the caller's list, which must outlive the component. The name is what a
    // node looks the component up by, so it is set before any addComponent.
    RecordingComponent(std::vector<std::string>& calls, const std::string& name) : m_calls(calls)
    {
        setName(name);
    }

    static RecordingComponent* create(std::vector<std::string>& calls, const std::string& name)
    {
        auto* component = new RecordingComponent(calls, name);
        component->autorelease();
        return component;
    }

    void onEnter() override
    {
        m_calls.push_back(getName() + " enter");
    }

    void onExit() override
    {
        m_calls.push_back(getName() + " exit");
    }

    void update(float seconds) override
    {
        m_calls.push_back(getName() + " update");
    }

private:
    std::vector<std::string>& m_calls;
};

class ComponentTest : public RuntimeTest
{
protected:
    // Empties the list too, so each call returns only the lines added since the one before.
    std::string takeCalls()
    {
        return engine2d::test::takeLines(calls);
    }

    std::vector<std::string> calls;
};

TEST_F(ComponentTest, AttachesComponentsByName)
{
    SGNode* node = makeNode("n");
    RecordingComponent* first = RecordingComponent::create(calls, "move");
    RecordingComponent* second = RecordingComponent::create(calls, "move");
    EXPECT_TRUE(node->addComponent(first));
    EXPECT_FALSE(node->addComponent(second)); // the name is taken; the first stays
    EXPECT_FALSE(node->addComponent(nullptr));
    EXPECT_EQ(node->getComponent("move"), first);
    EXPECT_EQ(first->getOwner(), node);
    EXPECT_EQ(second->getOwner(), nullptr);
    EXPECT_EQ(node->getComponent(nullptr), nullptr);
    EXPECT_EQ(node->getComponent("other"), nullptr);
    // A single line shows that the refused component got no callback. It also shows that attaching
    // calls onEnter at once, although the node itself has not been entered.
    EXPECT_EQ(takeCalls(), "move enter");
}

TEST_F(ComponentTest, RemovesComponentsByNameOrObject)
{
    SGNode* node = makeNode("n");
    RecordingComponent* stray = RecordingComponent::create(calls, "stray");
    EXPECT_FALSE(node->removeComponent(stray)); // the container never held one yet

    RecordingComponent* a = RecordingComponent::create(calls, "a");
    node->addComponent(a);
    node->addComponent(RecordingComponent::create(calls, "b"));
    EXPECT_FALSE(node->removeComponent("missing"));
    // So a true result for an object does not prove that it was attached here, whereas removal by
    // name answers false for an unknown name.
    EXPECT_TRUE(node->removeComponent(stray)); // true once a component was ever held
    EXPECT_TRUE(node->removeComponent(a));
    EXPECT_EQ(a->getOwner(), nullptr);
    EXPECT_TRUE(node->removeComponent("b"));
    EXPECT_EQ(takeCalls(), "a enter, b enter, a exit, b exit");
}

TEST_F(ComponentTest, UpdatesEveryComponentWithTheNodesUpdate)
{
    SGNode* node = makeNode("n");
    node->addComponent(RecordingComponent::create(calls, "a"));
    RecordingComponent* disabled = RecordingComponent::create(calls, "b");
    disabled->retain(); // looked at after its removal
    disabled->setEnabled(false);
    node->addComponent(disabled);
    node->onEnter();
    node->scheduleUpdate();
    runFrames(1, 0.25f);
    // The disabled component gets its update as well: the enabled flag does not filter this call.
    EXPECT_EQ(takeCalls(), "a enter, b enter, a update, b update");

    node->removeAllComponents();
    EXPECT_EQ(disabled->getOwner(), nullptr);
    disabled->release();
    EXPECT_EQ(takeCalls(), "a exit, b exit");
    // The node keeps its own per-frame update (its script frame listeners need it).
    EXPECT_EQ(node->retainCount(), 2u);
    node->onExit();
    node->cleanup();
}

TEST_F(ComponentTest, ARemovalFromInsideAnExitIsSafe)
{
    // Takes the component "b" off its owner when it exits itself.
    struct Remover : RecordingComponent
    {
        using RecordingComponent::RecordingComponent;
        void onExit() override
        {
            RecordingComponent::onExit();
            // Needs the owner while onExit is still running, so the container may clear it only
            // afterwards.
            getOwner()->removeComponent("b");
        }
    };
    SGNode* node = makeNode("n");
    auto* remover = new Remover(calls, "r");
    node->addComponent(remover);
    remover->release();
    node->addComponent(RecordingComponent::create(calls, "a"));
    node->addComponent(RecordingComponent::create(calls, "b"));
    // With no other holder, b can be destroyed inside the exit of r, so the removal loop must not
    // go on using a plain pointer to it.
    drainPool(); // the container holds the only references now
    calls.clear();
    node->removeAllComponents();
    // The exit of r takes b off before the loop gets to a, which puts b ahead of a. Each name
    // appears once, so b does not exit a second time when the loop goes on.
    EXPECT_EQ(takeCalls(), "r exit, b exit, a exit");
    EXPECT_TRUE(node->getComponent("a") == nullptr && node->getComponent("b") == nullptr);
}

TEST_F(ComponentTest, ADestroyedNodeRemovesItsComponents)
{
    // Made with new so that the release below drops the last reference and destroys the node.
    SGNode* node = new SGNode();
    RecordingComponent* a = RecordingComponent::create(calls, "a");
    a->retain();
    node->addComponent(a);
    node->release();
    // The retained component outlives its node, so its owner must be cleared or it would point at
    // freed memory.
    EXPECT_EQ(a->getOwner(), nullptr);
    EXPECT_EQ(takeCalls(), "a enter, a exit");
    a->release();
}

} // namespace
