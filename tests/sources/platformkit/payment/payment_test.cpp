// Purchases: validation, the order request, the server's codes, the guard and the purchases
// waiting behind it, the channel's results and the pending orders they settle.
#include "KitTest.h"

#include "support/LogLines.h"

#include <gtest/gtest.h>

namespace platformkit_test
{
namespace
{

using kittool::KitTestServer;

class PaymentTest : public KitServerTest
{
protected:
    void SetUp() override
    {
        KitServerTest::SetUp();
        PendingOrderStore::setClock([this] { return clockSeconds; });
        kit = TQAPlatformKit::sharedInstance();
        kit->registerAppWithConfigrue(TQAInitialPPConfigure(
            std::string("77"), std::string("k"), std::string(kKitAppId), std::string(kKitAppKey)));
        drainQueue();
        auto user = std::make_shared<TQAUserInfo>();
        user->userId = "10001";
        TQAPlatformInfoCenter::sharedInstance().userInfo = user;
        observe({"TQAPlatformPaymentSucceedNotification", "TQAPlatformPaymentFailedNotification",
                 "TQAPlatformDidCreateOrderNotification", "TQAPlatformDidCloseWebViewNotification"});
    }

    static std::map<std::string, std::string> purchase(const std::string& serial,
                                                       const std::string& price = "599")
    {
        return {{"productPrice", price}, {"orderSerial", serial}, {"productName", "gems"},
                {"gameServerId", "3"},   {"extInfo", ""},        {"roleId", "r7"},
                {"channelServerId", "4"}};
    }

    // Pays and waits until the order step has ended (the guard is down again).
    void payAndSettle(const std::map<std::string, std::string>& info)
    {
        kit->payWithInfo(info);
        EXPECT_TRUE(runUntil([this] {
            return !kit->getPlatform().isPaying() && !KitMainQueue::shared().hasPendingWork();
        }));
    }

    PPPlatformCallBackHandler& handler()
    {
        return static_cast<TQAPlatformPPKit&>(kit->getPlatform()).getCallBackInstance();
    }

    // Drops the kit, as a program that stops does, and builds it again over the same folder.
    void restartKit()
    {
        TQAPlatformKit::resetForTests();
        kit = TQAPlatformKit::sharedInstance();
        kit->registerAppWithConfigrue(TQAInitialPPConfigure(
            std::string("77"), std::string("k"), std::string(kKitAppId), std::string(kKitAppKey)));
        drainQueue();
    }

    // Pays each purchase in one frame and waits until every order step has ended.
    void payInOneFrame(const std::vector<std::map<std::string, std::string>>& purchases)
    {
        for (const std::map<std::string, std::string>& info : purchases)
        {
            kit->payWithInfo(info);
        }
        EXPECT_TRUE(runUntil([this] {
            return !kit->getPlatform().isPaying() && !KitMainQueue::shared().hasPendingWork();
        }));
    }

    // The saved pending-orders file as JSON.
    std::shared_ptr<KitJson> savedOrders() const
    {
        const std::vector<uint8_t> bytes = writable.read(PendingOrderStore::kFileName);
        return parseJsonObject(std::string(bytes.begin(), bytes.end()));
    }

    TQAPlatformKit* kit = nullptr;
    long long clockSeconds = 1700000000;
};

TEST_F(PaymentTest, OrderThenChannelPaymentSucceeds)
{
    payAndSettle(purchase("G-1"));
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "TQAPlatformDidCreateOrderNotification 0 成功生成订单 [K-1]",
                         "TQAPlatformPaymentSucceedNotification 0 支付成功 [K-1]",
                     }));
    // 599 hundredths go to the channel as 5 whole units.
    EXPECT_EQ(PPAppPlatformKit::sharedInstance().getCalls().back(), "exchangeGoods 5 K-1 r7 4");
    const std::vector<KitTestServer::Received> requests = server->takeRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/sdkapi/bill/preBilling");
    const std::shared_ptr<KitJson> json = parseJsonObject(requests[0].json);
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(readString(json.get(), "uid"), "10001");
    EXPECT_EQ(readString(json.get(), "appOrder"), "G-1");
    EXPECT_EQ(readInteger(json.get(), "serverId"), 3);
    EXPECT_EQ(readString(json.get(), "amount"), "599");
    EXPECT_EQ(readString(json.get(), "extraJson"), "{}");
    EXPECT_TRUE(handler().getOrderSerials().empty());
}

TEST_F(PaymentTest, InvalidPurchasesAreRefusedWithoutARequest)
{
    std::map<std::string, std::string> noServer = purchase("G-2");
    noServer["gameServerId"] = "-1";
    struct Case
    {
        const char* name;
        std::map<std::string, std::string> info;
        bool isLoggedIn;
        std::string note;
    };
    const Case cases[] = {
        {"no user", purchase("G-1"), false,
         "TQAPlatformPaymentFailedNotification 2005 通用服务器的userId不存在 [G-1]"},
        {"empty serial", purchase(""), true,
         "TQAPlatformPaymentFailedNotification 2008 购买信息不合法 []"},
        {"zero price", purchase("G-3", "0"), true,
         "TQAPlatformPaymentFailedNotification 2008 购买信息不合法 [G-3]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        notes.clear();
        if (!c.isLoggedIn)
        {
            TQAPlatformInfoCenter::sharedInstance().userInfo->resetUserInfo();
        }
        payAndSettle(c.info);
        EXPECT_EQ(notes, std::vector<std::string>{c.note});
        EXPECT_TRUE(server->takeRequests().empty());
        TQAPlatformInfoCenter::sharedInstance().userInfo->userId = "10001";
    }

    // Without a game server, no "serverId" travels.
    PPAppPlatformKit::sharedInstance().simulation().isPaymentAnswered = false;
    payAndSettle(noServer);
    const std::vector<KitTestServer::Received> requests = server->takeRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(findMember(parseJsonObject(requests[0].json).get(), "serverId"), nullptr);
}

TEST_F(PaymentTest, ServerCodesAndFaultsMapToKitCodes)
{
    struct Case
    {
        KitTestServer::Answer answer;
        int32_t code;
    };
    const Case cases[] = {
        {{KitTestServer::Fault::kNone, R"({"code":1001})"}, 2002},
        {{KitTestServer::Fault::kNone, R"({"code":1002})"}, 2003},
        {{KitTestServer::Fault::kNone, R"({"code":1003})"}, 2004},
        {{KitTestServer::Fault::kNone, R"({"code":1004})"}, 2005},
        {{KitTestServer::Fault::kNone, R"({"code":1005})"}, 2006},
        {{KitTestServer::Fault::kNone, R"({"code":1500})"}, 2007},
        {{KitTestServer::Fault::kBadStatus, R"({"code":0,"orderId":"K"})"}, 2001},
        {{KitTestServer::Fault::kUndecipherable, R"({"code":0,"orderId":"K"})"}, 2001},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        notes.clear();
        server->setOrderAnswer(c.answer);
        payAndSettle(purchase("G-9"));
        EXPECT_EQ(notes, std::vector<std::string>{"TQAPlatformPaymentFailedNotification " +
                                                  std::to_string(c.code) + " " +
                                                  TQACallBackObject::messageWithCode(c.code) +
                                                  " [G-9]"});
    }
}

// Purchases asked while one is in its order step wait their turn; each gets its own order and
// its own result. Past the waiting room's size a purchase is refused, not dropped.
TEST_F(PaymentTest, PurchasesInOneFrameEachGetTheirOwnResult)
{
    payInOneFrame({purchase("G-1"), purchase("G-2", "1200")});
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "TQAPlatformDidCreateOrderNotification 0 成功生成订单 [K-1]",
                         "TQAPlatformPaymentSucceedNotification 0 支付成功 [K-1]",
                         "TQAPlatformDidCreateOrderNotification 0 成功生成订单 [K-2]",
                         "TQAPlatformPaymentSucceedNotification 0 支付成功 [K-2]",
                     }));
    EXPECT_EQ(PPAppPlatformKit::sharedInstance().getCalls().back(), "exchangeGoods 12 K-2 r7 4");
    EXPECT_EQ(server->takeRequests().size(), 2u);
    EXPECT_TRUE(handler().getOrderSerials().empty());

    notes.clear();
    PPAppPlatformKit::sharedInstance().simulation().isPaymentAnswered = false;
    std::vector<std::map<std::string, std::string>> flood;
    for (size_t i = 0; i < TQAPlatformCore::kMaxWaitingPurchases + 2; ++i)
    {
        flood.push_back(purchase("F-" + std::to_string(i)));
    }
    payInOneFrame(flood);
    const std::string refused = "F-" + std::to_string(TQAPlatformCore::kMaxWaitingPurchases + 1);
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes[0], "TQAPlatformPaymentFailedNotification 2014 购买过程发生错误 [" + refused + "]");
    EXPECT_EQ(notes.size(), TQAPlatformCore::kMaxWaitingPurchases + 2);
    EXPECT_EQ(handler().getOrderSerials().size(), TQAPlatformCore::kMaxWaitingPurchases + 1);
    EXPECT_EQ(kit->getPlatform().getWaitingPurchaseCount(), 0u);
}

// A channel result settles the order it names, whatever its place; one naming no order
// settles none, and one naming an order not pending is still reported with that id.
TEST_F(PaymentTest, ChannelResultsSettleTheOrderTheyName)
{
    PPAppPlatformKit::sharedInstance().simulation().isPaymentAnswered = false;
    PPPlatformCallBackHandler::setContactText("QQ：1");
    handler().addOrderSerial("K-1");
    handler().addOrderSerial("K-2");
    handler().addOrderSerial("K-3");
    handler().ppPayResultCallBack(4, "K-2");
    handler().ppPayResultCallBack(0, "K-3");
    handler().ppPayResultCallBack(10, "");
    handler().ppPayResultCallBack(77, "K-9");
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "TQAPlatformPaymentFailedNotification 2011 渠道服务器处理失败 [K-2]",
                         "TQAPlatformPaymentSucceedNotification 0 支付成功 [K-3]",
                         "TQAPlatformPaymentFailedNotification 2015 "
                         "与开发商服务器通信失败，如果长时间未收到商品请联系PP客服：QQ：1",
                         "TQAPlatformPaymentFailedNotification 2014 购买过程发生错误 [K-9]",
                     }));
    EXPECT_EQ(handler().getOrderSerials(), std::vector<std::string>{"K-1"});
}

TEST_F(PaymentTest, ChannelResultCodesMapToKitCodes)
{
    const std::pair<int32_t, int32_t> codes[] = {{1, 2010}, {2, 2013}, {3, 2008}, {5, 2011},
                                                 {8, 2011}, {9, 2014}, {11, 2015}, {88, 2013}};
    for (const auto& [channel, kitCode] : codes)
    {
        notes.clear();
        handler().ppPayResultCallBack(channel, "K-1");
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].find("TQAPlatformPaymentFailedNotification " + std::to_string(kitCode)),
                  0u)
            << channel;
    }
}

TEST_F(PaymentTest, PluginResultsAndClosedViews)
{
    PPAppPlatformKit::sharedInstance().simulation().pluginResult = "cancel";
    payAndSettle(purchase("G-1"));
    EXPECT_EQ(notes.back(), "TQAPlatformPaymentFailedNotification 2009 用户取消了操作 [K-1]");

    notes.clear();
    handler().addOrderSerial("K-5");
    handler().ppCloseWebViewCallBack(2, "K-5");
    handler().ppCloseWebViewCallBack(1, "");
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "TQAPlatformPaymentFailedNotification 2012 支付订单已提交 [K-5]",
                         "TQAPlatformDidCloseWebViewNotification 0 Close Web View。 [2]",
                         "TQAPlatformDidCloseWebViewNotification 0 Close Web View。 [1]",
                     }));

    // Another object says nothing of the outcome: nothing is reported and the order waits on.
    notes.clear();
    handler().addOrderSerial("K-6");
    KitNotificationCenter::defaultCenter().post(
        KitNotification{"PPCUPPayResultNotification", nullptr, std::string("maybe"), "K-6"});
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(handler().getOrderSerials(), std::vector<std::string>{"K-6"});
}

// Orders paid before the program stopped are settled by the channel's results after the next
// start, in any order, and settled orders are gone from the file.
TEST_F(PaymentTest, PendingOrdersSurviveARestart)
{
    PPAppPlatformKit::sharedInstance().simulation().isPaymentAnswered = false;
    payAndSettle(purchase("G-1"));
    payAndSettle(purchase("G-2"));
    ASSERT_EQ(PPAppPlatformKit::sharedInstance().getCalls().back(), "exchangeGoods 5 K-2 r7 4");
    EXPECT_TRUE(writable.exists(PendingOrderStore::kFileName));

    restartKit();
    notes.clear();
    EXPECT_EQ(handler().getOrderSerials(), (std::vector<std::string>{"K-1", "K-2"}));
    handler().ppPayResultCallBack(4, "K-2");
    handler().ppPayResultCallBack(0, "K-1");
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "TQAPlatformPaymentFailedNotification 2011 渠道服务器处理失败 [K-2]",
                         "TQAPlatformPaymentSucceedNotification 0 支付成功 [K-1]",
                     }));

    restartKit();
    EXPECT_TRUE(handler().getOrderSerials().empty());
    EXPECT_FALSE(writable.exists(std::string(PendingOrderStore::kFileName) + ".part"));
}

// The program was killed while a payment waited for its result. After the next start, the
// next payment's result is its own, and the saved order still waits for one.
TEST_F(PaymentTest, AResultAfterAKillGoesToItsOwnOrder)
{
    PPAppPlatformKit::sharedInstance().simulation().isPaymentAnswered = false;
    server->setOrderAnswer({KitTestServer::Fault::kNone, R"({"code":0,"orderId":"K-OLD"})"});
    payAndSettle(purchase("G-1"));

    restartKit();
    notes.clear();
    PPAppPlatformKit::sharedInstance().simulation().isPaymentAnswered = true;
    server->setOrderAnswer({KitTestServer::Fault::kNone, R"({"code":0,"orderId":"K-NEW"})"});
    payAndSettle(purchase("G-2"));
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "TQAPlatformDidCreateOrderNotification 0 成功生成订单 [K-NEW]",
                         "TQAPlatformPaymentSucceedNotification 0 支付成功 [K-NEW]",
                     }));
    ASSERT_EQ(handler().getOrderSerials().size(), 1u);
    EXPECT_EQ(handler().getOrderSerials()[0], "K-OLD");
}

// A saved order no result names is reported failed once it has waited longer than the stated
// time, counted from its payment's start; orders saved without start times (by an older
// program) count from when they are taken up. A result that comes after is still reported.
TEST_F(PaymentTest, AnOrderWithoutAResultIsReportedFailedAfterTheWait)
{
    const std::string name = PendingOrderStore::kFileName;
    writable.write(name, toBytes(R"({"orders":["K-7"]})"));
    const long long takenUp = clockSeconds;
    restartKit();
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(handler().getOrderSerials(), std::vector<std::string>{"K-7"});
    // The start time is kept beside the ids, which an older program still reads.
    const std::shared_ptr<KitJson> saved = savedOrders();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(std::string(findMember(saved.get(), "orders")->GetArray()[0].GetString()), "K-7");
    EXPECT_EQ(findMember(saved.get(), "startedAt")->GetArray()[0].GetInt64(), takenUp);

    // At the stated time the order still waits: a new payment settles only itself.
    clockSeconds = takenUp + PPPlatformCallBackHandler::kResultWaitSeconds;
    payAndSettle(purchase("G-1"));
    EXPECT_EQ(notes.back(), "TQAPlatformPaymentSucceedNotification 0 支付成功 [K-1]");
    EXPECT_EQ(handler().getOrderSerials(), std::vector<std::string>{"K-7"});

    // One second later, the next start reports it failed.
    notes.clear();
    clockSeconds += 1;
    restartKit();
    EXPECT_EQ(notes, std::vector<std::string>{
                         "TQAPlatformPaymentFailedNotification 2014 购买过程发生错误 [K-7]"});
    EXPECT_TRUE(handler().getOrderSerials().empty());

    notes.clear();
    handler().ppPayResultCallBack(0, "K-7");
    EXPECT_EQ(notes,
              std::vector<std::string>{"TQAPlatformPaymentSucceedNotification 0 支付成功 [K-7]"});

    // Unusable start times keep the ids and count from the start; so does a time ahead of the
    // clock.
    const std::string kept[] = {
        R"({"orders":["K-8"],"startedAt":"x"})",
        R"({"orders":["K-8"],"startedAt":[1,2]})",
        R"({"orders":["K-8"],"startedAt":[4102444800]})",
    };
    for (const std::string& text : kept)
    {
        SCOPED_TRACE(text);
        notes.clear();
        writable.write(name, toBytes(text));
        restartKit();
        EXPECT_EQ(handler().getOrderSerials(), std::vector<std::string>{"K-8"});
        clockSeconds += PPPlatformCallBackHandler::kResultWaitSeconds;
        handler().reportOverdueOrders();
        EXPECT_TRUE(notes.empty());
        clockSeconds += 1;
        handler().reportOverdueOrders();
        EXPECT_EQ(notes, std::vector<std::string>{
                             "TQAPlatformPaymentFailedNotification 2014 购买过程发生错误 [K-8]"});
    }
}

// A file that lists an order twice holds one order: it is reported failed once, and the file
// is saved with it once.
TEST_F(PaymentTest, AnOrderListedTwiceIsReportedOnce)
{
    const std::string name = PendingOrderStore::kFileName;
    writable.write(name, toBytes(R"({"orders":["K-5","K-6","K-5"],"startedAt":[1,1,1]})"));
    LogLines log;
    restartKit();
    EXPECT_TRUE(log.contains("lists order K-5 more than once")) << log.text();
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "TQAPlatformPaymentFailedNotification 2014 购买过程发生错误 [K-5]",
                         "TQAPlatformPaymentFailedNotification 2014 购买过程发生错误 [K-6]",
                     }));

    notes.clear();
    writable.write(name, toBytes(R"({"orders":["K-5","K-5"]})"));
    restartKit();
    EXPECT_EQ(handler().getOrderSerials(), std::vector<std::string>{"K-5"});
    EXPECT_EQ(findMember(savedOrders().get(), "orders")->GetArray().Size(), 1u);
    handler().addOrderSerial("K-5");
    EXPECT_EQ(handler().getOrderSerials(), std::vector<std::string>{"K-5"});
    clockSeconds += PPPlatformCallBackHandler::kResultWaitSeconds + 1;
    handler().reportOverdueOrders();
    EXPECT_EQ(notes, std::vector<std::string>{
                         "TQAPlatformPaymentFailedNotification 2014 购买过程发生错误 [K-5]"});
}

// A damaged file is logged and moved aside; the kit starts without its orders and keeps new
// ones in a fresh file.
TEST_F(PaymentTest, ADamagedPendingOrdersFileIsMovedAside)
{
    const std::string name = PendingOrderStore::kFileName;
    const std::string cases[] = {
        "",
        R"({"orders":["K-1")",
        R"({"orders":"K-1"})",
        R"(["K-1"])",
        R"({"orders":["K-1",7]})",
        "{\"orders\":[\"\xff\"]}",
        R"({"orders":[)" + std::string(PendingOrderStore::kMaxFileBytes, ' ') + "]}",
    };
    for (const std::string& text : cases)
    {
        SCOPED_TRACE(text.substr(0, 40));
        writable.write(name, toBytes(text));
        LogLines log;
        restartKit();
        EXPECT_TRUE(handler().getOrderSerials().empty());
        EXPECT_TRUE(log.contains("pending orders file " + writable.file(name) +
                                 " is damaged"))
            << log.text();
        EXPECT_FALSE(writable.exists(name));
        EXPECT_EQ(writable.read(name + ".damaged"), toBytes(text));

        handler().addOrderSerial("K-9");
        restartKit();
        EXPECT_EQ(handler().getOrderSerials(), std::vector<std::string>{"K-9"});
        handler().ppPayResultCallBack(0, "K-9");
    }
}

} // namespace
} // namespace platformkit_test
