#pragma once

#include "scripting/lua/bridge/BridgeValue.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

struct lua_State;

namespace engine2d
{

// The native classes and static methods that scripts may call by name through the bridge.
// Only what is registered here is callable. A method is known by its selector: its name with
// one colon per argument ("ping", "show:", "move:to:"), and gets exactly that many arguments.
// Process-wide; main thread only.
class BridgeRegistry
{
public:
    // Called with the calling Lua state (for calling back script functions by their ids) and
    // the arguments. Failures are reported by returning BridgeValue::makeError or by throwing
    // a std::exception; the Lua stack may be used but is restored after the call.
    using Method =
        std::function<BridgeValue(lua_State* L, const std::vector<BridgeValue>& arguments)>;

    // Created on first use.
    static BridgeRegistry* sharedRegistry();

    // Forgets every class; test fixtures call it to start from a clean state.
    static void purgeSharedRegistry();

    // Adds the method to the class (creating the class), replacing a method of the same
    // selector. False, with a log line, for an empty name or selector, one that is not UTF-8,
    // holds a zero byte, or for an empty method.
    bool registerMethod(const std::string& className, const std::string& selector, Method method);

    void unregisterClass(const std::string& className);

    bool hasClass(const std::string& className) const;

    // Null when the class or the method is not registered. The pointer is valid until the
    // registry changes.
    const Method* findMethod(const std::string& className, const std::string& selector) const;

    // Whether the text can name a class or a selector: not empty, well-formed UTF-8 and
    // without zero bytes.
    static bool isValidName(const std::string& name);

    // The number of arguments a selector takes: its number of colons.
    static unsigned int countArguments(const std::string& selector);

private:
    BridgeRegistry() = default;

    std::map<std::string, std::map<std::string, Method>> m_classes;
};

} // namespace engine2d
