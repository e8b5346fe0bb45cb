/*
 * Runs one SGKeypadDispatcher against delegates that write their name and the key they got into a
 * shared log. takeLines joins the log into one string and empties it, so each comparison covers
 * the keys since the last one. A delegate's hook changes the registrations in the middle of a
 * dispatch.
 */
#include "core/input/SGKeypadDispatcher.h"

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/input/SGKeypadDelegate.h"
#include "support/join_lines.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine2d;
using engine2d::test::takeLines;

namespace
{

class KeyDelegate : public SGObject, public SGKeypadDelegate
{
public:
    KeyDelegate(std::vector<std::string>& log, std::string name)
        : m_log(log), m_name(std::move(name))
    {
    }

    void keyBackClicked() override
    {
        m_log.push_back(m_name + " back");
        if (onKey)
        {
            // Moved out and cleared before the call, so the hook runs for one back key only; a
            // moved-from function is not sure to be empty.
            std::function<void()> hook = std::move(onKey);
            onKey = nullptr;
            hook();
        }
    }

    void keyMenuClicked() override
    {
        m_log.push_back(m_name + " menu");
    }

    std::function<void()> onKey;

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

TEST(KeypadDispatcher, DeliversInOrderAndAppliesChangesAfterTheDispatch)
{
    std::vector<std::string> log;
    auto* dispatcher = new SGKeypadDispatcher();
    auto* first = new KeyDelegate(log, "first");
    auto* second = new KeyDelegate(log, "second");
    auto* late = new KeyDelegate(log, "late");
    dispatcher->addDelegate(first);
    dispatcher->addDelegate(second);
    dispatcher->addDelegate(nullptr);
    first->onKey = [&]
    {
        dispatcher->removeDelegate(second);
        dispatcher->addDelegate(late);
    };
    EXPECT_TRUE(dispatcher->dispatchKeypadMSG(kTypeBackClicked));
    EXPECT_EQ(takeLines(log), "first back, second back")
        << "the removed delegate still gets this key, the added one does not";
    dispatcher->dispatchKeypadMSG(kTypeMenuClicked);
    // A message type of 3 calls neither method, so the log gains no line from it.
    dispatcher->dispatchKeypadMSG(3);
    EXPECT_EQ(takeLines(log), "first menu, late menu");

    // A delegate is held while registered.
    EXPECT_EQ(late->retainCount(), 2u);
    dispatcher->release();
    SGAutoreleasePoolManager::purgeSharedManager();
    // The reference from new is left, which the test gives up itself below.
    EXPECT_EQ(late->retainCount(), 1u);
    first->release();
    second->release();
    late->release();
}

} // namespace
