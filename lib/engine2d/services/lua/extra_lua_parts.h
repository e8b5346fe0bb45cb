#pragma once

struct lua_State;

namespace engine2d
{

// Each adds its class's functions to the class table open in the module (main thread).
void registerCryptoFunctions(lua_State* L);
void registerNativeFunctions(lua_State* L);
void registerHttpRequestFunctions(lua_State* L);
void registerNetworkFunctions(lua_State* L);

// Pushes a request as its "SGHTTPRequest" userdata.
void pushHttpRequest(lua_State* L, void* request);

} // namespace engine2d
