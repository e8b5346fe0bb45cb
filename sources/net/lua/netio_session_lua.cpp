// Engine, connection, session flags, send and receive streams, temporary and wrapped streams,
// octets conversion and login keys.
#include "net/lua/NetIOStreams.h"
#include "net/lua/netio_functions.h"
#include "net/lua/netio_octets.h"
#include "net/session/NetworkClient.h"

#include <lua.hpp>

#include <string>

namespace netio
{

namespace
{

using engine2d::ScriptArgs;
using Stream = GNET::Marshal::OctetsStream;

NetIOStreams& streams()
{
    return NetIOStreams::getInstance();
}

aio::ConnectManager& manager()
{
    return aio::NetworkClient::getInstance().getManager();
}

GNET::Octets octetsOf(const OctetsView& view)
{
    return GNET::Octets(view.bytes, view.size);
}

// A missing or wrong first argument makes a function return nothing and change nothing:
// scripts call these functions with whatever they hold and test the result.
bool hasFirstNumber(const ScriptArgs& args)
{
    // lua_isnumber also accepts text that reads as a number, such as "5".
    return lua_isnumber(args.state(), 1) != 0;
}

bool hasFirstText(const ScriptArgs& args)
{
    // lua_isstring also accepts numbers.
    return lua_isstring(args.state(), 1) != 0;
}

// The first argument as octets; false for anything but a well-formed block.
bool firstOctets(const ScriptArgs& args, OctetsView& view)
{
    return toNetIOOctets(args.state(), 1, view);
}

int pushBoolean(const ScriptArgs& args, bool value)
{
    lua_pushboolean(args.state(), value ? 1 : 0);
    return 1;
}

// The handle is a bare pointer: Lua neither owns the stream nor frees it when the script drops the
// handle.
int pushHandle(const ScriptArgs& args, Stream* stream)
{
    lua_pushlightuserdata(args.state(), stream);
    return 1;
}

// Returns two results: the id, which the matching end function takes, and then the handle for the
// functions that work on a stream.
int pushEntry(const ScriptArgs& args, uint32_t id, Stream* stream)
{
    lua_pushnumber(args.state(), id);
    pushHandle(args, stream);
    return 2;
}

int test(const ScriptArgs& args)
{
    if (!hasFirstNumber(args))
    {
        return 0;
    }
    // Adds its two arguments, so 2 and 3 give 5.
    lua_pushnumber(args.state(), args.number(1) + args.number(2));
    return 1;
}

int doNothing(const ScriptArgs&)
{
    return 0;
}

int startup(const ScriptArgs& args)
{
    return pushBoolean(args, aio::NetworkClient::getInstance().start());
}

int cleanup(const ScriptArgs&)
{
    aio::NetworkClient::getInstance().stop();
    return 0;
}

int connect(const ScriptArgs& args)
{
    // A missing argument gives false and no error, as does a host that is not text. A third or
    // fourth argument of the wrong type raises the error from octetsArgument instead.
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
    // The results can be ignored: the loop above has ruled out missing arguments, the one case in
    // which octetsArgument returns false.
    octetsArgument(args, 3, first);
    octetsArgument(args, 4, second);
    manager().connectTo(std::string(host, hostSize), std::string(port, portSize), octetsOf(first),
                        octetsOf(second));
    // True says that the request was handed to the manager, not that a connection exists;
    // isConnected tells that.
    return pushBoolean(args, true);
}

int disconnect(const ScriptArgs&)
{
    manager().close();
    return 0;
}

int isConnected(const ScriptArgs& args)
{
    return pushBoolean(args, manager().isConnected());
}

int isSessionAdd(const ScriptArgs& args)
{
    return pushBoolean(args, manager().isSessionAdded());
}

int isSessionDel(const ScriptArgs& args)
{
    return pushBoolean(args, manager().isSessionDeleted());
}

int isSessionAbort(const ScriptArgs& args)
{
    return pushBoolean(args, manager().isSessionAborted());
}

int recvBegin(const ScriptArgs& args)
{
    // Without a frame the call returns nothing, so a script can loop until the handle is nil.
    // recvEnd with the same handle empties the stream.
    return streams().receiveFrame() ? pushHandle(args, &streams().getReceiveStream()) : 0;
}

// Empties the stream when the handle names it.
int endStream(const ScriptArgs& args, Stream& stream)
{
    // Comparing addresses means that a handle to some other stream, or no handle, leaves this one
    // untouched.
    if (streamArgument(args, 1) == &stream && stream.size() != 0)
    {
        stream.clear();
    }
    return 0;
}

int recvEnd(const ScriptArgs& args)
{
    return endStream(args, streams().getReceiveStream());
}

// Hands out the shared send stream without emptying it. The usual order is begin, marshal calls,
// send and then end, which clears what was written.
int sendBegin(const ScriptArgs& args)
{
    return pushHandle(args, &streams().getSendStream());
}

int sendEnd(const ScriptArgs& args)
{
    return endStream(args, streams().getSendStream());
}

int send(const ScriptArgs& args)
{
    Stream& stream = streams().getSendStream();
    // An empty stream is not sent. Nothing here clears the stream afterwards; that is left to
    // sendEnd.
    if (streamArgument(args, 1) == &stream && stream.size() != 0)
    {
        manager().send(stream.octets());
    }
    return 0;
}

int sendSize(const ScriptArgs& args)
{
    Stream& stream = streams().getSendStream();
    // A wrong handle gives no result, while an empty send stream gives 0, so a script can tell the
    // two apart.
    if (streamArgument(args, 1) != &stream)
    {
        return 0;
    }
    lua_pushnumber(args.state(), static_cast<lua_Number>(stream.size()));
    return 1;
}

int tempOctetsBegin(const ScriptArgs& args)
{
    OctetsView view;
    const bool hasOctets = firstOctets(args, view);
    // A missing argument is fine and means a stream with nothing written to it. A value that is
    // present but is no block ends the call before an entry is opened, so no id is left that the
    // script does not know.
    if (!hasOctets && !args.isMissing(1))
    {
        return 0;
    }
    Stream* stream = nullptr;
    const uint32_t id = streams().beginTemporary(stream);
    // The block is written with the stream's own octets codec, as marshalOctets does it, so
    // unmarshalOctets can read it back. wrapOctetsStreamWithOctetsBegin passes the raw bytes
    // instead.
    if (hasOctets)
    {
        *stream << octetsOf(view);
    }
    return pushEntry(args, id, stream);
}

// Serves both end functions, as the ids of temporary and wrapped streams go to the same
// NetIOStreams::end.
int endEntry(const ScriptArgs& args)
{
    if (!hasFirstNumber(args))
    {
        return 0;
    }
    streams().end(args.uint32(1));
    return 0;
}

int wrapOctetsStreamWithOctetsBegin(const ScriptArgs& args)
{
    OctetsView view;
    if (!firstOctets(args, view))
    {
        return 0;
    }
    Stream* stream = nullptr;
    // The bytes become the content of the stream themselves, so a script can unmarshal the values
    // packed inside a block.
    const uint32_t id = streams().beginWrapped(view.bytes, view.size, stream);
    return pushEntry(args, id, stream);
}

int octetsToString(const ScriptArgs& args)
{
    OctetsView view;
    // An empty block gives no result, so "" turned into octets and back arrives as nil.
    if (!firstOctets(args, view) || view.size == 0)
    {
        return 0;
    }
    // Copies the raw bytes, zero bytes included: the bytes 0x41 0x42 give "AB", where the block's
    // __tostring gives "4142".
    lua_pushlstring(args.state(), static_cast<const char*>(view.bytes), view.size);
    return 1;
}

int stringToOctets(const ScriptArgs& args)
{
    if (!hasFirstText(args))
    {
        return 0;
    }
    size_t size = 0;
    const char* text = args.text(1, size);
    // Empty text still gives a block, one of size 0.
    pushNetIOOctets(args.state(), text, size);
    return 1;
}

int hmacMd5(const ScriptArgs& args)
{
    OctetsView input;
    // An empty block is accepted here and its digest is computed like any other.
    if (!firstOctets(args, input))
    {
        return 0;
    }
    pushNetIOOctets(args.state(), manager().sessionDigest(octetsOf(input)));
    return 1;
}

int setupSecurityKey(const ScriptArgs& args)
{
    OctetsView peerNonce;
    GNET::Octets ownNonce;
    // The manager is called just when the argument is a block, and it fills ownNonce. If it
    // reports failure, the script gets no result and ownNonce is dropped.
    if (!firstOctets(args, peerNonce) || !manager().setupSecurityKey(octetsOf(peerNonce), ownNonce))
    {
        return 0;
    }
    pushNetIOOctets(args.state(), ownNonce);
    return 1;
}

} // namespace

engine2d::ScriptFunctions getSessionFunctions()
{
    // The names ending in TempOctetsEnd and WrapOctetsStreamWithOctetsEnd share one body, and the
    // Sleep entry returns at once without waiting. The array is static so that it outlives the
    // call.
    static const engine2d::ScriptFunction functions[] = {
        {"__NetIO_Test", netioFunction<test>},
        {"__NetIO_Sleep", netioFunction<doNothing>},
        {"__NetIO_Startup", netioFunction<startup>},
        {"__NetIO_Cleanup", netioFunction<cleanup>},
        {"__NetIO_Connect", netioFunction<connect>},
        {"__NetIO_Disconnect", netioFunction<disconnect>},
        {"__NetIO_IsConnected", netioFunction<isConnected>},
        {"__NetIO_IsSessionAdd", netioFunction<isSessionAdd>},
        {"__NetIO_IsSessionDel", netioFunction<isSessionDel>},
        {"__NetIO_IsSessionAbort", netioFunction<isSessionAbort>},
        {"__NetIO_RecvBegin", netioFunction<recvBegin>},
        {"__NetIO_RecvEnd", netioFunction<recvEnd>},
        {"__NetIO_SendBegin", netioFunction<sendBegin>},
        {"__NetIO_SendEnd", netioFunction<sendEnd>},
        {"__NetIO_Send", netioFunction<send>},
        {"__NetIO_SendSize", netioFunction<sendSize>},
        {"__NetIO_TempOctetsBegin", netioFunction<tempOctetsBegin>},
        {"__NetIO_TempOctetsEnd", netioFunction<endEntry>},
        {"__NetIO_WrapOctetsStreamWithOctetsBegin", netioFunction<wrapOctetsStreamWithOctetsBegin>},
        {"__NetIO_WrapOctetsStreamWithOctetsEnd", netioFunction<endEntry>},
        {"__NetIO_OctetsToString", netioFunction<octetsToString>},
        {"__NetIO_StringToOctets", netioFunction<stringToOctets>},
        {"__NetIO_HMACMD5", netioFunction<hmacMd5>},
        {"__NetIO_SetupSecurityKey", netioFunction<setupSecurityKey>},
    };
    return functions;
}

} // namespace netio
