#pragma once

struct lua_State;

namespace engine2d
{

// Each registers its tolua class, with its functions, in the module being registered (main
// thread).
void registerCryptoClass(lua_State* L);
void registerNativeClass(lua_State* L);
void registerHttpRequestClass(lua_State* L);
void registerNetworkClass(lua_State* L);

// Pushes a request as its "SGHTTPRequest" userdata.
void pushHttpRequest(lua_State* L, void* request);

} // namespace engine2d
