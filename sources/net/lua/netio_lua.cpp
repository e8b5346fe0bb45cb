/*
 * Puts the network script functions and the NetIOOctets class on a Lua state, and runs the
 * functions' bodies under a common error guard. Registration takes two function lists, one for the
 * session and one for marshalling, and then adds the octets class. Failed stream reads leave a
 * body as marshalling exceptions and are reworded here before the guard sees them.
 */
#include "net/lua/netio_lua.h"

#include "net/MarshalException.h"
#include "net/lua/NetIOStreams.h"
#include "net/lua/netio_functions.h"
#include "net/lua/netio_octets.h"

#include "scripting/lua/kit/run_guarded.h"

#include <lua.hpp>

#include <stdexcept>
#include <string>

namespace netio
{

namespace
{

// Trailing newlines are cut so the text fits on one line; a text of nothing but newlines becomes
// "unmarshal: malformed or truncated value".
std::string describeReadFailure(const GNET::Marshal::Exception& error)
{
    std::string text = error.what();
    while (!text.empty() && text.back() == '\n')
    {
        text.pop_back();
    }
    return "unmarshal: " + (text.empty() ? std::string("malformed or truncated value") : text);
}

} // namespace

int runNetIOFunction(lua_State* L, FunctionBody body)
{
    const engine2d::ScriptArgs args(L);
    return engine2d::runGuarded(L, args.function(),
                                [&]() -> int
                                {
                                    // The inner catch must sit inside the guarded lambda:
                                    // runGuarded then receives a std::runtime_error with the
                                    // script wording.
                                    try
                                    {
                                        return body(args);
                                    }
                                    catch (const GNET::Marshal::Exception& error)
                                    {
                                        throw std::runtime_error(describeReadFailure(error));
                                    }
                                });
}

int registerNetIOModule(lua_State* L)
{
    if (L == nullptr)
    {
        return 0;
    }
    using engine2d::FunctionNaming;
    engine2d::setGlobalFunctions(L, getSessionFunctions(), FunctionNaming::kNamed);
    engine2d::setGlobalFunctions(L, getMarshalFunctions(), FunctionNaming::kNamed);
    registerNetIOOctets(L);
    return 1;
}

void resetNetIOModule()
{
    NetIOStreams::getInstance().reset();
}

} // namespace netio
