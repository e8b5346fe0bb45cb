#pragma once

struct lua_State;

namespace engine2d
{

// Results that SGLuaObjcBridge.callStaticMethod returns after false.
constexpr int kBridgeBadCall = -1;
constexpr int kBridgeNoClass = -2;
constexpr int kBridgeNoSelector = -3;
constexpr int kBridgeException = -4;
constexpr int kBridgeNoMethod = -5;

// Installs the global table SGLuaObjcBridge with its function callStaticMethod(class name,
// method name, arguments), which calls a static method of the BridgeRegistry and always
// returns two values: true and the converted result, or false and one of the codes above.
// A Lua C function returning no values.
int registerObjcBridge(lua_State* L);

} // namespace engine2d
