-- Hooks and handlers of the sqlite3 module's databases.
local sqlite3 = require("lsqlite3")

local function ledger()
    local db = assert(sqlite3.open_memory())
    expect_eq(db:exec("PRAGMA foreign_keys = ON;"
                      .. "CREATE TABLE players (id INTEGER PRIMARY KEY, name TEXT);"
                      .. "CREATE TABLE hands (id INTEGER PRIMARY KEY,"
                      .. " player INTEGER REFERENCES players(id),"
                      .. " late INTEGER REFERENCES players(id) DEFERRABLE INITIALLY DEFERRED);"
                      .. "INSERT INTO players VALUES (1, 'ann')"), sqlite3.OK, "schema")
    return db
end

-- Records every hook call as a short line.
local function record(db)
    local events = {}
    db:update_hook(function(udata, op, dbname, tablename, rowid)
        local names = {[sqlite3.INSERT] = "insert", [sqlite3.UPDATE] = "update",
                       [sqlite3.DELETE] = "delete"}
        events[#events + 1] = string.format("%s %s %s.%s %d", udata, names[op], dbname,
                                            tablename, rowid)
    end, "u")
    db:commit_hook(function(udata) events[#events + 1] = udata end, "commit")
    db:rollback_hook(function(udata) events[#events + 1] = udata end, "rollback")
    return events
end

test("hooks follow transactions, savepoints and foreign-key failures", function()
    local db = ledger()
    local events = record(db)
    local cases = {
        {"autocommit insert", "INSERT INTO players VALUES (2, 'bob')", sqlite3.OK,
         {"u insert main.players 2", "commit"}},
        {"transaction", "BEGIN; UPDATE players SET name = 'b' WHERE id = 2;"
         .. " DELETE FROM players WHERE id = 2; COMMIT", sqlite3.OK,
         {"u update main.players 2", "u delete main.players 2", "commit"}},
        {"rollback", "BEGIN; INSERT INTO players VALUES (3, 'cy'); ROLLBACK", sqlite3.OK,
         {"u insert main.players 3", "rollback"}},
        {"savepoints", "SAVEPOINT a; INSERT INTO players VALUES (4, 'di'); SAVEPOINT b;"
         .. " INSERT INTO players VALUES (5, 'ed'); ROLLBACK TO b; RELEASE a", sqlite3.OK,
         {"u insert main.players 4", "u insert main.players 5", "commit"}},
        {"immediate foreign key", "INSERT INTO hands (id, player) VALUES (1, 99)",
         sqlite3.CONSTRAINT, {"rollback"}},
        {"deferred foreign key", "BEGIN; INSERT INTO hands (id, late) VALUES (2, 99); COMMIT",
         sqlite3.CONSTRAINT, {"u insert main.hands 2"}},
        {"rollback after it", "ROLLBACK", sqlite3.OK, {"rollback"}},
    }
    for _, case in ipairs(cases) do
        for i = #events, 1, -1 do
            events[i] = nil
        end
        expect_eq(db:exec(case[2]), case[3], case[1] .. " result")
        expect_list(events, case[4], case[1] .. " events")
    end
    local names = {}
    for name in db:urows("SELECT name FROM players ORDER BY id") do
        names[#names + 1] = name
    end
    expect_list(names, {"ann", "di"}, "rows kept")
    -- Without a function the hooks are removed.
    db:update_hook()
    db:commit_hook(nil)
    db:rollback_hook()
    for i = #events, 1, -1 do
        events[i] = nil
    end
    db:exec("INSERT INTO players VALUES (6, 'fay')")
    expect_eq(#events, 0, "removed hooks")
    db:close()
end)

test("a commit hook that vetoes or fails turns the commit into a rollback", function()
    local db = ledger()
    local events = record(db)
    local cases = {
        {"veto", function() events[#events + 1] = "veto"; return true end},
        {"failure", function() events[#events + 1] = "fail"; error("hook failed") end},
    }
    for id, case in ipairs(cases) do
        db:commit_hook(case[2])
        for i = #events, 1, -1 do
            events[i] = nil
        end
        expect_eq(db:exec("INSERT INTO players VALUES (" .. (10 + id) .. ", 'x')"),
                  sqlite3.CONSTRAINT, case[1] .. " result")
        expect_eq(events[#events], "rollback", case[1] .. " rolled back")
        expect_eq(db:exec("SELECT 1"), sqlite3.OK, case[1] .. " usable")
    end
    local count = 0
    for n in db:urows("SELECT count(*) FROM players") do
        count = n
    end
    expect_eq(count, 1, "nothing committed")
    -- A failing update hook leaves the statement alone.
    db:commit_hook()
    db:update_hook(function() error("update hook failed") end)
    expect_eq(db:exec("INSERT INTO players VALUES (20, 'gil')"), sqlite3.OK, "failing update hook")
    db:close()
end)

test("hooks cannot change their connection", function()
    local db = ledger()
    local seen = {}
    db:update_hook(function()
        seen.exec = db:exec("DELETE FROM players")
        seen.prepare = {db:prepare("SELECT 1")}
        seen.close = db:close()
        seen.close_vm = pcall(db.close_vm, db)
        seen.create = db:create_function("late", 0, function() end)
        seen.collation = {db:create_collation("late", function() return 0 end)}
        seen.rows = pcall(function() for _ in db:rows("SELECT 1") do end end)
        seen.changes = db:total_changes()
    end)
    expect_eq(db:exec("INSERT INTO players VALUES (2, 'bob')"), sqlite3.OK, "insert")
    expect_eq(seen.exec, sqlite3.MISUSE, "exec inside")
    expect_eq(seen.prepare[1], nil, "prepare inside")
    expect_eq(seen.prepare[2], sqlite3.MISUSE, "prepare code inside")
    expect_true(seen.prepare[3]:find("hook", 1, true), "prepare message inside")
    expect_eq(seen.close, sqlite3.BUSY, "close inside")
    expect_eq(seen.create, false, "create_function inside")
    expect_list(seen.collation, {false}, "create_collation inside: refused, not silent")
    expect_eq(seen.rows, false, "rows inside")
    expect_true(seen.changes ~= nil, "reading inside")
    local count = 0
    for n in db:urows("SELECT count(*) FROM players") do
        count = n
    end
    expect_eq(count, 2, "the hook deleted nothing")
    -- Statements collected inside a hook wait for the close to be finalized.
    collectgarbage("stop")
    for _ = 1, 3 do
        db:prepare("SELECT * FROM players"):step()
    end
    db:update_hook(function()
        collectgarbage()
        collectgarbage()
    end)
    expect_eq(db:exec("INSERT INTO players VALUES (3, 'cy')"), sqlite3.OK, "collecting hook")
    collectgarbage("restart")
    expect_eq(db:close(), sqlite3.OK, "close after")
end)

test("a progress handler interrupts a long query", function()
    local db = assert(sqlite3.open_memory())
    local long = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                 .. "SELECT count(*) FROM n"
    local calls = 0
    db:progress_handler(1000, function(udata)
        calls = calls + 1
        return calls >= udata
    end, 5)
    local stmt = assert(db:prepare(long))
    expect_eq(stmt:step(), sqlite3.INTERRUPT, "interrupted")
    expect_eq(calls, 5, "handler calls")
    stmt:finalize()
    db:progress_handler(1000, function() error("handler failed") end)
    expect_eq(db:exec(long), sqlite3.INTERRUPT, "failing handler interrupts")
    db:progress_handler()
    expect_eq(db:exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                      .. "WHERE i < 10000) SELECT count(*) FROM n"), sqlite3.OK, "removed")
    db:close()
end)

test("a busy handler waits for a second connection", function()
    local path = TEST_TEMP_DIR .. "/busy.db"
    local holder = assert(sqlite3.open(path))
    local waiter = assert(sqlite3.open(path))
    holder:exec("CREATE TABLE t (v INTEGER)")
    expect_eq(holder:exec("BEGIN IMMEDIATE; INSERT INTO t VALUES (1)"), sqlite3.OK, "lock")
    local tries = {}
    waiter:busy_handler(function(udata, count)
        tries[#tries + 1] = udata .. count
        if count == 2 then
            -- Another connection may act inside the handler: the holder lets go.
            expect_eq(holder:exec("COMMIT"), sqlite3.OK, "holder commits")
        end
        return true
    end, "try")
    expect_eq(waiter:exec("INSERT INTO t VALUES (2)"), sqlite3.OK, "waited")
    expect_list(tries, {"try0", "try1", "try2"}, "tries")

    holder:exec("BEGIN IMMEDIATE")
    waiter:busy_handler(function() return false end)
    expect_eq(waiter:exec("INSERT INTO t VALUES (3)"), sqlite3.BUSY, "handler gives up")
    waiter:busy_handler(function() error("handler failed") end)
    expect_eq(waiter:exec("INSERT INTO t VALUES (3)"), sqlite3.BUSY, "failing handler")
    expect_eq(waiter:busy_timeout(1), sqlite3.OK, "timeout replaces the handler")
    expect_eq(waiter:exec("INSERT INTO t VALUES (3)"), sqlite3.BUSY, "timeout")
    holder:exec("COMMIT")
    expect_eq(waiter:exec("INSERT INTO t VALUES (3)"), sqlite3.OK, "free again")
    holder:close()
    waiter:close()
end)

test("trace sees each statement with its values", function()
    local db = assert(sqlite3.open_memory())
    local traced = {}
    db:trace(function(udata, sql) traced[#traced + 1] = udata .. sql end, "> ")
    db:exec("CREATE TABLE t (v)")
    local stmt = assert(db:prepare("INSERT INTO t VALUES (?)"))
    stmt:bind(1, "it's")
    stmt:step()
    stmt:finalize()
    db:trace(nil)
    db:exec("SELECT 1")
    expect_list(traced, {"> CREATE TABLE t (v)", "> INSERT INTO t VALUES ('it''s')"}, "traced")
    db:close()
end)
