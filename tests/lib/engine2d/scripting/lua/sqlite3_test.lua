-- The lsqlite3-compatible sqlite3 module.
local sqlite3 = require("lsqlite3")

local function new_deck()
    local db = assert(sqlite3.open_memory())
    expect_eq(db:exec("CREATE TABLE cards (id INTEGER PRIMARY KEY, name TEXT, rank INTEGER, "
                      .. "weight REAL, art BLOB)"), sqlite3.OK, "create table")
    local insert = assert(db:prepare("INSERT INTO cards (name, rank, weight) VALUES (?, ?, ?)"))
    for _, card in ipairs({{"ace", 1, 0.5}, {"king", 13, 1.25}, {"queen", 12, 2}}) do
        expect_eq(insert:bind_values(card[1], card[2], card[3]), sqlite3.OK, "bind " .. card[1])
        expect_eq(insert:step(), sqlite3.DONE, "insert " .. card[1])
        expect_eq(insert:reset(), sqlite3.OK, "reset")
    end
    expect_eq(insert:finalize(), sqlite3.OK, "finalize")
    return db
end

test("module table, constants and version", function()
    expect_eq(sqlite3, _G.sqlite3, "global sqlite3")
    expect_eq(sqlite3.OK, 0, "OK")
    expect_eq(sqlite3.ROW, 100, "ROW")
    expect_eq(sqlite3.DONE, 101, "DONE")
    expect_eq(sqlite3.CONSTRAINT, 19, "CONSTRAINT")
    expect_true(sqlite3.version():match("^3%.%d+"), "version")
    expect_true(sqlite3.complete("SELECT 1;"), "complete")
    expect_eq(sqlite3.complete("SELECT 1"), false, "incomplete")
end)

test("bound parameters come back unchanged and never become SQL", function()
    local db = new_deck()
    local hostile = "x'); DROP TABLE cards; --"
    local stmt = assert(db:prepare("INSERT INTO cards (name, rank, art) "
                                   .. "VALUES (:name, $rank, @art)"))
    expect_eq(stmt:bind_parameter_count(), 3, "parameter count")
    expect_eq(stmt:bind_parameter_name(1), ":name", "parameter name")
    expect_eq(stmt:bind_names({name = hostile, rank = 2, art = "\0\1\2"}), sqlite3.OK, "bind_names")
    expect_eq(stmt:step(), sqlite3.DONE, "insert")
    stmt:finalize()
    expect_eq(db:last_insert_rowid(), 4, "last_insert_rowid")
    expect_eq(db:changes(), 1, "changes")

    local query = assert(db:prepare("SELECT name, rank, typeof(rank), art FROM cards WHERE id = ?"))
    expect_eq(query:bind(1, 4), sqlite3.OK, "bind id")
    expect_eq(query:step(), sqlite3.ROW, "step")
    expect_list(query:get_values(), {hostile, 2, "integer", "\0\1\2"}, "values")
    expect_eq(query:get_value(0), hostile, "get_value(0)")
    local named = query:get_named_values()
    expect_eq(named.art, "\0\1\2", "named art")
    expect_eq(query:step(), sqlite3.DONE, "done")
    expect_eq(query:get_value(0), nil, "no row")
    query:finalize()
    local count = 0
    for n in db:urows("SELECT count(*) FROM cards") do
        count = n
    end
    expect_eq(count, 4, "the table survived")
end)

test("bind converts each Lua type", function()
    local db = assert(sqlite3.open_memory())
    local stmt = assert(db:prepare("SELECT ?, typeof(?1), ?2, typeof(?2), ?3, ?4, typeof(?4), ?5"))
    expect_eq(stmt:bind(1, 2.5), sqlite3.OK, "bind real")
    stmt:bind(2, true)
    stmt:bind(3, nil)
    stmt:bind(4, 2 ^ 53)
    stmt:bind_blob(5, "raw")
    expect_eq(stmt:bind(9, 1), sqlite3.RANGE, "bind out of range")
    expect_eq(stmt:step(), sqlite3.ROW, "step")
    local a, ta, b, tb, c, d, td, e = stmt:get_uvalues()
    expect_eq(a, 2.5, "real")
    expect_eq(ta, "real", "real type")
    expect_eq(b, 1, "true")
    expect_eq(tb, "integer", "boolean type")
    expect_eq(c, nil, "nil")
    expect_eq(d, 2 ^ 53, "large whole number")
    expect_eq(td, "integer", "whole number type")
    expect_eq(e, "raw", "blob")
    expect_error(function() stmt:bind(1, {}) end, "cannot bind a table value to parameter 1")
    expect_error(function() stmt:bind_values(1) end, "bind_values got 1 values for 5 parameters")
    expect_error(function() stmt:get_value(8) end, "column index out of range")
    db:close()
end)

test("rows, nrows and urows iterate statements and SQL", function()
    local db = new_deck()
    local names = {}
    for row in db:rows("SELECT name, rank FROM cards ORDER BY rank") do
        names[#names + 1] = row[1] .. row[2]
    end
    expect_list(names, {"ace1", "queen12", "king13"}, "rows")
    local weights = {}
    for row in db:nrows("SELECT name, weight FROM cards ORDER BY id") do
        weights[#weights + 1] = row.name .. "=" .. row.weight
    end
    expect_list(weights, {"ace=0.5", "king=1.25", "queen=2"}, "nrows")

    local stmt = assert(db:prepare("SELECT rank FROM cards WHERE rank > ? ORDER BY rank"))
    stmt:bind(1, 5)
    for pass = 1, 2 do    -- the statement resets at the end and can run again
        local ranks = {}
        for rank in stmt:urows() do
            ranks[#ranks + 1] = rank
        end
        expect_list(ranks, {12, 13}, "urows pass " .. pass)
    end
    expect_list(stmt:get_names(), {"rank"}, "names")
    expect_eq(stmt:columns(), 1, "columns")
    stmt:finalize()
    expect_error(function() for _ in db:rows("SELECT x FROM nowhere") do end end,
                 "no such table: nowhere")
end)

test("exec runs statements and calls back per row", function()
    local db = new_deck()
    local seen = {}
    local result = db:exec("SELECT name, rank FROM cards WHERE rank > 10 ORDER BY rank",
                           function(udata, columns, values, names)
                               seen[#seen + 1] = udata .. columns .. values[1] .. names[2]
                               return 0
                           end, "u")
    expect_eq(result, sqlite3.OK, "exec result")
    expect_list(seen, {"u2queenrank", "u2kingrank"}, "callback rows")
    local calls = 0
    expect_eq(db:exec("SELECT * FROM cards", function() calls = calls + 1; return 1 end),
              sqlite3.ABORT, "aborted exec")
    expect_eq(calls, 1, "calls before the abort")
    local function failing()
        error("from callback")
    end
    expect_error(function() db:exec("SELECT * FROM cards", failing) end, "from callback")
    expect_eq(db:exec("SELECT 1"), sqlite3.OK, "usable after a failed callback")
    expect_eq(db:exec("SELECT * FROM nowhere"), sqlite3.ERROR, "exec error")
    expect_eq(db:errcode(), sqlite3.ERROR, "errcode")
    expect_true(db:errmsg():find("no such table", 1, true), "errmsg")
    expect_eq(db:exec("UPDATE cards SET rank = rank + 1"), sqlite3.OK, "update")
    expect_eq(db:changes(), 3, "changes")
    expect_eq(db:total_changes(), 6, "total changes")
    expect_eq(db:close(), sqlite3.OK, "the failed callback left no call open")
end)

test("errors come back as codes and messages", function()
    local db = new_deck()
    local stmt, code, message = db:prepare("SELEKT 1")
    expect_eq(stmt, nil, "statement")
    expect_eq(code, sqlite3.ERROR, "code")
    expect_true(message:find("syntax error", 1, true), "message")
    local empty, emptyCode = db:prepare("-- nothing")
    expect_eq(empty, nil, "empty statement")
    expect_eq(emptyCode, sqlite3.MISUSE, "empty code")
    local unique = assert(db:prepare("INSERT INTO cards (id, name) VALUES (1, 'again')"))
    expect_eq(unique:step(), sqlite3.CONSTRAINT, "constraint")
    expect_eq(unique:finalize(), sqlite3.CONSTRAINT, "finalize reports the failure")
    expect_eq(unique:finalize(), sqlite3.OK, "second finalize")
    expect_error(function() unique:step() end, "attempt to use a finalized sqlite3 statement")
    expect_error(function() db.exec({}, "SELECT 1") end, "sqlite3 database expected")
    expect_error(function() sqlite3.open(":memory:", 12345) end, "flags must be")
end)

test("close finalizes open statements and later use is refused", function()
    local db = new_deck()
    local open = assert(db:prepare("SELECT name FROM cards"))
    expect_eq(open:step(), sqlite3.ROW, "step before close")
    expect_eq(db:close(), sqlite3.OK, "close")
    expect_eq(db:isopen(), false, "database closed")
    expect_eq(open:isopen(), false, "statement finalized by close")
    expect_error(function() open:step() end, "attempt to use a finalized sqlite3 statement")
    expect_error(function() db:exec("SELECT 1") end, "attempt to use a closed sqlite3 database")
    expect_eq(db:close(), sqlite3.OK, "second close")
    -- A statement alone keeps its database alive through collection.
    local orphan = assert(sqlite3.open_memory()):prepare("SELECT 42")
    collectgarbage()
    collectgarbage()
    expect_eq(orphan:step(), sqlite3.ROW, "orphan step")
    expect_eq(orphan:get_value(0), 42, "orphan value")
    -- Collecting both in one cycle, in any order, must not touch freed memory.
    for _ = 1, 20 do
        local other = assert(sqlite3.open_memory())
        other:prepare("SELECT 1")
        other:prepare("SELECT 2"):step()
    end
    collectgarbage()
end)

test("a database file keeps its rows and opens read-only", function()
    local path = TEST_TEMP_DIR .. "/deck.db"
    local db = assert(sqlite3.open(path))
    db:exec("CREATE TABLE t (v TEXT); INSERT INTO t VALUES ('kept')")
    db:close()
    local readOnly = assert(sqlite3.open(path, sqlite3.OPEN_READONLY))
    for v in readOnly:urows("SELECT v FROM t") do
        expect_eq(v, "kept", "stored row")
    end
    expect_eq(readOnly:exec("INSERT INTO t VALUES ('x')"), sqlite3.READONLY, "read-only write")
    readOnly:close()
    local missing, code, message = sqlite3.open(TEST_TEMP_DIR .. "/no/such/folder.db")
    expect_eq(missing, nil, "missing folder")
    expect_eq(code, sqlite3.CANTOPEN, "missing folder code")
    expect_true(type(message) == "string", "missing folder message")
end)

test("every function, method and constant of the interface is there", function()
    local db = new_deck()
    local stmt = assert(db:prepare("SELECT 1"))
    local ctx
    db:create_function("grab", 0, function(c) ctx = c end)
    db:exec("SELECT grab()")
    local other = assert(sqlite3.open_memory())
    local backup = assert(sqlite3.backup_init(other, "main", db, "main"))
    local interface = {
        {sqlite3, "module", {"backup_init", "complete", "lversion", "open", "open_memory",
                             "open_ptr", "temp_directory", "version"}},
        {db, "database", {"busy_handler", "busy_timeout", "changes", "close", "close_vm",
                          "commit_hook", "create_aggregate", "create_collation",
                          "create_function", "db_filename", "errcode", "error_code", "errmsg",
                          "error_message", "exec", "get_ptr", "interrupt", "isopen",
                          "last_insert_rowid", "load_extension", "nrows", "prepare",
                          "progress_handler", "rollback_hook", "rows", "total_changes",
                          "trace", "update_hook", "urows"}},
        {stmt, "statement", {"bind", "bind_blob", "bind_names", "bind_parameter_count",
                             "bind_parameter_name", "bind_values", "columns", "finalize",
                             "get_name", "get_named_types", "get_named_values", "get_names",
                             "get_type", "get_types", "get_unames", "get_utypes",
                             "get_uvalues", "get_value", "get_values", "isopen",
                             "last_insert_rowid", "nrows", "reset", "rows", "step", "urows",
                             "idata", "inames", "itypes", "data", "type"}},
        {ctx, "context", {"aggregate_count", "get_aggregate_data", "result", "result_blob",
                          "result_double", "result_error", "result_int", "result_null",
                          "result_number", "result_text", "set_aggregate_data", "user_data"}},
        {backup, "backup", {"finish", "pagecount", "remaining", "step"}},
    }
    for _, object in ipairs(interface) do
        for _, name in ipairs(object[3]) do
            expect_eq(type(object[1][name]), "function", object[2] .. " " .. name)
        end
    end
    local constants = {
        OK = 0, ERROR = 1, INTERNAL = 2, PERM = 3, ABORT = 4, BUSY = 5, LOCKED = 6, NOMEM = 7,
        READONLY = 8, INTERRUPT = 9, IOERR = 10, CORRUPT = 11, NOTFOUND = 12, FULL = 13,
        CANTOPEN = 14, PROTOCOL = 15, EMPTY = 16, SCHEMA = 17, TOOBIG = 18, CONSTRAINT = 19,
        MISMATCH = 20, MISUSE = 21, NOLFS = 22, FORMAT = 24, RANGE = 25, NOTADB = 26,
        ROW = 100, DONE = 101,
        CREATE_INDEX = 1, CREATE_TABLE = 2, CREATE_TEMP_INDEX = 3, CREATE_TEMP_TABLE = 4,
        CREATE_TEMP_TRIGGER = 5, CREATE_TEMP_VIEW = 6, CREATE_TRIGGER = 7, CREATE_VIEW = 8,
        DELETE = 9, DROP_INDEX = 10, DROP_TABLE = 11, DROP_TEMP_INDEX = 12,
        DROP_TEMP_TABLE = 13, DROP_TEMP_TRIGGER = 14, DROP_TEMP_VIEW = 15, DROP_TRIGGER = 16,
        DROP_VIEW = 17, INSERT = 18, PRAGMA = 19, READ = 20, SELECT = 21, TRANSACTION = 22,
        UPDATE = 23, ATTACH = 24, DETACH = 25, ALTER_TABLE = 26, REINDEX = 27, ANALYZE = 28,
        CREATE_VTABLE = 29, DROP_VTABLE = 30, FUNCTION = 31, SAVEPOINT = 32,
        OPEN_READONLY = 0x1, OPEN_READWRITE = 0x2, OPEN_CREATE = 0x4, OPEN_URI = 0x40,
        OPEN_MEMORY = 0x80, OPEN_NOMUTEX = 0x8000, OPEN_FULLMUTEX = 0x10000,
        OPEN_SHAREDCACHE = 0x20000, OPEN_PRIVATECACHE = 0x40000,
    }
    for name, value in pairs(constants) do
        expect_eq(sqlite3[name], value, "constant " .. name)
    end
    expect_true(sqlite3.lversion():match("^%d+%.%d+%.%d+$"), "lversion")
    backup:finish()
    other:close()
    db:close()
    -- Misuse raises a clear error and never reaches SQLite.
    local f = function() end
    local misuse = {
        {function() db:commit_hook(f) end, "closed sqlite3 database"},
        {function() db:create_function("f", 0, f) end, "closed sqlite3 database"},
        {function() db:close_vm() end, "closed sqlite3 database"},
        {function() sqlite3.backup_init(db, "main", other, "main") end, "closed sqlite3 database"},
        {function() sqlite3.backup_init(stmt, "main", other, "main") end, "sqlite3 database expected"},
        {function() stmt.step(db) end, "sqlite3 statement expected"},
        {function() ctx.result(db, 1) end, "sqlite3 context expected"},
        {function() backup.step(db) end, "sqlite3 backup expected"},
        {function() backup:remaining() end, "finished sqlite3 backup"},
        {function() sqlite3.open_memory():progress_handler(10, "f") end, "function expected"},
        {function() sqlite3.open_memory():create_collation("c", 1) end, "function expected"},
        {function() sqlite3.temp_directory({}) end, "string expected"},
    }
    for i, case in ipairs(misuse) do
        expect_error(case[1], case[2], "misuse " .. i)
    end
end)

test("declared types, row ids and the statement list of a database", function()
    local db = new_deck()
    local stmt = assert(db:prepare("SELECT id, name, weight, rank * 2 AS double FROM cards"))
    expect_eq(stmt:get_type(1), "TEXT", "get_type")
    expect_list(stmt:get_types(), {"INTEGER", "TEXT", "REAL"}, "get_types")
    local a, b, c, d = stmt:get_utypes()
    expect_eq(a .. b .. c, "INTEGERTEXTREAL", "get_utypes")
    expect_eq(d, nil, "an expression has no declared type")
    local named = stmt:get_named_types()
    expect_eq(named.weight, "REAL", "get_named_types")
    expect_eq(named.double, nil, "named expression")
    expect_list({stmt:get_unames()}, {"id", "name", "weight", "double"}, "get_unames")

    -- The older names scripts still call.
    expect_list(stmt:inames(), {"id", "name", "weight", "double"}, "inames")
    expect_list(stmt:itypes(), {"INTEGER", "TEXT", "REAL"}, "itypes")
    expect_eq(stmt:type(2), "REAL", "type of a column")
    expect_eq(stmt:type(3), nil, "type of an expression")
    expect_eq(stmt:type().name, "TEXT", "type without a column: by name")
    expect_error(function() stmt:type(4) end, "column index out of range", "type out of range")
    expect_eq(stmt:step(), sqlite3.ROW, "first row")
    expect_list(stmt:idata(), {1, "ace", 0.5, 2}, "idata")
    local row = stmt:data()
    expect_list({row.id, row.name, row.weight, row.double}, {1, "ace", 0.5, 2}, "data")
    stmt:reset()

    local insert = assert(db:prepare("INSERT INTO cards (name) VALUES ('jack')"))
    expect_eq(insert:step(), sqlite3.DONE, "insert")
    expect_eq(insert:last_insert_rowid(), 4, "statement last_insert_rowid")
    expect_eq(db:last_insert_rowid(), 4, "database last_insert_rowid")
    db:exec("INSERT INTO cards (id, name) VALUES (90, 'joker')")
    expect_eq(insert:last_insert_rowid(), 90, "follows the connection")

    -- close_vm(true) finalizes only what the row iterators made; the iterator then ends.
    local rows = db:nrows("SELECT name FROM cards ORDER BY id")
    expect_eq(rows().name, "ace", "first row")
    db:close_vm(true)
    expect_eq(rows(), nil, "iterator ended by close_vm")
    expect_eq(stmt:isopen(), true, "prepared statement kept")
    db:close_vm()
    expect_eq(stmt:isopen(), false, "close_vm finalizes all")
    expect_eq(insert:isopen(), false, "close_vm finalizes all (insert)")
    expect_eq(db:close(), sqlite3.OK, "close")
end)

test("pointers, file names, extensions and the temporary folder", function()
    local path = TEST_TEMP_DIR .. "/named.db"
    local db = assert(sqlite3.open(path))
    local pointer = db:get_ptr()
    expect_eq(type(pointer), "userdata", "get_ptr")
    expect_eq(sqlite3.open_ptr(pointer), db, "open_ptr gives the same object")
    expect_true(db:db_filename("main"):find("named.db", 1, true), "db_filename")
    expect_eq(db:db_filename("nowhere"), nil, "unknown name")
    local memory = assert(sqlite3.open_memory())
    expect_eq(memory:db_filename("main"), "", "in-memory file name")
    expect_error(function() sqlite3.open_ptr(memory) end, "not the pointer of an open")
    db:close()
    expect_error(function() sqlite3.open_ptr(pointer) end, "not the pointer of an open")
    expect_error(function() db:get_ptr() end, "closed sqlite3 database")

    expect_eq(memory:load_extension(), true, "disabling is allowed")
    local ok, message = memory:load_extension("/usr/lib/x86_64-linux-gnu/libm.so.6")
    expect_eq(ok, false, "loading refused")
    expect_true(message:find("disabled", 1, true), "refusal message")
    expect_eq(memory:exec("SELECT load_extension('libm.so.6')"), sqlite3.ERROR, "SQL refused")

    local before = sqlite3.temp_directory()
    expect_eq(sqlite3.temp_directory(TEST_TEMP_DIR), before, "set gives the old folder")
    expect_eq(sqlite3.temp_directory(), TEST_TEMP_DIR, "query")
    memory:exec("PRAGMA temp_store = FILE; CREATE TEMP TABLE scratch (v); "
                .. "INSERT INTO scratch VALUES (1)")
    expect_eq(sqlite3.temp_directory(before), TEST_TEMP_DIR, "restore")
    expect_eq(sqlite3.temp_directory(), before, "restored")
    memory:close()
    expect_error(function() sqlite3.open(":memory:", sqlite3.OPEN_READWRITE + sqlite3.OPEN_NOMUTEX
                                         + sqlite3.OPEN_FULLMUTEX) end, "flags must be")
    local uri = assert(sqlite3.open("file:shared?mode=memory", sqlite3.OPEN_READWRITE
                                    + sqlite3.OPEN_CREATE + sqlite3.OPEN_URI))
    expect_eq(uri:db_filename("main"), "", "memory URI")
    uri:close()
end)

test("online backup copies a database and guards both ends", function()
    local source = new_deck()
    source:exec("CREATE TABLE filler (v BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                .. "SELECT i + 1 FROM n WHERE i < 200) INSERT INTO filler SELECT randomblob(500) FROM n")
    local target = assert(sqlite3.open(TEST_TEMP_DIR .. "/copy.db"))
    local backup = assert(sqlite3.backup_init(target, "main", source, "main"))
    expect_eq(backup:step(1), sqlite3.OK, "first page")
    local total = backup:pagecount()
    expect_true(total > 10, "page count " .. total)
    expect_eq(backup:remaining(), total - 1, "remaining")
    expect_eq(source:close(), sqlite3.BUSY, "source stays open during the backup")
    expect_eq(target:close(), sqlite3.BUSY, "target stays open during the backup")
    expect_eq(source:isopen(), true, "source open")
    expect_eq(backup:step(-1), sqlite3.DONE, "rest")
    expect_eq(backup:finish(), sqlite3.OK, "finish")
    expect_eq(backup:finish(), sqlite3.OK, "second finish")
    expect_error(function() backup:step() end, "finished sqlite3 backup")
    local names = {}
    for name in target:urows("SELECT name FROM cards ORDER BY id") do
        names[#names + 1] = name
    end
    expect_list(names, {"ace", "king", "queen"}, "copied rows")

    local missing, code, message = sqlite3.backup_init(target, "main", source, "nowhere")
    expect_eq(missing, nil, "bad source name")
    expect_eq(code, sqlite3.ERROR, "bad source code")
    expect_true(message:find("nowhere", 1, true), "bad source message " .. message)

    -- An unfinished backup that is collected lets both databases close.
    do
        local dropped = assert(sqlite3.backup_init(target, "main", source, "main"))
        expect_eq(dropped:step(1), sqlite3.OK, "dropped step")
    end
    collectgarbage()
    collectgarbage()
    expect_eq(source:close(), sqlite3.OK, "source closes")
    expect_eq(target:close(), sqlite3.OK, "target closes")
    -- Databases and backups collected together, in any order.
    for _ = 1, 10 do
        local a, b = assert(sqlite3.open_memory()), assert(sqlite3.open_memory())
        a:exec("CREATE TABLE t (v); INSERT INTO t VALUES (1)")
        sqlite3.backup_init(b, "main", a, "main"):step(1)
    end
    collectgarbage()
    collectgarbage()
end)

test("method errors count the arguments after the object", function()
    local db = new_deck()
    local stmt = assert(db:prepare("SELECT id FROM cards"))
    local closed = assert(sqlite3.open_memory())
    closed:close()
    local cases = {
        {function() db:exec({}) end, "bad argument #1 to 'exec' (string expected, got table)"},
        {function() db.exec({}, "SELECT 1") end,
         "bad argument #1 to 'exec' (sqlite3 database expected, got table)"},
        {function() stmt:get_value(3) end,
         "bad argument #1 to 'get_value' (column index out of range)"},
        {function() stmt:bind_names(5) end,
         "bad argument #1 to 'bind_names' (table expected, got number)"},
        {function() closed:errmsg() end,
         "calling 'errmsg' on bad self (attempt to use a closed sqlite3 database)"},
        {function() sqlite3.open(":memory:", "x") end,
         "bad argument #2 to 'open' (number expected, got string)"},
    }
    for i, case in ipairs(cases) do
        expect_error(case[1], case[2], "case " .. i)
    end
    stmt:finalize()
    db:close()
end)
