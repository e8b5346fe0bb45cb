-- Script functions, aggregates and collations of the sqlite3 module.
local sqlite3 = require("lsqlite3")

-- The first value of the first row, the step result and the connection's message.
local function one(db, sql)
    local stmt, code, message = db:prepare(sql)
    if not stmt then
        return nil, code, message
    end
    local code = stmt:step()
    local value = code == sqlite3.ROW and stmt:get_value(0) or nil
    local message = db:errmsg()
    stmt:finalize()
    return value, code, message
end

local function deck()
    local db = assert(sqlite3.open_memory())
    db:exec("CREATE TABLE cards (suit TEXT, rank INTEGER);"
            .. "INSERT INTO cards VALUES ('hearts', 1), ('hearts', 12), ('spades', 7),"
            .. " ('spades', 13), ('clubs', 2)")
    return db
end

test("scalar functions set each kind of result through the context", function()
    local db = assert(sqlite3.open_memory())
    local cases = {
        -- name, how the function sets its result, SQL value, typeof()
        {"int", function(ctx) ctx:result_int(7) end, 7, "integer"},
        {"number", function(ctx) ctx:result_number(2.5) end, 2.5, "real"},
        {"double", function(ctx) ctx:result_double(3) end, 3, "real"},
        {"text", function(ctx) ctx:result_text("ace") end, "ace", "text"},
        {"blob", function(ctx) ctx:result_blob("\0\1") end, "\0\1", "blob"},
        {"null", function(ctx) ctx:result_null() end, nil, "null"},
        {"unset", function() end, nil, "null"},
        {"whole", function(ctx) ctx:result(4) end, 4, "integer"},
        {"real", function(ctx) ctx:result(0.25) end, 0.25, "real"},
        {"string", function(ctx) ctx:result("x") end, "x", "text"},
        {"boolean", function(ctx) ctx:result(true) end, 1, "integer"},
        {"nil", function(ctx) ctx:result(nil) end, nil, "null"},
        {"args", function(ctx, a, b, c, d) ctx:result(type(a) .. type(b) .. type(c) .. #d) end,
         "numberstringnil2", "text"},
    }
    for _, case in ipairs(cases) do
        expect_eq(db:create_function("f_" .. case[1], -1, case[2]), true, case[1] .. " created")
        local sql = "SELECT f_%s(1, 'two', NULL, x'0102'), typeof(f_%s(1, 'two', NULL, x'0102'))"
        local stmt = assert(db:prepare(sql:format(case[1], case[1])))
        expect_eq(stmt:step(), sqlite3.ROW, case[1] .. " step")
        local value, kind = stmt:get_uvalues()
        expect_eq(value, case[3], case[1] .. " value")
        expect_eq(kind, case[4], case[1] .. " type")
        stmt:finalize()
    end
    expect_error(function() db:create_function("bad", 1, "not a function") end,
                 "function expected")
    expect_eq(db:create_function("too_many", 1000, function() end), false, "argument count")
    db:close()
end)

test("function errors fail the statement with their message", function()
    local db = assert(sqlite3.open_memory())
    db:create_function("refuse", 1, function(ctx, x) ctx:result_error("refused " .. x) end)
    db:create_function("explode", 0, function() error("exploded in lua", 0) end)
    db:create_function("explode_table", 0, function() error({}) end)
    db:create_function("bad_result", 0, function(ctx) ctx:result({}) end)
    local cases = {
        {"SELECT refuse(3)", "refused 3"},
        {"SELECT explode()", "exploded in lua"},
        {"SELECT explode_table()", "error object is not a string"},
        {"SELECT bad_result()", "cannot return a table value"},
        {"SELECT refuse()", "wrong number of arguments"},
    }
    for _, case in ipairs(cases) do
        local value, code, message = one(db, case[1])
        expect_eq(value, nil, case[1] .. " value")
        expect_eq(code, sqlite3.ERROR, case[1] .. " code")
        expect_true(message:find(case[2], 1, true), case[1] .. " message " .. message)
    end
    -- The connection is still sound.
    expect_eq(one(db, "SELECT 1 + 1"), 2, "after the errors")
    local raised = pcall(function()
        for _ in db:rows("SELECT explode()") do end
    end)
    expect_eq(raised, false, "iterator raises")
    db:close()
end)

test("a function running SQL on its own database stops at a catchable nesting error", function()
    local db = assert(sqlite3.open_memory())
    local depth, failure = 0, nil
    db:create_function("again", 0, function(ctx)
        depth = depth + 1
        local ok, result = pcall(db.exec, db, "SELECT again()")
        if not ok then
            failure = failure or result
        end
        ctx:result(depth)
    end)
    expect_eq(db:exec("SELECT again()"), sqlite3.OK, "the outermost statement")
    expect_true(tostring(failure):find("too many nested calls", 1, true) ~= nil,
                "the deepest exec fails: " .. tostring(failure))
    expect_true(depth > 20, "nested " .. depth .. " calls first")
    expect_eq(one(db, "SELECT 1 + 1"), 2, "the connection is still sound")
    db:close()
end)

test("user data, replacement and the context outside its call", function()
    local db = assert(sqlite3.open_memory())
    local kept
    local udata = {label = "deck"}
    db:create_function("label", 0, function(ctx)
        kept = ctx
        ctx:result(ctx:user_data().label)
    end, udata)
    expect_eq(one(db, "SELECT label()"), "deck", "user data")
    expect_eq(kept:user_data(), udata, "user data after the call")
    expect_error(function() kept:result(1) end, "outside its function call")
    expect_error(function() kept:result_error("late") end, "outside its function call")
    -- A new registration under the same name, in any case, replaces the old one.
    db:create_function("LABEL", 0, function(ctx) ctx:result("new") end)
    expect_eq(one(db, "SELECT label()"), "new", "replaced")
    db:close()
end)

test("aggregates keep data per group and count their steps", function()
    local db = deck()
    local finals = 0
    local function step(ctx, rank)
        ctx:set_aggregate_data((ctx:get_aggregate_data() or 0) + rank)
    end
    local function final(ctx)
        finals = finals + 1
        ctx:result(string.format("%s:%d/%d", ctx:user_data(), ctx:get_aggregate_data() or 0,
                                 ctx:aggregate_count()))
    end
    expect_eq(db:create_aggregate("tally", 1, step, final, "t"), true, "created")
    local groups = {}
    for suit, tally in db:urows("SELECT suit, tally(rank) FROM cards GROUP BY suit ORDER BY suit") do
        groups[#groups + 1] = suit .. "=" .. tally
    end
    expect_list(groups, {"clubs=t:2/1", "hearts=t:13/2", "spades=t:20/2"}, "groups")
    -- With no rows the final function still gives the result, from a fresh context.
    expect_eq(one(db, "SELECT tally(rank) FROM cards WHERE rank > 100"), "t:0/0", "no rows")
    expect_eq(finals, 4, "final calls")
    expect_error(function() db:create_aggregate("half", 1, step) end, "function expected")
    db:close()
end)

test("aggregate errors fail the statement and leave no group behind", function()
    local db = deck()
    local finals = 0
    db:create_aggregate("fragile", 1, function(ctx, rank)
        if rank == 13 then
            error("rank 13", 0)
        end
    end, function(ctx)
        finals = finals + 1
        ctx:result(ctx:aggregate_count())
    end)
    db:create_aggregate("bad_final", 1, function() end, function() error("in final", 0) end)
    local value, code, message = one(db, "SELECT fragile(rank) FROM cards")
    expect_eq(code, sqlite3.ERROR, "step error code")
    expect_true(message:find("rank 13", 1, true), "step error message")
    expect_eq(finals, 0, "no final after a failed step")
    value, code, message = one(db, "SELECT bad_final(rank) FROM cards")
    expect_eq(code, sqlite3.ERROR, "final error code")
    expect_true(message:find("in final", 1, true), "final error message")
    expect_eq(one(db, "SELECT fragile(rank) FROM cards WHERE rank < 13"), 4, "still usable")
    -- A statement finalized in the middle of its groups ends them.
    local stmt = assert(db:prepare("SELECT suit, fragile(rank) FROM cards WHERE rank < 13 "
                                   .. "GROUP BY suit"))
    expect_eq(stmt:step(), sqlite3.ROW, "first group")
    expect_eq(stmt:finalize(), sqlite3.OK, "finalized mid-way")
    db:close()
end)

test("collations order text and a failing one interrupts", function()
    local db = deck()
    local calls = 0
    expect_eq(select("#", db:create_collation("by_length_desc", function(a, b)
        calls = calls + 1
        return #b - #a
    end)), 0, "created: no results")
    local suits = {}
    for suit in db:urows("SELECT DISTINCT suit FROM cards ORDER BY suit COLLATE by_length_desc, suit") do
        suits[#suits + 1] = suit
    end
    expect_list(suits, {"hearts", "spades", "clubs"}, "order")
    expect_true(calls > 0, "collation called")
    db:create_collation("broken", function() error("cannot compare") end)
    expect_eq(db:exec("SELECT suit FROM cards ORDER BY suit COLLATE broken"), sqlite3.INTERRUPT,
              "failing collation")
    expect_error(function()
        for _ in db:rows("SELECT suit FROM cards ORDER BY suit COLLATE broken") do end
    end, "interrupted")
    expect_eq(one(db, "SELECT count(*) FROM cards"), 5, "usable after the interrupt")
    expect_eq(select("#", db:create_collation("broken")), 0, "removed: no results")
    local stmt, prepareCode, message = db:prepare("SELECT suit FROM cards ORDER BY suit COLLATE broken")
    expect_eq(stmt, nil, "removed collation")
    expect_true(message:find("no such collation", 1, true), "removed message")
    db:close()
end)

test("callbacks cannot pull their statement or database from under SQLite", function()
    local db = deck()
    local stmt
    local seen = {}
    db:create_function("meddle", 0, function(ctx)
        seen.close = db:close()
        seen.finalize = stmt:finalize()
        seen.reset = stmt:reset()
        seen.step = stmt:step()
        seen.close_vm = pcall(db.close_vm, db)
        -- Other statements on the same connection are fine inside a function.
        for n in db:urows("SELECT count(*) FROM cards") do
            seen.count = n
        end
        ctx:result(1)
    end)
    stmt = assert(db:prepare("SELECT meddle()"))
    expect_eq(stmt:step(), sqlite3.ROW, "step")
    expect_eq(stmt:get_value(0), 1, "value")
    expect_eq(seen.close, sqlite3.BUSY, "close inside")
    expect_eq(seen.finalize, sqlite3.MISUSE, "finalize inside")
    expect_eq(seen.reset, sqlite3.MISUSE, "reset inside")
    expect_eq(seen.step, sqlite3.MISUSE, "step inside")
    expect_eq(seen.close_vm, true, "close_vm inside")
    expect_eq(seen.count, 5, "query inside")
    expect_eq(stmt:isopen(), true, "statement survives")
    expect_eq(stmt:finalize(), sqlite3.OK, "finalize after")
    expect_eq(db:close(), sqlite3.OK, "close after")
end)

test("functions run on the coroutine that steps", function()
    local db = assert(sqlite3.open_memory())
    db:create_function("where_am_i", 0, function(ctx)
        ctx:result(coroutine.running() and "coroutine" or "main")
    end)
    db:create_function("yield", 0, function() coroutine.yield() end)
    local co = coroutine.wrap(function()
        return one(db, "SELECT where_am_i()"), select(3, one(db, "SELECT yield()"))
    end)
    local place, message = co()
    expect_eq(place, "coroutine", "place")
    expect_true(message:find("yield", 1, true), "yield refused: " .. tostring(message))
    db:close()
end)

test("closing releases the registered Lua functions", function()
    local probe = setmetatable({}, {__mode = "k"})
    local db = assert(sqlite3.open_memory())
    do
        local f = function(ctx) ctx:result(db:isopen()) end
        local step = function() end
        local final = function() end
        local compare = function() return 0 end
        local hook = function() end
        for _, value in ipairs({f, step, final, compare, hook}) do
            probe[value] = true
        end
        db:create_function("f", 0, f)
        db:create_aggregate("g", 0, step, final)
        db:create_collation("c", compare)
        db:commit_hook(hook)
    end
    collectgarbage()
    expect_eq(next(probe) ~= nil, true, "kept while open")
    expect_eq(db:close(), sqlite3.OK, "close")
    collectgarbage()
    collectgarbage()
    expect_eq(next(probe), nil, "released after close")
    -- A database whose only references are its own callbacks is still collected.
    local weak = setmetatable({}, {__mode = "v"})
    do
        local other = assert(sqlite3.open_memory())
        other:create_function("self", 0, function(ctx) ctx:result(other:isopen()) end)
        weak[1] = other
    end
    collectgarbage()
    collectgarbage()
    expect_eq(weak[1], nil, "cycle collected")
end)
