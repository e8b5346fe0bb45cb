-- The generator's forms for the references to engine objects that a script takes
-- (kit/script_references.h), loaded by generator_hooks.lua after argument_hooks.lua. The
-- wrapper of each of these notes its result as the script's after pushing it, so that the
-- script's release or autorelease may give it up later:
-- * a function declared "owned" (owned SGObject* copy();), whose result the caller owns;
-- * a function with a parameter declared "ownedifnil" (SGTexture2D* addUIImage(SGImage* image,
--   ownedifnil const char* key);), whose result the caller owns when that argument is nil;
-- * new of an engine class (not new_local, whose collector owns the object's reference).

local kEngineObjectPush = _base_push_functions["SGObject"]

declareFunctionMarker("owned", "returnsOwned")
declareParameterMarker("ownedifnil", "ownsResultIfNil")

-- Whether the wrapper being written is new_local's (function_hooks.lua writes both
-- constructors of a class from one function).
local writingLocalConstructor = false
local stockWrite = bindingWrappers.write
function bindingWrappers.write(f, options)
    writingLocalConstructor = options.localConstructor == true
    stockWrite(f, options)
    writingLocalConstructor = false
end

local function returnsEngineObject(f)
    return f.ptr == "*" and get_push_function((f.type:gsub("^const%s+", ""))) == kEngineObjectPush
end

-- How a wrapper learns that the caller owns its result: "true", or a C++ condition read
-- before the call; nil when the result is never the caller's.
local function ownership(f)
    if f.name == "new" then
        return returnsEngineObject(f) and not writingLocalConstructor and "true" or nil
    end
    local narg = f:inclass() and 2 or 1
    local condition = nil
    local i = 1
    while f.args[i] and f.args[i].type ~= "void" do
        local arg = f.args[i]
        if isbasic(arg.type) ~= "state" then
            if arg.ownsResultIfNil then
                condition = "lua_isnoneornil(tolua_S," .. narg .. ")"
            end
            narg = narg + 1
        end
        i = i + 1
    end
    if not f.returnsOwned and not condition then
        return nil
    end
    if not returnsEngineObject(f) then
        error("#" .. f.lname .. " is declared to return an owned result, but its result is no "
              .. "engine object")
    end
    return condition or "true"
end

-- The result's stack index after the push, counted from the top: the values the wrapper
-- pushes after it are those of its out-parameters. (Read from the top because the call may
-- reset the stack below: a call that runs script code can.)
local function resultIndex(f)
    local index = -1
    local i = 1
    while f.args[i] do
        if f.args[i].ret ~= "" then
            index = index - 1
        end
        i = i + 1
    end
    return index
end

local stockPreCall = pre_call_hook
function pre_call_hook(f)
    stockPreCall(f)
    local owns = ownership(f)
    if owns and owns ~= "true" then
        output("  const bool isResultOwned = " .. owns .. ";")
    end
end

local stockPostCall = post_call_hook
function post_call_hook(f)
    stockPostCall(f)
    local owns = ownership(f)
    if owns then
        local index = resultIndex(f)
        output("  engine2d::noteOwnedResult(tolua_S," .. (owns == "true" and index or
               "isResultOwned ? " .. index .. " : 0") .. ");")
    end
end
