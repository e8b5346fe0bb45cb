#pragma once

#include "scripting/lua/kit/ScriptArgs.h"

namespace engine2d
{

struct Sqlite3Database;
struct Sqlite3Statement;

// The arguments of a sqlite3 function or method. Errors count the arguments after a method's
// self, as the Lua library does, so that db:exec(1) reports argument #1.
class Sqlite3Args : public ScriptArgs
{
public:
    // function names the function in errors; with none, the running named closure's name.
    explicit Sqlite3Args(lua_State* L, const char* function = nullptr)
        : ScriptArgs(L, function, ArgumentCounting::kAfterSelfInMethodCalls)
    {
    }

    // A database or statement object; another value fails naming the type. The open forms
    // also fail for a closed database or a finalized statement.
    Sqlite3Database* database(int index) const;
    Sqlite3Database* openDatabase(int index) const;
    Sqlite3Statement* statement(int index) const;
    Sqlite3Statement* openStatement(int index) const;

    // Fails unless the argument is a function, which stays where it is.
    void expectFunction(int index) const;
};

} // namespace engine2d
