// Login through the simulated channel SDK and the loopback HTTPS kit server, with each way it
// can fail.
#include "KitTest.h"

#include <gtest/gtest.h>

namespace platformkit_test
{
namespace
{

using kittool::KitTestServer;

// Logs in against the simulated channel and the loopback server. The kit pointer is the shared
// instance, which the fixture does not own.
class LoginTest : public KitServerTest
{
protected:
    void SetUp() override
    {
        KitServerTest::SetUp();
        // Login also sends the statistics report, so that goes to the loopback server too. The
        // server's list can therefore hold more than the login request, which is why the tests
        // look at the last one.
        TQAPlatformInfoCenter::sharedInstance().statisticsURL = server->baseURL();
        kit = TQAPlatformKit::sharedInstance();
        kit->registerAppWithConfigrue(TQAInitialPPConfigure(
            std::string("77"), std::string("k"), std::string(kKitAppId), std::string(kKitAppKey)));
        // Work queued by the registration is run before observing starts, so that notes begins
        // with what the test itself causes.
        drainQueue();
        observe({"TQAPlatformLoginSucceedNotification", "TQAPlatformLoginFailedNotification"});
    }

    // Logs in and waits for the one login notification.
    std::string logIn()
    {
        notes.clear();
        kit->login();
        // A wait that runs out fails the test but does not end it, so the return below must cope
        // with empty notes: front() on an empty vector is undefined.
        EXPECT_TRUE(runUntil([this] { return !notes.empty(); }));
        return notes.empty() ? std::string() : notes.front();
    }

    std::vector<std::string> channelCalls()
    {
        return PPAppPlatformKit::sharedInstance().getCalls();
    }

    TQAPlatformKit* kit = nullptr;
};

TEST_F(LoginTest, ChannelLoginStringBecomesAKitUser)
{
    // The quotes would end the JSON string early if the value were pasted in unescaped.
    PPAppPlatformKit::sharedInstance().simulation().loginString = "proof \"with\" quotes";
    EXPECT_EQ(logIn(), "TQAPlatformLoginSucceedNotification 0 登录成功 [user 10001]");
    EXPECT_EQ(kit->userId(), "10001");
    EXPECT_EQ(kit->token(), "kit-token");
    EXPECT_EQ(kit->password(), "pw");

    const std::vector<KitTestServer::Received> requests = server->takeRequests();
    ASSERT_FALSE(requests.empty());
    const KitTestServer::Received& login = requests.back();
    EXPECT_EQ(login.path, "/sdkapi/user/login");
    EXPECT_EQ(login.appIdHeader, kKitAppId);
    EXPECT_EQ(login.contentType, "application/json; charset=utf-8");
    // The login string travels escaped inside well-formed JSON.
    const std::shared_ptr<KitJson> json = parseJsonObject(login.json);
    ASSERT_NE(json, nullptr) << login.json;
    EXPECT_EQ(readString(json.get(), "platToken"), "proof \"with\" quotes");
    EXPECT_EQ(readString(json.get(), "platUid"), "");
    EXPECT_EQ(readInteger(json.get(), "channelId"), 10);
    EXPECT_EQ(readInteger(json.get(), "platform"), 2);
    EXPECT_EQ(readString(json.get(), "extraJson"), "{}");
    EXPECT_EQ(readString(json.get(), "version"), "2");

    // After the notification: the security query, then the progress view goes.
    ASSERT_TRUE(runUntil([this] {
        // Both conditions are met only some time after the login notification, so the channel's
        // calls are read after this wait and not straight after logIn().
        return kit->getPlatform().fetchUserInfo() != nullptr &&
               static_cast<TQAPlatformPPKit&>(kit->getPlatform()).getCallBackInstance().getProgressHud() == nullptr;
    }));
    const std::vector<std::string> calls = channelCalls();
    EXPECT_EQ(calls.back(), "getUserInfoSecurity");
}

TEST_F(LoginTest, EveryKitServerFaultFailsWithCode1002AndLogsTheChannelOut)
{
    struct Case
    {
        const char* name;
        KitTestServer::Answer answer;
        int timeoutSeconds;
    };
    // Three rows answer code 0 with a uid, so it is the fault and not the code that has to fail
    // the login; only "refused" relies on its code, 7. The slow row cuts the timeout to 1 second,
    // while the others keep 10 so that they fail for their own reason.
    const Case cases[] = {
        {"bad status", {KitTestServer::Fault::kBadStatus, R"({"code":0,"uid":"1"})"}, 10},
        {"plain JSON body", {KitTestServer::Fault::kUndecipherable, R"({"code":0,"uid":"1"})"}, 10},
        {"refused", {KitTestServer::Fault::kNone, R"({"code":7,"msg":"no such user"})"}, 10},
        {"slow answer", {KitTestServer::Fault::kSlow, R"({"code":0,"uid":"1"})"}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server->setLoginAnswer(c.answer);
        KitHttpTransport::setTimeoutSeconds(c.timeoutSeconds);
        // The reset comes before the registration, so each row logs in through a channel that has
        // been set up anew.
        PPAppPlatformKit::sharedInstance().reset();
        kit->registerAppWithConfigrue(TQAInitialPPConfigure(std::string("77"), std::string("k"),
                                                            std::string(kKitAppId),
                                                            std::string(kKitAppKey)));
        EXPECT_EQ(logIn(), "TQAPlatformLoginFailedNotification 1002 通用服务器登录失败");
        EXPECT_EQ(channelCalls().back(), "PPlogout");
        // No user may remain after a failure, even where the answer's body named uid "1".
        EXPECT_EQ(kit->userId(), std::nullopt);
    }
}

TEST_F(LoginTest, AnswerWithoutUserFieldsStillLogsIn)
{
    // Success does not depend on the user fields: the notification shows the absent id as
    // "(null)", while userId() gives nullopt and not that text.
    server->setLoginAnswer({KitTestServer::Fault::kMissingFields, ""});
    EXPECT_EQ(logIn(), "TQAPlatformLoginSucceedNotification 0 登录成功 [user (null)]");
    EXPECT_EQ(kit->userId(), std::nullopt);
}

TEST_F(LoginTest, RefusedChannelLoginFailsWithCode1001)
{
    // The channel's own refusal has code 1001, which keeps it apart from the 1002 of a failed kit
    // server login.
    PPAppPlatformKit::sharedInstance().simulation().isLoginAccepted = false;
    EXPECT_EQ(logIn(), "TQAPlatformLoginFailedNotification 1001 渠道服务器登录失败");
    EXPECT_TRUE(server->takeRequests().empty() ||
                server->takeRequests().back().path != "/sdkapi/user/login");
}

TEST_F(LoginTest, MissingChannelValuesFailBeforeAnyRequest)
{
    auto& handler = static_cast<TQAPlatformPPKit&>(kit->getPlatform()).getCallBackInstance();
    // Called directly, past the channel, with an empty first value and two absent ones. The
    // notification is checked without running the queue, so the failure has to be reported before
    // this call returns.
    handler.thirdPartyUserLoginTQAServer(std::string(), std::nullopt, 10, std::string("{}"),
                                         std::nullopt);
    EXPECT_EQ(notes, std::vector<std::string>{
                         "TQAPlatformLoginFailedNotification 1002 通用服务器登录失败"});
}

TEST_F(LoginTest, LogoutClearsTheUserAndIsAnnounced)
{
    logIn();
    observe({"TQAPlatformLogoutSucceedNotification"});
    // Drops the login's notification, so that the exact comparison below sees only what logout
    // posts, which it must do before returning.
    notes.clear();
    kit->logout();
    EXPECT_EQ(notes, std::vector<std::string>{"TQAPlatformLogoutSucceedNotification null"});
    EXPECT_EQ(kit->userId(), std::nullopt);
    EXPECT_EQ(kit->token(), std::nullopt);
}

TEST(KitURL, RelativePathsResolveUnderTheServicePath)
{
    EXPECT_EQ(resolveKitURL("https://h/sdkapi/", "user/login"), "https://h/sdkapi/user/login");
    EXPECT_EQ(resolveKitURL("https://h/sdkapi", "user/login"), "https://h/sdkapi/user/login");
    EXPECT_EQ(resolveKitURL("https://h", "open"), "https://h/open");
}

} // namespace
} // namespace platformkit_test
