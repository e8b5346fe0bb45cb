// The WebSocket script module in the real script host: websocket_test.lua beside this file,
// against a loopback echo server.
#include "support/lua/LuaFrameHostTest.h"

#include "webserver/LoopbackWebSocketServer.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

namespace
{

LoopbackWebSocketServer* g_server = nullptr;

// ws_url(path): the echo server's URL for path.
int wsUrl(lua_State* L)
{
    const std::string url = g_server->url(luaL_checkstring(L, 1));
    lua_pushlstring(L, url.data(), url.size());
    return 1;
}

// ws_offered_protocols(): what the last client offered.
int wsOfferedProtocols(lua_State* L)
{
    const std::string protocols = g_server->getOfferedProtocols();
    lua_pushlstring(L, protocols.data(), protocols.size());
    return 1;
}

// ws_close_client(): the server closes the connection.
int wsCloseClient(lua_State*)
{
    g_server->closeClient();
    return 0;
}

// ws_hold_handshakes(hold): while true, clients' handshakes get no answer.
int wsHoldHandshakes(lua_State* L)
{
    g_server->holdHandshakes(lua_toboolean(L, 1) != 0);
    return 0;
}

class WebSocketScriptTest : public engine2d_test::LuaFrameHostTest
{
protected:
    void SetUp() override
    {
        LuaFrameHostTest::SetUp();
        ASSERT_TRUE(server.isRunning());
        g_server = &server;
        lua_register(L, "ws_url", wsUrl);
        lua_register(L, "ws_offered_protocols", wsOfferedProtocols);
        lua_register(L, "ws_close_client", wsCloseClient);
        lua_register(L, "ws_hold_handshakes", wsHoldHandshakes);
    }

    void TearDown() override
    {
        // Sockets the script dropped close with the collection.
        lua_gc(L, LUA_GCCOLLECT, 0);
        LuaFrameHostTest::TearDown();
        g_server = nullptr;
    }

    LoopbackWebSocketServer server;
};

TEST_F(WebSocketScriptTest, Scripts)
{
    expectScriptPasses(WEBSOCKET_LUA_TEST_DIR, "websocket_test.lua");
}

} // namespace
