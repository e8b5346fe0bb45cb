-- The merge of the program's names with the package files and the documentation files: which
-- entry wins, what the check gets told, and the clear failure on a malformed documentation file.
--   luajit reference_model_test.lua TOOLS_APIREF_DIR LUAJIT
package.path = arg[1] .. "/?.lua;" .. (arg[0]:match("^(.*)/") or ".") .. "/?.lua;"
               .. package.path
local readDocFiles = require("doc_files")
local buildModel = require("reference_model")

local expectations = require("expectations")
local expect = expectations.expect

local written = {}

local function writeDocFile(text)
    local base = os.tmpname()
    os.remove(base)
    local path = base .. "_api.lua"
    written[#written + 1] = path
    local file = assert(io.open(path, "w"))
    file:write(text)
    file:close()
    return path
end

-- Two modules: "engine" registers SGThing with two functions; "additions" replaces one of them
-- and adds a global.
local dump = {
    standard = {},
    modules = {
        {name = "engine", preloads = {}, globals = {
            SGThing = {kind = "class", base = "SGObject"},
            ["SGThing.create"] = {kind = "function", id = "a"},
            ["SGThing.listen"] = {kind = "function", id = "b"},
            ["SGThing.replaced"] = {kind = "function", id = "c"},
            kThingCount = {kind = "constant", value = 3},
        }},
        {name = "additions", preloads = {}, globals = {
            ["SGThing.replaced"] = {kind = "function", id = "d"},
            helper = {kind = "function", id = "e"},
            blank = {kind = "value", type = "string"},
        }},
    },
}
local packages = {
    SGThing = {kind = "class", base = "SGObject"},
    ["SGThing.create"] = {kind = "function", forms = {"SGThing:create(name) -> SGThing"},
                          text = "From the package."},
    ["SGThing.listen"] = {kind = "function", forms = {"thing:listen(handler)"},
                          takesFunction = true},
    ["SGThing.replaced"] = {kind = "function", forms = {"thing:replaced()"}},
    kThingCount = {kind = "constant", value = 3},
}
local docs = readDocFiles({writeDocFile([[
return {
    module = "additions",
    summary = "Additions.",
    classes = {
        {name = "SGThing", base = "SGNode", summary = "A thing.",
         functions = {
             {"create", "SGThing:create(name, [size]) -> SGThing", "Makes a thing."},
             {"replaced", "thing:replaced(count)", "The hand-written form."},
             {"gone", "thing:gone()", "Not registered any more."},
         }},
    },
    functions = {{"helper", "helper() -> number", "Helps."}},
    values = {{"blank", "string", " "}},
}
]])}, {"engine", "additions"})
local model = buildModel(dump, packages, docs)
local engine, additions = model.modules[1].entries, model.modules[2].entries

local create = engine["SGThing.create"]
expect("a doc form replaces the package's", create and create.forms[1],
       "SGThing:create(name, [size]) -> SGThing")
expect("a doc text replaces the package's", create and create.text, "Makes a thing.")
expect("a package form alone documents a name", engine["kThingCount"].documented, true)
expect("the value comes from the program", engine["kThingCount"].value, 3)
expect("a replaced function belongs to the module documenting it", additions["SGThing.replaced"]
       and additions["SGThing.replaced"].text, "The hand-written form.")
expect("and only there", engine["SGThing.replaced"], nil)
expect("a wrong documented base is kept for the check", engine.SGThing.base, "SGNode")
expect("a name the program lacks stays, marked", additions["SGThing.gone"]
       and additions["SGThing.gone"].registered, false)
expect("an entry without a form or description documents nothing", additions.blank.documented,
       false)
expect("a listener without its doc entry is named", model.undocumentedListeners[1],
       "SGThing.listen")
-- The class and create are registered by "engine" but documented under "additions".
expect("names documented under another module than the registering one are reported",
       #model.misplaced, 2)

-- A malformed documentation file stops the build naming the file and the problem.
local cases = {
    {"return {module = 'nowhere'}", "module nowhere is not in the program's module list"},
    {"return {module = 'engine', functions = {{'f', 'f()'}}}",
     "global functions entry 1 needs 3 strings"},
    {"return 42", "must return a table"},
}
for _, case in ipairs(cases) do
    local path = writeDocFile(case[1])
    local command = ("%s -e 'package.path = %q .. package.path; "
                     .. "require(\"doc_files\")({%q}, {\"engine\"})' 2>&1")
                    :format(arg[2], arg[1] .. "/?.lua;", path)
    local pipe = io.popen(command)
    local output = pipe:read("*a")
    pipe:close()
    expect(case[2], output:find(path .. ": " .. case[2], 1, true) ~= nil, true)
end

for _, path in ipairs(written) do
    os.remove(path)
end

expectations.finish("reference model")
