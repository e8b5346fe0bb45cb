-- A module page's member tables: the forms of one function share its one row, a form given
-- twice shows once, and a description's "|" cannot break the table.
--   luajit markdown_pages_test.lua TOOLS_APIREF_DIR
package.path = arg[1] .. "/?.lua;" .. (arg[0]:match("^(.*)/") or ".") .. "/?.lua;"
               .. package.path
local pages = require("markdown_pages")

local expectations = require("expectations")
local expect = expectations.expect

local function fn(forms, text)
    return {kind = "function", forms = forms, text = text, documented = true, registered = true}
end
local module = {
    name = "engine",
    entries = {
        SGThing = {kind = "class", base = nil, text = "A thing.", documented = true},
        ["SGThing.create"] = fn({"SGThing:create() -> SGThing", "SGThing:create(name) -> SGThing",
                                 "SGThing:create() -> SGThing"}, "Makes a thing, named or not."),
        ["SGThing.pick"] = fn({"thing:pick(a)"}, "Picks a | b."),
        ["SGThing.bare"] = fn({"thing:bare()"}, nil),
    },
    preloads = {}, listeners = {}, types = {},
}
local page = pages.modulePage({classModule = {}}, module)

local function rowsOf(name)
    local rows = {}
    for line in page:gmatch("[^\n]+") do
        if line:find("| `" .. name .. "` |", 1, true) == 1 then
            rows[#rows + 1] = line
        end
    end
    return rows
end

local create = rowsOf("create")
expect("one row for every form of create", #create, 1)
expect("the forms, once each, a line each", create[1],
       "| `create` | `SGThing:create() -> SGThing`<br>`SGThing:create(name) -> SGThing` | "
       .. "Makes a thing, named or not. |")
expect("a bar in a description is escaped", rowsOf("pick")[1],
       "| `pick` | `thing:pick(a)` | Picks a \\| b. |")
expect("a function without description ends in an empty cell", rowsOf("bare")[1],
       "| `bare` | `thing:bare()` |  |")

-- A base no module registers has no page and gives nothing; a registered one is linked.
local derived = {
    name = "engine",
    entries = {
        SGClock = {kind = "class", base = "SGClockBase", text = "A clock.", documented = true},
        SGWatch = {kind = "class", base = "SGThing", text = "A watch.", documented = true},
    },
    preloads = {}, listeners = {}, types = {},
}
local derivedPage = pages.modulePage({classModule = {SGThing = "engine"}}, derived)
expect("a base without functions says nothing is inherited",
       derivedPage:match("### SGClock\n\n([^\n]*)"),
       "Base: `SGClockBase`, a type without functions: the class inherits nothing through it "
       .. "and answers only the functions below.")
expect("a registered base links to its class", derivedPage:match("### SGWatch\n\n([^\n]*)"),
       "Base: [SGThing](engine.md#sgthing).")

expectations.finish("markdown pages")
