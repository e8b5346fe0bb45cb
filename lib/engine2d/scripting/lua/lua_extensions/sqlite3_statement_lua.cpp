// Methods of the prepared statement objects of the sqlite3 module. Parameters count from 1
// and columns from 0, as in SQLite.
#include "scripting/lua/lua_extensions/sqlite3_statement_lua.h"

#include "scripting/lua/kit/class_registration.h"
#include "scripting/lua/lua_extensions/Sqlite3Args.h"
#include "scripting/lua/lua_extensions/sqlite3_handles.h"

#include <lua.hpp>
#include <sqlite3.h>

#include <climits>

namespace engine2d
{

namespace
{

// The SQLite statement of the open statement object that is the self.
sqlite3_stmt* openStatement(const Sqlite3Args& args)
{
    return args.openStatement(1)->statement;
}

// A parameter index outside int cannot name a parameter: it becomes 0, which SQLite rejects
// with SQLITE_RANGE.
int parameterIndex(const Sqlite3Args& args, int index)
{
    const lua_Integer parameter = args.integer(index);
    return parameter < 1 || parameter > INT_MAX ? 0 : static_cast<int>(parameter);
}

int columnIndex(const Sqlite3Args& args, sqlite3_stmt* statement, int index)
{
    const lua_Integer column = args.integer(index);
    if (column < 0 || column >= sqlite3_column_count(statement))
    {
        args.failWith(index, "column index out of range");
    }
    return static_cast<int>(column);
}

void pushText(lua_State* L, const char* text)
{
    if (text == nullptr)
    {
        lua_pushnil(L);
    }
    else
    {
        lua_pushstring(L, text);
    }
}

// stmt:bind(n, value) returns the result code.
int bind(lua_State* L)
{
    const Sqlite3Args args(L);
    sqlite3_stmt* statement = openStatement(args);
    const int parameter = parameterIndex(args, 2);
    lua_pushinteger(L, bindSqlite3Value(L, statement, parameter, 3));
    return 1;
}

int bindBlob(lua_State* L)
{
    const Sqlite3Args args(L);
    sqlite3_stmt* statement = openStatement(args);
    const int parameter = parameterIndex(args, 2);
    size_t length = 0;
    const char* bytes = args.text(3, length);
    lua_pushinteger(L, sqlite3_bind_blob64(statement, parameter, bytes, length, SQLITE_TRANSIENT));
    return 1;
}

// stmt:bind_values(...) binds one value per parameter, in order; returns the first failing
// result code or SQLITE_OK.
int bindValues(lua_State* L)
{
    sqlite3_stmt* statement = openStatement(Sqlite3Args(L));
    const int count = lua_gettop(L) - 1;
    const int parameterCount = sqlite3_bind_parameter_count(statement);
    if (count != parameterCount)
    {
        return luaL_error(L, "sqlite3: bind_values got %d values for %d parameters", count,
                          parameterCount);
    }
    for (int parameter = 1; parameter <= count; ++parameter)
    {
        const int result = bindSqlite3Value(L, statement, parameter, parameter + 1);
        if (result != SQLITE_OK)
        {
            lua_pushinteger(L, result);
            return 1;
        }
    }
    lua_pushinteger(L, SQLITE_OK);
    return 1;
}

// stmt:bind_names(table) binds :name, $name and @name parameters to table[name] and
// nameless ones to table[n]; a missing value binds NULL.
int bindNames(lua_State* L)
{
    const Sqlite3Args args(L);
    sqlite3_stmt* statement = openStatement(args);
    if (!lua_istable(L, 2))
    {
        args.fail(2, "table");
    }
    const int parameterCount = sqlite3_bind_parameter_count(statement);
    for (int parameter = 1; parameter <= parameterCount; ++parameter)
    {
        const char* name = sqlite3_bind_parameter_name(statement, parameter);
        if (name != nullptr && (name[0] == ':' || name[0] == '$' || name[0] == '@'))
        {
            lua_pushstring(L, name + 1);
        }
        else
        {
            lua_pushinteger(L, parameter);
        }
        lua_gettable(L, 2);
        const int result = bindSqlite3Value(L, statement, parameter, -1);
        lua_pop(L, 1);
        if (result != SQLITE_OK)
        {
            lua_pushinteger(L, result);
            return 1;
        }
    }
    lua_pushinteger(L, SQLITE_OK);
    return 1;
}

int bindParameterCount(lua_State* L)
{
    lua_pushinteger(L, sqlite3_bind_parameter_count(openStatement(Sqlite3Args(L))));
    return 1;
}

int bindParameterName(lua_State* L)
{
    const Sqlite3Args args(L);
    sqlite3_stmt* statement = openStatement(args);
    pushText(L, sqlite3_bind_parameter_name(statement, parameterIndex(args, 2)));
    return 1;
}

// stmt:step() returns sqlite3.ROW, sqlite3.DONE or an error code.
int step(lua_State* L)
{
    lua_pushinteger(L, stepSqlite3Statement(L, Sqlite3Args(L).openStatement(1)));
    return 1;
}

int reset(lua_State* L)
{
    lua_pushinteger(L, resetSqlite3Statement(L, Sqlite3Args(L).openStatement(1)));
    return 1;
}

int finalize(lua_State* L)
{
    lua_pushinteger(L, finalizeSqlite3Statement(L, Sqlite3Args(L).statement(1)));
    return 1;
}

int lastInsertRowId(lua_State* L)
{
    sqlite3* connection = sqlite3_db_handle(openStatement(Sqlite3Args(L)));
    lua_pushnumber(L, static_cast<lua_Number>(sqlite3_last_insert_rowid(connection)));
    return 1;
}

int isOpen(lua_State* L)
{
    lua_pushboolean(L, Sqlite3Args(L).statement(1)->statement != nullptr);
    return 1;
}

int columns(lua_State* L)
{
    lua_pushinteger(L, sqlite3_column_count(openStatement(Sqlite3Args(L))));
    return 1;
}

void pushName(lua_State* L, sqlite3_stmt* statement, int column)
{
    pushText(L, sqlite3_column_name(statement, column));
}

// The declared type of an expression column is nil.
void pushDeclaredType(lua_State* L, sqlite3_stmt* statement, int column)
{
    pushText(L, sqlite3_column_decltype(statement, column));
}

int getColumnInfo(lua_State* L, Sqlite3ColumnPusher pushInfo)
{
    const Sqlite3Args args(L);
    sqlite3_stmt* statement = openStatement(args);
    pushInfo(L, statement, columnIndex(args, statement, 2));
    return 1;
}

int getColumnsInfo(lua_State* L, Sqlite3ColumnPusher pushInfo, Sqlite3RowForm form)
{
    sqlite3_stmt* statement = openStatement(Sqlite3Args(L));
    return pushSqlite3Columns(L, statement, sqlite3_column_count(statement), form, pushInfo);
}

int getName(lua_State* L)
{
    return getColumnInfo(L, pushName);
}

int getNames(lua_State* L)
{
    return getColumnsInfo(L, pushName, Sqlite3RowForm::kArray);
}

int getUnpackedNames(lua_State* L)
{
    return getColumnsInfo(L, pushName, Sqlite3RowForm::kUnpacked);
}

// stmt:get_type(n) and the forms below give the declared types of the columns.
int getType(lua_State* L)
{
    return getColumnInfo(L, pushDeclaredType);
}

int getTypes(lua_State* L)
{
    return getColumnsInfo(L, pushDeclaredType, Sqlite3RowForm::kArray);
}

int getUnpackedTypes(lua_State* L)
{
    return getColumnsInfo(L, pushDeclaredType, Sqlite3RowForm::kUnpacked);
}

int getNamedTypes(lua_State* L)
{
    return getColumnsInfo(L, pushDeclaredType, Sqlite3RowForm::kNamed);
}

// stmt:type(n) is get_type(n); without a column it is get_named_types(), the form older
// scripts call.
int getTypeOrNamedTypes(lua_State* L)
{
    return lua_isnoneornil(L, 2) ? getNamedTypes(L) : getType(L);
}

// stmt:get_value(n) gives column n of the current row, nil when there is no row.
int getValue(lua_State* L)
{
    const Sqlite3Args args(L);
    sqlite3_stmt* statement = openStatement(args);
    const int column = columnIndex(args, statement, 2);
    if (column >= sqlite3_data_count(statement))
    {
        lua_pushnil(L);
    }
    else
    {
        pushSqlite3Column(L, statement, column);
    }
    return 1;
}

int getValues(lua_State* L)
{
    return pushSqlite3Row(L, openStatement(Sqlite3Args(L)), Sqlite3RowForm::kArray);
}

int getNamedValues(lua_State* L)
{
    return pushSqlite3Row(L, openStatement(Sqlite3Args(L)), Sqlite3RowForm::kNamed);
}

int getUnpackedValues(lua_State* L)
{
    return pushSqlite3Row(L, openStatement(Sqlite3Args(L)), Sqlite3RowForm::kUnpacked);
}

// stmt:rows(), stmt:nrows() and stmt:urows() step the statement to its end, then reset it so
// that it can run again.
int iterate(lua_State* L, Sqlite3RowForm form)
{
    openStatement(Sqlite3Args(L));
    pushSqlite3RowIterator(L, 1, form, false);
    return 1;
}

int rows(lua_State* L)
{
    return iterate(L, Sqlite3RowForm::kArray);
}

int namedRows(lua_State* L)
{
    return iterate(L, Sqlite3RowForm::kNamed);
}

int unpackedRows(lua_State* L)
{
    return iterate(L, Sqlite3RowForm::kUnpacked);
}

int collect(lua_State* L)
{
    dropSqlite3Statement(L, Sqlite3Args(L, "__gc").statement(1));
    return 0;
}

int toString(lua_State* L)
{
    Sqlite3Statement* handle = Sqlite3Args(L, "__tostring").statement(1);
    if (handle->statement == nullptr)
    {
        lua_pushfstring(L, "sqlite3 statement (finalized)");
    }
    else
    {
        lua_pushfstring(L, "sqlite3 statement (%p)", static_cast<void*>(handle));
    }
    return 1;
}

// data, idata, inames, itypes and type are older names that scripts still call.
const ScriptFunction kStatementMethods[] = {
    {"bind", bind},
    {"bind_blob", bindBlob},
    {"bind_names", bindNames},
    {"bind_parameter_count", bindParameterCount},
    {"bind_parameter_name", bindParameterName},
    {"bind_values", bindValues},
    {"columns", columns},
    {"data", getNamedValues},
    {"finalize", finalize},
    {"get_name", getName},
    {"get_named_types", getNamedTypes},
    {"get_named_values", getNamedValues},
    {"get_names", getNames},
    {"get_type", getType},
    {"get_types", getTypes},
    {"get_unames", getUnpackedNames},
    {"get_utypes", getUnpackedTypes},
    {"get_uvalues", getUnpackedValues},
    {"get_value", getValue},
    {"get_values", getValues},
    {"idata", getValues},
    {"inames", getNames},
    {"isopen", isOpen},
    {"itypes", getTypes},
    {"last_insert_rowid", lastInsertRowId},
    {"nrows", namedRows},
    {"reset", reset},
    {"rows", rows},
    {"step", step},
    {"type", getTypeOrNamedTypes},
    {"urows", unpackedRows},
};

const ScriptFunction kStatementMetamethods[] = {
    {"__gc", collect},
    {"__tostring", toString},
};

} // namespace

void registerSqlite3StatementType(lua_State* L)
{
    registerMetatableClass(L, {kSqlite3StatementType, MetatableKind::kValue, kStatementMethods,
                               FunctionNaming::kNamed, nullptr, nullptr, kStatementMetamethods});
}

} // namespace engine2d
