// Engine, connection, session flags, send and receive streams, temporary and wrapped streams,
// octets conversion and login keys.
#include "net/aio/Engine.h"
#include "net/lua/NetIOStreams.h"
#include "net/lua/netio_functions.h"
#include "net/session/ConnectManager.h"

#include <lua.hpp>

#include <string>

namespace netio
{

namespace
{

using Stream = GNET::Marshal::OctetsStream;

NetIOStreams& streams()
{
    return NetIOStreams::getInstance();
}

ConnectManager& manager()
{
    return ConnectManager::getInstance();
}

GNET::Octets octetsOf(const OctetsView& view)
{
    return GNET::Octets(view.bytes, view.size);
}

// A missing or wrong first argument makes a function return nothing and change nothing:
// scripts call these functions with whatever they hold and test the result.
bool hasFirstNumber(NetIOArgs& args)
{
    return lua_isnumber(args.state(), 1) != 0;
}

bool hasFirstText(NetIOArgs& args)
{
    return lua_isstring(args.state(), 1) != 0;
}

// The first argument as octets; false for anything but a well-formed block.
bool firstOctets(NetIOArgs& args, OctetsView& view)
{
    return toNetIOOctets(args.state(), 1, view);
}

int pushBoolean(NetIOArgs& args, bool value)
{
    lua_pushboolean(args.state(), value ? 1 : 0);
    return 1;
}

int pushHandle(NetIOArgs& args, Stream* stream)
{
    lua_pushlightuserdata(args.state(), stream);
    return 1;
}

int pushEntry(NetIOArgs& args, uint32_t id, Stream* stream)
{
    lua_pushnumber(args.state(), id);
    pushHandle(args, stream);
    return 2;
}

int test(NetIOArgs& args)
{
    if (!hasFirstNumber(args))
    {
        return 0;
    }
    lua_pushnumber(args.state(), args.number(1) + args.number(2));
    return 1;
}

int doNothing(NetIOArgs&)
{
    return 0;
}

int startup(NetIOArgs& args)
{
    return pushBoolean(args, aio::Engine::getInstance().start());
}

int cleanup(NetIOArgs&)
{
    aio::Engine::getInstance().stop();
    return 0;
}

int connect(NetIOArgs& args)
{
    for (int index = 1; index <= 4; ++index)
    {
        if (args.isMissing(index))
        {
            return pushBoolean(args, false);
        }
    }
    if (!hasFirstText(args))
    {
        return pushBoolean(args, false);
    }
    size_t hostSize = 0;
    size_t portSize = 0;
    const char* host = args.text(1, hostSize);
    const char* port = args.text(2, portSize);
    OctetsView first;
    OctetsView second;
    args.octets(3, first);
    args.octets(4, second);
    manager().connectTo(std::string(host, hostSize), std::string(port, portSize), octetsOf(first),
                        octetsOf(second));
    return pushBoolean(args, true);
}

int disconnect(NetIOArgs&)
{
    manager().close();
    return 0;
}

int isConnected(NetIOArgs& args)
{
    return pushBoolean(args, manager().isConnected());
}

int isSessionAdd(NetIOArgs& args)
{
    return pushBoolean(args, manager().isSessionAdded());
}

int isSessionDel(NetIOArgs& args)
{
    return pushBoolean(args, manager().isSessionDeleted());
}

int isSessionAbort(NetIOArgs& args)
{
    return pushBoolean(args, manager().isSessionAborted());
}

int recvBegin(NetIOArgs& args)
{
    return streams().receiveFrame() ? pushHandle(args, &streams().getReceiveStream()) : 0;
}

// Empties the stream when the handle names it.
int endStream(NetIOArgs& args, Stream& stream)
{
    if (args.stream(1) == &stream && stream.size() != 0)
    {
        stream.clear();
    }
    return 0;
}

int recvEnd(NetIOArgs& args)
{
    return endStream(args, streams().getReceiveStream());
}

int sendBegin(NetIOArgs& args)
{
    return pushHandle(args, &streams().getSendStream());
}

int sendEnd(NetIOArgs& args)
{
    return endStream(args, streams().getSendStream());
}

int send(NetIOArgs& args)
{
    Stream& stream = streams().getSendStream();
    if (args.stream(1) == &stream && stream.size() != 0)
    {
        manager().send(stream.octets());
    }
    return 0;
}

int sendSize(NetIOArgs& args)
{
    Stream& stream = streams().getSendStream();
    if (args.stream(1) != &stream)
    {
        return 0;
    }
    lua_pushnumber(args.state(), static_cast<lua_Number>(stream.size()));
    return 1;
}

int tempOctetsBegin(NetIOArgs& args)
{
    OctetsView view;
    const bool hasOctets = firstOctets(args, view);
    if (!hasOctets && !args.isMissing(1))
    {
        return 0;
    }
    Stream* stream = nullptr;
    const uint32_t id = streams().beginTemporary(stream);
    if (hasOctets)
    {
        *stream << octetsOf(view);
    }
    return pushEntry(args, id, stream);
}

int endEntry(NetIOArgs& args)
{
    if (!hasFirstNumber(args))
    {
        return 0;
    }
    streams().end(args.uint32(1));
    return 0;
}

int wrapOctetsStreamWithOctetsBegin(NetIOArgs& args)
{
    OctetsView view;
    if (!firstOctets(args, view))
    {
        return 0;
    }
    Stream* stream = nullptr;
    const uint32_t id = streams().beginWrapped(view.bytes, view.size, stream);
    return pushEntry(args, id, stream);
}

int octetsToString(NetIOArgs& args)
{
    OctetsView view;
    if (!firstOctets(args, view) || view.size == 0)
    {
        return 0;
    }
    lua_pushlstring(args.state(), static_cast<const char*>(view.bytes), view.size);
    return 1;
}

int stringToOctets(NetIOArgs& args)
{
    if (!hasFirstText(args))
    {
        return 0;
    }
    size_t size = 0;
    const char* text = args.text(1, size);
    pushNetIOOctets(args.state(), text, size);
    return 1;
}

int hmacMd5(NetIOArgs& args)
{
    OctetsView input;
    if (!firstOctets(args, input))
    {
        return 0;
    }
    pushNetIOOctets(args.state(), manager().sessionDigest(octetsOf(input)));
    return 1;
}

int setupSecurityKey(NetIOArgs& args)
{
    OctetsView peerNonce;
    GNET::Octets ownNonce;
    if (!firstOctets(args, peerNonce) || !manager().setupSecurityKey(octetsOf(peerNonce), ownNonce))
    {
        return 0;
    }
    pushNetIOOctets(args.state(), ownNonce);
    return 1;
}

} // namespace

const std::vector<ScriptFunction>& getSessionFunctions()
{
    static const std::vector<ScriptFunction> functions = {
        {"__NetIO_Test", test},
        {"__NetIO_Sleep", doNothing},
        {"__NetIO_Startup", startup},
        {"__NetIO_Cleanup", cleanup},
        {"__NetIO_Connect", connect},
        {"__NetIO_Disconnect", disconnect},
        {"__NetIO_IsConnected", isConnected},
        {"__NetIO_IsSessionAdd", isSessionAdd},
        {"__NetIO_IsSessionDel", isSessionDel},
        {"__NetIO_IsSessionAbort", isSessionAbort},
        {"__NetIO_RecvBegin", recvBegin},
        {"__NetIO_RecvEnd", recvEnd},
        {"__NetIO_SendBegin", sendBegin},
        {"__NetIO_SendEnd", sendEnd},
        {"__NetIO_Send", send},
        {"__NetIO_SendSize", sendSize},
        {"__NetIO_TempOctetsBegin", tempOctetsBegin},
        {"__NetIO_TempOctetsEnd", endEntry},
        {"__NetIO_WrapOctetsStreamWithOctetsBegin", wrapOctetsStreamWithOctetsBegin},
        {"__NetIO_WrapOctetsStreamWithOctetsEnd", endEntry},
        {"__NetIO_OctetsToString", octetsToString},
        {"__NetIO_StringToOctets", stringToOctets},
        {"__NetIO_HMACMD5", hmacMd5},
        {"__NetIO_SetupSecurityKey", setupSecurityKey},
    };
    return functions;
}

} // namespace netio
