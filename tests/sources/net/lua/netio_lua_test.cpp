// The network script functions in the real script host: the <topic>_test.lua scripts beside
// this file, with helper globals that start our loopback server and wait for the network
// thread, and the SDK functions over a fake SDK manager.
#include "app/sdk/ISdkMgr.h"
#include "app/sdk/SdkFacade.h"
#include "app/sdk/lua/sdk_lua.h"
#include "net/lua/netio_lua.h"
#include "net/session/NetworkClient.h"
#include "netserver/TestServer.h"
#include "support/lua/LuaHostTest.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

using netserver::TestServer;

constexpr std::chrono::milliseconds kTimeout{5000};

aio::ConnectManager& manager()
{
    return aio::NetworkClient::getInstance().getManager();
}

// The servers the running script started, stopped by the fixture.
std::vector<std::unique_ptr<TestServer>>& servers()
{
    static std::vector<std::unique_ptr<TestServer>> running;
    return running;
}

GNET::Octets octetsField(lua_State* L, const char* name)
{
    lua_getfield(L, 1, name);
    size_t size = 0;
    const char* text = lua_tolstring(L, -1, &size);
    GNET::Octets octets = text != nullptr ? GNET::Octets(text, size) : GNET::Octets();
    lua_pop(L, 1);
    return octets;
}

// start_test_server{mode = "echo" | "close", login = bool, first = text, second = text}:
// the port of a new loopback server playing that scenario.
int startTestServer(lua_State* L)
{
    TestServer::Options options;
    if (lua_istable(L, 1))
    {
        lua_getfield(L, 1, "mode");
        const char* mode = lua_tostring(L, -1);
        if (mode != nullptr && std::strcmp(mode, "close") == 0)
        {
            options.mode = TestServer::Mode::kCloseAtOnce;
        }
        lua_getfield(L, 1, "login");
        options.login = lua_toboolean(L, -1) != 0;
        lua_pop(L, 2);
        options.first = octetsField(L, "first");
        options.second = octetsField(L, "second");
    }
    auto server = std::make_unique<TestServer>(options);
    if (!server->start())
    {
        return luaL_error(L, "the test server cannot listen");
    }
    lua_pushinteger(L, server->getPort());
    servers().push_back(std::move(server));
    return 1;
}

// server_report(): once the last server's scenario has ended, what it saw.
int serverReport(lua_State* L)
{
    if (servers().empty())
    {
        return luaL_error(L, "no test server was started");
    }
    const TestServer::Report report = servers().back()->wait();
    lua_newtable(L);
    lua_pushinteger(L, report.accepted);
    lua_setfield(L, -2, "accepted");
    lua_pushboolean(L, report.loggedIn);
    lua_setfield(L, -2, "logged_in");
    lua_pushboolean(L, report.peerClosed);
    lua_setfield(L, -2, "peer_closed");
    lua_pushnumber(L, static_cast<lua_Number>(report.framesReceived));
    lua_setfield(L, -2, "frames");
    lua_pushstring(L, report.error.c_str());
    lua_setfield(L, -2, "error");
    return 1;
}

int unusedPort(lua_State* L)
{
    lua_pushinteger(L, TestServer::unusedPort());
    return 1;
}

// wait_until(predicate [, milliseconds]): true once the predicate holds, false at the
// time-out (5000 ms by default). The predicate is tried again whenever the network thread
// reports a session event or a frame, so it must only poll: starting or stopping the engine
// inside it would wait for a thread that waits for us.
int waitUntil(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TFUNCTION);
    const std::chrono::milliseconds timeout(luaL_optinteger(L, 2, kTimeout.count()));
    bool hasFailed = false;
    const bool isMet = manager().waitUntil(
        [&]
        {
            lua_pushvalue(L, 1);
            if (lua_pcall(L, 0, 1, 0) != 0)
            {
                hasFailed = true;
                return true;
            }
            const bool result = lua_toboolean(L, -1) != 0;
            lua_pop(L, 1);
            return result;
        },
        timeout);
    if (hasFailed)
    {
        return lua_error(L);
    }
    lua_pushboolean(L, isMet);
    return 1;
}

class NetIOScriptTest : public engine2d_test::LuaHostTest
{
protected:
    void SetUp() override
    {
        LuaHostTest::SetUp();
        manager().reset();
        netio::resetNetIOModule();
        SdkFacade::getInstance().reset();
        ASSERT_EQ(netio::registerNetIOModule(L), 1);
        app::registerSdkFunctions(L);
        lua_register(L, "start_test_server", startTestServer);
        lua_register(L, "server_report", serverReport);
        lua_register(L, "unused_port", unusedPort);
        lua_register(L, "wait_until", waitUntil);
    }

    void TearDown() override
    {
        // Whatever a script left open ends before the next test starts.
        manager().close();
        if (aio::NetworkClient::getInstance().getEngine().isRunning())
        {
            EXPECT_TRUE(
                manager().waitUntil([] { return manager().getSessionCount() == 0; }, kTimeout));
        }
        aio::NetworkClient::getInstance().stop();
        manager().reset();
        netio::resetNetIOModule();
        SdkFacade::getInstance().reset();
        servers().clear();
        LuaHostTest::TearDown();
    }

    void expectNetIOScriptPasses(const std::string& fileName)
    {
        expectScriptPasses(NETIO_LUA_TEST_DIR "/" + fileName);
    }
};

TEST_F(NetIOScriptTest, Codecs)
{
    expectNetIOScriptPasses("netio_codec_test.lua");
}

TEST_F(NetIOScriptTest, Sessions)
{
    expectNetIOScriptPasses("netio_session_test.lua");
}

TEST_F(NetIOScriptTest, BadCallsNameTheirFunction)
{
    expectNetIOScriptPasses("netio_bad_calls_test.lua");
}

// Answers as the platform kit's manager does, logging each request.
class FakeSdkManager : public ISdkMgr
{
public:
    int getSdkId() override
    {
        return 10;
    }
    void login() override
    {
        calls += "login ";
    }
    // Nobody is logged in: the answer comes at once, inside the script's call.
    void logout() override
    {
        calls += "logout ";
        SdkFacade::getInstance().callLoginCallBack(2, "0");
    }
    void showUserCenter() override
    {
    }
    void enterBBS() override
    {
    }
    void reserved() override
    {
    }
    void pay(const std::map<std::string, std::string>& params) override
    {
        calls += "pay";
        for (const auto& entry : params)
        {
            calls += " " + entry.first + "=" + entry.second;
        }
        calls += " ";
    }
    void enterUserCenter() override
    {
        calls += "centre ";
    }
    const char* getUserCenterName() override
    {
        return "Channel user centre";
    }
    int getLogoTime1() override
    {
        return 800;
    }
    int getLogoTime2() override
    {
        return 2000;
    }
    int getLogoTime3() override
    {
        return 1200;
    }

    std::string calls;
};

TEST_F(NetIOScriptTest, SdkFunctionsReachTheFacade)
{
    FakeSdkManager sdk;
    SdkFacade::getInstance().setSdkManager(&sdk);
    run("results = {}\n"
        "first = __NetIOSetLoginCallBack(function(code, text)\n"
        "    results[#results + 1] = code .. ':' .. tostring(text)\n"
        "end)\n"
        "__NetIOGameLogin()\n"
        "__NetIOGameLogout()\n"
        "paid = __NetIOGamePay({gameServerId = '7', roleId = 42, [1] = 'x', flag = true})\n"
        "__NetIOEnterSdkUserCenter()\n");
    EXPECT_EQ(sdk.calls, "login logout pay gameServerId=7 roleId=42 centre ");
    EXPECT_EQ(eval("table.concat(results, ' ')"), "2:0");
    EXPECT_EQ(eval("paid.roleId"), "42");
    EXPECT_EQ(eval("table.concat({__NetIOGetLogoTime()}, ' ')"), "800 2000 1200");
    EXPECT_EQ(eval("__NetIOGetSdkId() .. ' ' .. __NetIOGetLoginType()"), "10 3");
    EXPECT_EQ(eval("__NetIOGetSdkUserCenterName()"), "Channel user centre");

    // A second login handler leaves the first stored; an error in it stays in the host.
    run("second = __NetIOSetLoginCallBack(function() error('handler fails') end)\n"
        "__NetIOGameLogout()\n");
    EXPECT_EQ(eval("first ~= second"), "true");
    toluafix_push_function(L, static_cast<int>(std::stoi(eval("first"))));
    EXPECT_TRUE(lua_isfunction(L, -1));
    lua_pop(L, 1);

    // Pay handlers: a new one releases the old; a non-function clears it to -1.
    run("f = function() end\n"
        "same = __NetIOSetPaySucceedCallBack(f) == f\n");
    EXPECT_EQ(eval("same"), "true");
    const int oldHandler = SdkFacade::getInstance().getPaySucceedCallBack();
    run("__NetIOSetPaySucceedCallBack(function() end)");
    toluafix_push_function(L, oldHandler);
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_pop(L, 1);
    run("__NetIOSetPaySucceedCallBack(5)");
    EXPECT_EQ(SdkFacade::getInstance().getPaySucceedCallBack(), -1);
}

TEST_F(NetIOScriptTest, SdkLoginHandlerRules)
{
    FakeSdkManager sdk;
    SdkFacade::getInstance().setSdkManager(&sdk);
    expectNetIOScriptPasses("netio_sdk_test.lua");
}

} // namespace
