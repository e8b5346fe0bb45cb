// The facade, its main-thread hop, the result codes, the re-posted notifications and the
// debug log.
#include "KitTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace platformkit_test
{
namespace
{

// Uses only static lookups, so it needs no kit fixture. Code 1500 gives the same message as 2007.
TEST(TQACallBackObject, CodesMapToTheirMessages)
{
    struct Case
    {
        int32_t code;
        const char* message;
    };
    const Case cases[] = {
        {1001, "渠道服务器登录失败"},          {2001, "通用服务器生成订单失败"},
        {2005, "通用服务器的userId不存在"},    {2008, "购买信息不合法"},
        {2007, "通用服务器下单时发生了未知错误"}, {1500, "通用服务器下单时发生了未知错误"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(TQACallBackObject::messageWithCode(c.code), c.message) << c.code;
    }
    // Server codes 1001 to 1006 map to the kit code 1001 higher, so 1004 becomes 2005. The values
    // 1000 and -1 fall outside that range and give 2007, the same code as 1006.
    const std::pair<int32_t, int32_t> serverCodes[] = {{1000, 2007}, {1001, 2002}, {1002, 2003},
                                                       {1003, 2004}, {1004, 2005}, {1005, 2006},
                                                       {1006, 2007}, {-1, 2007}};
    for (const auto& [server, kit] : serverCodes)
    {
        EXPECT_EQ(TQACallBackObject::paymentErrorCode(server), kit) << server;
    }
}

// Adds nothing to KitTest; it gives the tests below a suite name of their own.
class PlatformKitTest : public KitTest
{
};

TEST_F(PlatformKitTest, DebugLogWritesOnlyInDebugMode)
{
    std::vector<std::string> lines;
    setDebugLogSink([&lines](const std::string& line) { lines.push_back(line); });
    PLATFORMKIT_DEBUG_LOG("hidden %d", 1);
    // Debug mode is still off after the reset in SetUp, so the sink receives nothing.
    EXPECT_TRUE(lines.empty());

    TQAPlatformKit::sharedInstance()->switchToDebugMode(true);
    PLATFORMKIT_DEBUG_LOG("shown %d", 2);
    PLATFORMKIT_DEBUG_LOG("ends in a break\n");
    ASSERT_EQ(lines.size(), 2u);
    // The bracket stands directly before the file name, so the prefix carries no directory.
    EXPECT_NE(lines[0].find("[TQAPlatformKit_test.cpp:"), std::string::npos);
    EXPECT_NE(lines[0].find("(main)] shown 2\n"), std::string::npos);
    // The expected ending is 17 characters long, counting the leading space and the line break.
    // Together with the next check it shows that a message already ending in a break gets no
    // second one.
    EXPECT_EQ(lines[1].substr(lines[1].size() - 17), " ends in a break\n");
    EXPECT_EQ(lines[1].find("\n\n"), std::string::npos);
}

TEST_F(PlatformKitTest, CallsFromAWorkerRunOnTheMainThreadBeforeReturning)
{
    TQAPlatformKit* kit = TQAPlatformKit::sharedInstance();
    std::atomic<bool> isReturned{false};
    std::thread worker([&] {
        kit->enterUserCenter();
        isReturned = true;
    });
    // The worker waits for the main thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // This thread has only slept, without running frames or draining the main queue, so the
    // worker's call is still waiting and nothing has reached the SDK.
    EXPECT_FALSE(isReturned);
    EXPECT_TRUE(PPAppPlatformKit::sharedInstance().getCalls().empty());
    // runUntil pumps frames and the main queue, which lets the waiting call run. Joining first
    // would block for good, as the worker would be waiting for the thread that joins it.
    ASSERT_TRUE(runUntil([&] { return isReturned.load(); }));
    worker.join();
    EXPECT_EQ(PPAppPlatformKit::sharedInstance().getCalls(), std::vector<std::string>{"showCenter"});

    // From the main thread the call runs inline.
    kit->enterUserCenter();
    // The second call is visible at once, with no frame or drain in between.
    EXPECT_EQ(PPAppPlatformKit::sharedInstance().getCalls().size(), 2u);

    // What a worker's call causes is announced on the main thread.
    std::thread::id announcedOn;
    KitNotificationCenter::defaultCenter().addObserver(
        "TQAPlatformLogoutSucceedNotification", this,
        [&announcedOn](const KitNotification&) { announcedOn = std::this_thread::get_id(); });
    std::thread logoutWorker([kit] { kit->logout(); });
    // A default thread id belongs to no running thread, so any other value means the handler has
    // run.
    ASSERT_TRUE(runUntil([&] { return announcedOn != std::thread::id(); }));
    logoutWorker.join();
    EXPECT_EQ(announcedOn, std::this_thread::get_id());
}

TEST_F(PlatformKitTest, InnerNotificationsArePostedUnderTheirPublicNames)
{
    // The result is not needed; the kit has to exist so that its handlers can pass the inner
    // notifications on.
    TQAPlatformKit::sharedInstance();
    observe({"TQAPlatformInitializationFailedNotification", "TQAPlatformLoginFailedNotification",
             "TQAPlatformDidClosePageViewNotification", "TQAPlatformLogoutSucceedNotification"});
    KitNotificationCenter& center = KitNotificationCenter::defaultCenter();
    // The object is null and the text travels in a separate field, so describe prints only the
    // name and "null".
    center.post(KitNotification{"TQAInnerInitializationFailedNotification", nullptr,
                                std::string("Config file does not exist!\n"), ""});
    center.post("TQAInnerLoginFailedNotification",
                TQACallBackObject::callBackWithCode(1001, std::monostate()));
    // The long long payload is what describe prints in brackets as [3]; the monostate payload
    // above adds nothing to its line.
    center.post("TqUniversalPlatformDidClosePageViewInnerNotification",
                TQACallBackObject::make(0, "Close Page View。", 3LL));
    center.post("TqUniversalPlatformDidLogoutInnerNotification");
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "TQAPlatformInitializationFailedNotification null",
                         "TQAPlatformLoginFailedNotification 1001 渠道服务器登录失败",
                         "TQAPlatformDidClosePageViewNotification 0 Close Page View。 [3]",
                         "TQAPlatformLogoutSucceedNotification null",
                     }));
}

TEST_F(PlatformKitTest, ReleasedKitIsGoneForGood)
{
    ASSERT_NE(TQAPlatformKit::sharedInstance(), nullptr);
    // This observer stays registered after the release, so an empty notes list later means that
    // nobody re-posted the logout.
    observe({"TQAPlatformLogoutSucceedNotification"});
    TQAPlatformKit::releaseInstance();
    EXPECT_EQ(TQAPlatformKit::sharedInstance(), nullptr);
    // A second release is accepted, and asking for the instance afterwards still gives null and
    // creates no new kit.
    TQAPlatformKit::releaseInstance();
    EXPECT_EQ(TQAPlatformKit::sharedInstance(), nullptr);
    // Its handlers left the centre and the SDK.
    KitNotificationCenter::defaultCenter().post("TqUniversalPlatformDidLogoutInnerNotification");
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(PPAppPlatformKit::sharedInstance().getDelegate(), nullptr);
}

TEST_F(PlatformKitTest, ConfigurationStartsTheChannelOrReportsItsFault)
{
    TQAPlatformKit* kit = TQAPlatformKit::sharedInstance();
    EXPECT_EQ(kit->TQAPlatformVersion(), "2.0.3");
    observe({"TQAPlatformInitializationSucceedNotification",
             "TQAPlatformInitializationFailedNotification"});
    std::vector<std::string> alerts;
    static std::vector<std::string>* alertLog = &alerts;
    setKitAlertPresenter([](const std::string& title, const std::string& message,
                            const std::string&) { alertLog->push_back(title + ": " + message); });

    kit->configPlatform(TQAConfigure(std::string("/nonexistent/channel.cfg"),
                                     std::string(kKitAppId), std::string(kKitAppKey)));
    // A missing file is reported during the call itself, without draining the queue.
    EXPECT_EQ(notes, std::vector<std::string>{"TQAPlatformInitializationFailedNotification null"});
    EXPECT_TRUE(alerts.empty()) << "the alert is for debug mode only";
    kit->switchToDebugMode(true);
    kit->configPlatform(TQAConfigure(std::string("/nonexistent/channel.cfg"),
                                     std::string(kKitAppId), std::string(kKitAppKey)));
    // Only the second attempt, made in debug mode, reaches the presenter, so there is exactly one
    // alert.
    EXPECT_EQ(alerts, std::vector<std::string>{"Error: Config file does not exist!\n"});

    // A record of the channel's settings configures the SDK; its start-up check reports later.
    notes.clear();
    TQAInitialPPConfigure record(std::string("77"), std::string("channel-key"),
                                 std::string(kKitAppId), std::string(kKitAppKey));
    // The mask is 10, with bits 1 and 3 set, while the flags expected below are at indexes 1 and
    // 2. An index into the orientation array is therefore not the bit number.
    record.supportOrientationMask = 8 | 2;
    kit->registerAppWithConfigrue(record);
    // The app id is given as the text "77" and reaches the SDK as a number.
    EXPECT_EQ(PPAppPlatformKit::sharedInstance().getAppId(), 77);
    EXPECT_EQ(PPAppPlatformKit::sharedInstance().getRechargeAmount(), 1);
    const bool* orientations = PPUIKit::getOrientations();
    EXPECT_FALSE(orientations[0]);
    EXPECT_TRUE(orientations[1]);
    EXPECT_TRUE(orientations[2]);
    EXPECT_FALSE(orientations[3]);
    // Success is not announced during registration. It waits in the main queue, so the list has to
    // be empty here and filled only after the drain.
    EXPECT_TRUE(notes.empty());
    drainQueue();
    EXPECT_EQ(notes, std::vector<std::string>{"TQAPlatformInitializationSucceedNotification null"});
}

} // namespace
} // namespace platformkit_test
