// The extra-services module in the real script host: extra_test.lua beside this file, with a
// loopback HTTP server, fake device services and reachability, and a global that taps an
// alert button as a user would.
#include "support/lua/LuaFrameHostTest.h"

#include "services/native/DeviceServices.h"
#include "services/native/SGNativeDesktop.h"
#include "services/network/Reachability.h"
#include "webserver/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

namespace
{

using namespace engine2d::extra;

class FakeDevice : public DeviceServices
{
public:
    bool openUrl(const std::string& url) override
    {
        opened.push_back(url);
        return true;
    }
    std::string getDeviceId() override
    {
        return "device-id";
    }
    std::string getDeviceName() override
    {
        return "test desk";
    }
    void vibrate() override
    {
    }

    std::vector<std::string> opened;
};

class FakeReachability : public Reachability
{
public:
    int getInternetStatus() override
    {
        return kSGNetworkStatusReachableViaWWAN;
    }
    bool isLocalWiFiReachable() override
    {
        return false;
    }
    bool isHostReachable(const std::string& host) override
    {
        return host == "game.example";
    }
};

LoopbackHttpServer* g_server = nullptr;
FakeDevice* g_device = nullptr;

// http_url(path): the loopback server's URL for path.
int httpUrl(lua_State* L)
{
    const std::string url = g_server->url(luaL_checkstring(L, 1));
    lua_pushlstring(L, url.data(), url.size());
    return 1;
}

// http_requests(): the bodies of the requests the server read since the last call.
int httpRequests(lua_State* L)
{
    lua_newtable(L);
    int index = 0;
    for (const LoopbackHttpServer::Request& request : g_server->takeRequests())
    {
        lua_pushstring(L, (request.method + " " + request.path + " " + request.body).c_str());
        lua_rawseti(L, -2, ++index);
    }
    return 1;
}

// tap_alert_button(index from 0): the user chooses that button of the shown alert.
int tapAlertButton(lua_State* L)
{
    SGNativeDesktop::sharedInstance()->clickButton(static_cast<int>(luaL_checkinteger(L, 1)));
    return 0;
}

// opened_urls(): the URLs handed to the desktop, joined with spaces.
int openedUrls(lua_State* L)
{
    std::string joined;
    for (const std::string& url : g_device->opened)
    {
        joined += (joined.empty() ? "" : " ") + url;
    }
    lua_pushstring(L, joined.c_str());
    return 1;
}

class ExtraScriptTest : public engine2d_test::LuaFrameHostTest
{
protected:
    void SetUp() override
    {
        LuaFrameHostTest::SetUp();
        ASSERT_TRUE(server.isRunning());
        server.route("/hello", LoopbackHttpServer::Response{200, {}, std::string("he\0llo", 6)});
        server.route("/slow", LoopbackHttpServer::Response{200, {}, std::string(200, 's'), 10});
        server.route("/post", LoopbackHttpServer::Response{200, {}, "posted"});
        g_server = &server;
        g_device = &device;
        DeviceServices::install(&device);
        Reachability::install(&reachability);
        lua_register(L, "http_url", httpUrl);
        lua_register(L, "http_requests", httpRequests);
        lua_register(L, "tap_alert_button", tapAlertButton);
        lua_register(L, "opened_urls", openedUrls);
    }

    void TearDown() override
    {
        SGNativeDesktop::purgeSharedInstance();
        DeviceServices::install(nullptr);
        Reachability::install(nullptr);
        LuaFrameHostTest::TearDown();
        g_server = nullptr;
        g_device = nullptr;
    }

    LoopbackHttpServer server;
    FakeDevice device;
    FakeReachability reachability;
};

TEST_F(ExtraScriptTest, Scripts)
{
    expectScriptPasses(EXTRA_LUA_TEST_DIR, "extra_test.lua");
}

} // namespace
