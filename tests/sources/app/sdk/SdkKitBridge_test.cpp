// The SDK script functions end to end: Lua, the SDK facade, CSdkManager, the platform kit,
// the simulated channel SDK and the loopback HTTPS kit server.
#include "app/sdk/CSdkManager.h"
#include "app/sdk/KitSettings.h"
#include "app/sdk/SdkFacade.h"
#include "app/sdk/SdkKitBridge.h"
#include "app/sdk/lua/sdk_lua.h"
#include "core/platform/TlsTrust.h"
#include "kitserver/KitTestServer.h"
#include "kitserver/kit_envelope.h"
#include "platformkit/KitMainQueue.h"
#include "platformkit/KitMainQueuePump.h"
#include "platformkit/kit_reset.h"
#include "platformkit/server/KitHttpTransport.h"
#include "platformkit/TQAPlatformKit.h"
#include "platformkit/channel/PPAppPlatformKit.h"
#include "support/LogLines.h"
#include "support/lua/LuaFrameHostTest.h"
#include "webserver/TestCertificate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

namespace
{

using namespace platformkit;

// The server, the settings and the sealed channel config are given this same key; a change has to
// reach the three together.
constexpr const char* kKitAppKey = "01fbfda97306951919e59a45b3d871b7";

// The bridge and the kit are shared objects that outlive a test, so this runs before and after
// each one. The bridge is shut down while the kit it works with is still set up.
void resetKit()
{
    app::SdkKitBridge::sharedInstance().shutdown();
    resetPlatformKit();
}

// Sets up what a script's SDK call passes through: a Lua state with the SDK functions, the kit
// with its simulated channel and a local HTTPS server. Answers come back through the kit's main
// queue, so a test has to run frames to see them.
class SdkKitBridgeTest : public engine2d_test::LuaFrameHostTest
{
protected:
    void SetUp() override
    {
        LuaFrameHostTest::SetUp();
        resetKit();
        // A write to a connection the other side has closed raises SIGPIPE, which would end the
        // test process; ignored, it becomes an ordinary write error.
        std::signal(SIGPIPE, SIG_IGN);
        KitMainQueue::shared().setMainThread(std::this_thread::get_id());
        // The kit's answers come through its main queue, drained each frame.
        auto* pump = new KitMainQueuePump();
        scheduler->scheduleUpdateForTarget(pump, 0, false);
        // Gives up the reference from new; from here on the scheduler keeps the pump alive.
        pump->release();
        app::registerSdkFunctions(L);
        // Makes the count of unfinished requests visible to Lua, so runUntil can wait for it like
        // for any other expression.
        lua_register(L, "__kit_requests_pending", [](lua_State* state) {
            lua_pushinteger(state, KitHttpTransport::getPendingCount());
            return 1;
        });

        certificate = TestCertificate::make(bundle.file("tls"), "kit");
        ASSERT_FALSE(certificate.certificatePath.empty());
        // The server's own certificate serves as the authority, so the kit's HTTPS requests to it
        // pass verification. This has to be in place before the first request.
        engine2d::TlsTrust::setCertificateAuthorityFile(certificate.certificatePath);
        server = std::make_unique<kittool::KitTestServer>(kKitAppKey, certificate.certificatePath,
                                                          certificate.keyPath);
        settings.kitAppId = "9001";
        settings.kitAppKey = kKitAppKey;
        settings.kitServerURL = server->baseURL();
        settings.statisticsURL = server->baseURL();
        settings.bundleIdentifier = "org.example.cards";
        configPath = bundle.file("channel.cfg");
        // The adjacent literals join into one JSON text. Its packageName equals the bundle
        // identifier in the settings, and its channelId 10 is what __NetIOGetSdkId reports later.
        std::ofstream(configPath, std::ios::binary) << *kittool::sealEnvelope(
            R"({"meta":{"platform":2,"channelId":10,"version":"2.0.3","packageName":"org.example.cards"},)"
            R"("init":{"channel":{"channelAppId":77,"channelAppKey":"k","supportOrientationMask":30}}})",
            kKitAppKey);
    }

    void TearDown() override
    {
        // The requests still in flight end, and the frames after their outcome release them.
        runUntil("__kit_requests_pending() == 0");
        for (int i = 0; i < 3; ++i)
        {
            runFrame();
        }
        // The kit goes before the server it talks to, and before the base class takes down the Lua
        // state its handlers belong to.
        resetKit();
        SdkFacade::getInstance().reset();
        server.reset();
        engine2d::TlsTrust::setCertificateAuthorityFile("");
        LuaFrameHostTest::TearDown();
    }

    // Frames until the Lua expression is true; false after about eight seconds.
    bool runUntil(const std::string& expression)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        // The expression is tested before a frame is run, so one that already holds costs no
        // frame. The limit is in real time because the answers come over a real connection.
        while (eval(expression) != "true")
        {
            if (std::chrono::steady_clock::now() > end)
            {
                return false;
            }
            runFrame();
        }
        return true;
    }

    // Not part of SetUp, so that a test can first change the server's answer or the simulated
    // channel. Handlers write their arguments to the Lua table results, joined by bars: a login
    // becomes login|0|text.
    void start()
    {
        app::SdkKitBridge::sharedInstance().initsdk(settings, configPath);
        // Delivers what the start has queued right away, without waiting for a frame.
        KitMainQueue::shared().drain();
        // table.concat accepts strings and numbers and would stop at a nil, so the order goes
        // through tostring, which shows a missing one as nil.
        run("results = {}\n"
            "function record(...) results[#results + 1] = table.concat({...}, '|') end\n"
            "__NetIOSetLoginCallBack(function(code, text) record('login', code, text) end)\n"
            "__NetIOSetPaySucceedCallBack(function(code, message, order)\n"
            "    record('paid', code, message, tostring(order)) end)\n"
            "__NetIOSetPayFailedCallBack(function(code, message, order)\n"
            "    record('unpaid', code, message, tostring(order)) end)\n");
    }

    TestCertificate certificate;
    std::unique_ptr<kittool::KitTestServer> server;
    app::KitSettings settings;
    std::string configPath;
};

TEST_F(SdkKitBridgeTest, LoginPayAndLogoutFromLua)
{
    start();
    EXPECT_EQ(eval("__NetIOGetSdkId() .. ' ' .. __NetIOGetLoginType()"), "10 3");
    EXPECT_EQ(eval("__NetIOGetSdkUserCenterName()"), "PP用户中心");

    // Logged out: a payment fails with 2005 and starts nothing, not even a login.
    const size_t callsLoggedOut = PPAppPlatformKit::sharedInstance().getCalls().size();
    run("__NetIOGamePay({orderSerial = 'G-0', productPrice = 100})");
    // The refusal is there before a frame has run, and it names the game's own serial G-0, since
    // no kit order was made.
    EXPECT_EQ(eval("results[1]"), "unpaid|2005|通用服务器的userId不存在|G-0");
    // Ten frames give a login or a second result, had one been started, the chance to appear.
    for (int i = 0; i < 10; ++i)
    {
        runFrame();
    }
    EXPECT_EQ(eval("#results"), "1");
    EXPECT_EQ(PPAppPlatformKit::sharedInstance().getCalls().size(), callsLoggedOut);
    run("__NetIOGameLogin()");
    ASSERT_TRUE(runUntil("#results == 2"));
    EXPECT_EQ(eval("results[2]"), R"(login|0|{"userid":"10001","token":"kit-token"})");

    run("__NetIOGamePay({orderSerial = 'G-1', productPrice = 599, productName = 'gems'})");
    ASSERT_TRUE(runUntil("#results == 3"));
    EXPECT_EQ(eval("results[3]"), "paid|0|支付成功|K-1");
    // The channel gets whole units: 599 divided by 100 gives 5, and the 200 of G-3 below gives 2.
    // K-1 is the kit's order number, not the game's G-1.
    EXPECT_EQ(PPAppPlatformKit::sharedInstance().getCalls().back(), "exchangeGoods 5 K-1 0 0");

    // Two payments asked in one frame: the second waits for the first's order step, and each
    // result names its own order.
    PPAppPlatformKit::sharedInstance().simulation().payResult = 4;
    run("__NetIOGamePay({orderSerial = 'G-2', productPrice = 100})\n"
        "__NetIOGamePay({orderSerial = 'G-3', productPrice = 200})");
    ASSERT_TRUE(runUntil("#results == 5"));
    EXPECT_EQ(eval("results[4]"), "unpaid|2011|渠道服务器处理失败|K-2");
    EXPECT_EQ(eval("results[5]"), "unpaid|2011|渠道服务器处理失败|K-3");
    EXPECT_EQ(PPAppPlatformKit::sharedInstance().getCalls().back(), "exchangeGoods 2 K-3 0 0");

    // Logout is announced; the next login request is swallowed, the one after logs in.
    run("__NetIOGameLogout()");
    // The text is 1 here, where a player was logged in; a logout with nobody logged in reports 0.
    EXPECT_EQ(eval("results[6]"), "login|2|1");
    const size_t callsBefore = PPAppPlatformKit::sharedInstance().getCalls().size();
    run("__NetIOGameLogin()");
    // An unchanged number of channel calls is the sign that the request was swallowed, as it
    // produces no result to wait for.
    EXPECT_EQ(PPAppPlatformKit::sharedInstance().getCalls().size(), callsBefore);
    run("__NetIOGameLogin()");
    ASSERT_TRUE(runUntil("#results == 7"));
    EXPECT_EQ(eval("string.sub(results[7], 1, 8)"), "login|0|");
}

// The login handler is the obvious place to pay: the player counts as logged in when it runs,
// so each payment it asks for is taken, once.
TEST_F(SdkKitBridgeTest, PaymentsTheLoginHandlerAsksForAreTakenOnceEach)
{
    start();
    // Replaces the login handler that start installed; the payment handlers stay. Both payments
    // are asked for while the login result is still being delivered.
    run("__NetIOSetLoginCallBack(function(code)\n"
        "    record('login', code)\n"
        "    if code == 0 then\n"
        "        __NetIOGamePay({orderSerial = 'G-1', productPrice = 100})\n"
        "        __NetIOGamePay({orderSerial = 'G-2', productPrice = 200})\n"
        "    end\n"
        "end)\n"
        "__NetIOGameLogin()");
    ASSERT_TRUE(runUntil("#results >= 3"));
    // Three results are the expected number, so the test goes on until no request is open and then
    // for 30 more frames: a payment taken twice would show up as a fourth result.
    ASSERT_TRUE(runUntil("__kit_requests_pending() == 0"));
    for (int i = 0; i < 30; ++i)
    {
        runFrame();
    }
    EXPECT_EQ(eval("table.concat(results, ' ')"),
              "login|0 paid|0|支付成功|K-1 paid|0|支付成功|K-2");
    size_t exchanges = 0;
    for (const std::string& call : PPAppPlatformKit::sharedInstance().getCalls())
    {
        // rfind with position 0 matches at the start of the string alone, so this counts the calls
        // that begin with exchangeGoods.
        exchanges += call.rfind("exchangeGoods", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(exchanges, 2u);
}

TEST_F(SdkKitBridgeTest, FailedLoginCallsNoScriptAndTheNextRequestLogsIn)
{
    start();
    run("__NetIOGameLogout()");
    EXPECT_EQ(eval("results[1]"), "login|2|0");
    // The server answers, but with something the kit cannot decipher, which leads to code 1002 in
    // the log.
    server->setLoginAnswer({kittool::KitTestServer::Fault::kUndecipherable, "{}"});
    LogLines log;
    run("__NetIOGameLogin()");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    // A failed login gives the script no result, so the log line is what can be waited for, within
    // the same eight seconds as runUntil.
    while (!log.contains("the kit login failed") && std::chrono::steady_clock::now() < end)
    {
        runFrame();
    }
    EXPECT_TRUE(log.contains("the kit login failed with code 1002")) << log.text();
    runFrame();
    EXPECT_EQ(eval("#results"), "1");
    EXPECT_FALSE(app::CSdkManager::getInstance().isLoggedIn());

    // Puts back a good answer, to show that the failure does not block the next attempt.
    server->setLoginAnswer({kittool::KitTestServer::Fault::kNone,
                            R"({"code":0,"uid":"10001","token":"kit-token"})"});
    run("__NetIOGameLogin()");
    ASSERT_TRUE(runUntil("#results == 2"));
    EXPECT_EQ(eval("results[2]"), R"(login|0|{"userid":"10001","token":"kit-token"})");
}

TEST_F(SdkKitBridgeTest, PaymentKeysTakeDefaultsAndTheLoginJsonIsEscaped)
{
    // In the JSON the uid is a, a quote and b, and the token is t, a backslash and n. The
    // handler's text is JSON again, so quote and backslash must come out escaped once more.
    server->setLoginAnswer({kittool::KitTestServer::Fault::kNone,
                            R"({"code":0,"uid":"a\"b","token":"t\\n"})"});
    // The channel leaves the payment unanswered, so the order request is the one request expected
    // below.
    PPAppPlatformKit::sharedInstance().simulation().isPaymentAnswered = false;
    start();
    run("__NetIOGameLogin()");
    ASSERT_TRUE(runUntil("#results == 1"));
    EXPECT_EQ(eval("results[1]"), R"(login|0|{"userid":"a\"b","token":"t\\n"})");
    // Takes the login's requests away, so that they are not counted with the payment's.
    server->takeRequests();

    run("__NetIOGamePay({orderSerial = 'G-1', productPrice = 100})");
    std::vector<kittool::KitTestServer::Received> requests;
    // Stops at the first frame that brings a request; 400 frames are the limit if none comes.
    for (int i = 0; i < 400 && requests.empty(); ++i)
    {
        runFrame();
        requests = server->takeRequests();
    }
    ASSERT_EQ(requests.size(), 1u);
    // gameServerId defaults to -1, so no serverId travels; extInfo defaults to "".
    EXPECT_EQ(requests[0].json.find("serverId"), std::string::npos) << requests[0].json;
    EXPECT_NE(requests[0].json.find(R"("ext":"")"), std::string::npos);
}

// A member of the wrong type is passed over without failing the file: the number 7 leaves
// kitAppKey empty, and the text "long" leaves the duration at 3000. A file that is missing, or
// whose top level is not an object, gives no settings.
TEST(KitSettings, ReadsKnownMembersAndKeepsDefaults)
{
    TempFolder folder;
    const std::string path = folder.file("kit_settings.json");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // loadFile reads it.
    std::ofstream(path) << R"({"kitAppId":"9001","kitAppKey":7,"channel":{"payResult":4},)"
                           R"("video":{"durationMs":"long"}})";
    const std::optional<app::KitSettings> settings = app::KitSettings::loadFile(path);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->kitAppId, "9001");
    EXPECT_EQ(settings->kitAppKey, "");
    EXPECT_EQ(settings->channelPayResult, 4);
    EXPECT_EQ(settings->videoDurationMs, 3000);
    std::ofstream(path) << "[1]";
    EXPECT_FALSE(app::KitSettings::loadFile(path));
    EXPECT_FALSE(app::KitSettings::loadFile(folder.file("missing.json")));
}

} // namespace
