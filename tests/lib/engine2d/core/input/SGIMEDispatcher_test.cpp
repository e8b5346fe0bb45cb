/*
 * Tests how the shared input dispatcher hands keyboard events to its receivers. Two receivers
 * write what they are told into one log, and takeLines returns the collected lines joined by
 * commas and empties the log, so each check sees just the events since the previous one. Text and
 * delete go to the attached receiver, keyboard notifications to all registered ones. The
 * dispatcher outlives the tests, so none may leave a receiver attached.
 */
#include "core/input/SGIMEDispatcher.h"

#include "core/input/SGIMEDelegate.h"
#include "support/join_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d;
using engine2d::test::takeLines;

namespace
{

// A text receiver that answers attach and detach as told and logs what it gets.
class TextReceiver : public SGIMEDelegate
{
public:
    // Keeps a reference to the log, which must therefore be declared before the receivers.
    // Constructing the base is enough to register with the dispatcher.
    TextReceiver(std::vector<std::string>& log, std::string name)
        : m_log(log), m_name(std::move(name))
    {
    }

    bool canAttach = true;
    bool canDetach = true;

protected:
    bool canAttachWithIME() override
    {
        return canAttach;
    }

    bool canDetachWithIME() override
    {
        return canDetach;
    }

    void didAttachWithIME() override
    {
        m_log.push_back(m_name + " attached");
    }

    void didDetachWithIME() override
    {
        m_log.push_back(m_name + " detached");
    }

    void insertText(const char* text, int length) override
    {
        // Goes by the length and not by a terminator, so a wrong length passed on by the
        // dispatcher would show in the log.
        m_log.push_back(m_name + " text " + std::string(text, static_cast<size_t>(length)));
    }

    void deleteBackward() override
    {
        m_log.push_back(m_name + " delete");
    }

    void keyboardWillShow(KeyboardNotificationInfo& info) override
    {
        m_log.push_back(m_name + " willShow");
    }

    void keyboardDidHide(KeyboardNotificationInfo& info) override
    {
        m_log.push_back(m_name + " didHide");
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

TEST(IMEDispatcher, AttachesOneReceiverAtATimeWhenBothAgree)
{
    SGIMEDispatcher* dispatcher = SGIMEDispatcher::sharedDispatcher();
    std::vector<std::string> log;
    TextReceiver first(log, "first");
    TextReceiver second(log, "second");
    EXPECT_TRUE(dispatcher->isRegistered(&first));

    dispatcher->dispatchInsertText("lost", 4);
    EXPECT_TRUE(first.attachWithIME());
    EXPECT_EQ(takeLines(log), "first attached") << "text before attaching is dropped";

    // The attached receiver can veto a change, and then it stays attached.
    first.canDetach = false;
    EXPECT_FALSE(second.attachWithIME());
    EXPECT_EQ(dispatcher->getAttachedDelegate(), &first);
    first.canDetach = true;
    // Now the newcomer itself refuses although the other would let go.
    second.canAttach = false;
    EXPECT_FALSE(second.attachWithIME());
    second.canAttach = true;
    EXPECT_TRUE(second.attachWithIME());
    // Covers all three attempts, so a refused one must not have announced second as attached.
    EXPECT_EQ(takeLines(log), "first detached, second attached");

    dispatcher->dispatchInsertText("ab", 2);
    // Zero length and null text must both be dropped; otherwise the log would hold extra text
    // lines.
    dispatcher->dispatchInsertText("ignored", 0);
    dispatcher->dispatchInsertText(nullptr, 3);
    dispatcher->dispatchDeleteBackward();
    EXPECT_EQ(takeLines(log), "second text ab, second delete");

    EXPECT_FALSE(first.detachWithIME()) << "only the attached receiver detaches";
    EXPECT_TRUE(second.attachWithIME()) << "attaching again repeats both notifications";
    EXPECT_EQ(takeLines(log), "second detached, second attached");
    EXPECT_TRUE(second.detachWithIME());
    EXPECT_EQ(dispatcher->getAttachedDelegate(), nullptr);
    takeLines(log);
}

// Only second is attached, yet both receivers are notified, in the order of their construction.
// The inner block then destroys second while it is still attached, and the later notification must
// reach first alone.
TEST(IMEDispatcher, KeyboardNotificationsReachEveryReceiver)
{
    SGIMEDispatcher* dispatcher = SGIMEDispatcher::sharedDispatcher();
    std::vector<std::string> log;
    TextReceiver first(log, "first");
    KeyboardNotificationInfo info;
    {
        TextReceiver second(log, "second");
        EXPECT_TRUE(second.attachWithIME());
        takeLines(log);
        dispatcher->dispatchKeyboardWillShow(info);
        EXPECT_EQ(takeLines(log), "first willShow, second willShow");
    }
    // The destroyed receiver left the dispatcher, attached or not.
    EXPECT_EQ(dispatcher->getAttachedDelegate(), nullptr);
    dispatcher->dispatchKeyboardDidHide(info);
    EXPECT_EQ(takeLines(log), "first didHide");
    // A null receiver is refused with false.
    EXPECT_FALSE(dispatcher->attachDelegateWithIME(nullptr));
}

} // namespace
