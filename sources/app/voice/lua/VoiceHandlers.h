#pragma once

#include <string>

struct lua_State;

namespace app
{

// The scripts' voice input handlers: Lua registry references on one state (-1 none).
class VoiceHandlers
{
public:
    enum Kind
    {
        kInit,
        kResponse,
        kError,
        kKindCount,
    };

    // Replaces a handler with the function at the index; anything else leaves none. A handler
    // set from another state first drops those of the state before.
    static void replace(lua_State* L, Kind kind, int index);
    // Calls the handler, when set, with a boolean or a string; an error it raises is logged
    // and dropped.
    static void callWithBoolean(Kind kind, bool value);
    static void callWithString(Kind kind, const std::string& value);
    static int getReference(Kind kind);
    // Releases the references (tests, the state's end).
    static void reset();
};

} // namespace app
