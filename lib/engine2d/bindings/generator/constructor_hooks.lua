-- The entry of a class's overloaded constructors, loaded by generator_hooks.lua after
-- overload_hooks.lua.
--
-- A class's constructors form a chain that Lua enters at the last declared one; each that refuses
-- its arguments hands them on to the one declared before it. SGRect(x, y, width, height) thus
-- passed through the checks of SGRect() and SGRect(rect) before its own, which made a value made
-- by a script twice as slow as one made by a hand-written function. new, new_local and the class
-- call (".call") are each registered through an entry that tries first, by their own checks, the
-- constructors whose arguments (numbers and objects) every constructor before them in the chain
-- refuses by their count or kinds, the numbers forms first; anything they all refuse enters the
-- chain as before. A constructor tried first takes only calls the chain would have handed down to
-- it, and the chain's last constructor still reports every refused call: every call is accepted or
-- refused as before, with the same error.

local kEntrySuffix = "_byArguments"

-- The kind of each argument from position 2: "number" (a required number), "object" (a required
-- object of a usertype) or "other" (optional, or a kind the entry does not tell apart).
local function argumentKinds(f)
    local kinds = {}
    if f.args[1].type == "void" then
        return kinds
    end
    for _, arg in ipairs(f.args) do
        local basic = isbasic(arg.type)
        if basic ~= "state" then
            local kind = "other"
            if arg.def == "" and arg.dim == "" and bindingForms.readByCheck(arg) then
                kind = "number"
            elseif arg.def == "" and arg.dim == "" and not basic and
                   get_is_function(arg.type) == "tolua_isusertype" then
                kind = "object"
            end
            kinds[#kinds + 1] = kind
        end
    end
    return kinds
end

-- The constructors of f's class by overload index.
local function constructorsOf(f)
    local constructors = {}
    local parent = f.parent
    for i = 1, parent.n do
        local item = parent[i]
        if getmetatable(item) == classFunction and item.name == "new" then
            constructors[bindingWrappers.overloadIndex(item)] = item
        end
    end
    return constructors
end

-- Whether the constructor certainly refuses arguments of these kinds: one too many, a number
-- where a userdata stands, an object where a number stands, or a required one missing. A number
-- is never an object of a usertype and a userdata never reads as a number.
local function refuses(f, kinds)
    local own = argumentKinds(f)
    if #kinds > #own then
        return true
    end
    for i, kind in ipairs(own) do
        local given = kinds[i]
        if kind ~= "other" and (given == nil or
                                (kind == "number") ~= (given == "number")) then
            return true
        end
    end
    return false
end

-- Whether every argument of the constructor is a required float: the arguments of a value made
-- from numbers alone, with no enum or count among them, whose checks raise after the call is
-- taken.
local function takesFloatsOnly(f)
    if f.args[1].type == "void" then
        return true
    end
    for _, arg in ipairs(f.args) do
        local type = arg.type:gsub("^const%s+", "")
        if arg.def ~= "" or arg.dim ~= "" or arg.ptr ~= "" or
           (type ~= "float" and type ~= "double") then
            return false
        end
    end
    return true
end

-- Whether f is its class's last constructor, which the class's registration ends with.
local function isLastConstructor(f)
    return f.name == "new" and not f.parent.flags.pure_virtual and
           not constructorsOf(f)[bindingWrappers.overloadIndex(f) + 1]
end

-- The shapes the entry tells apart, the constructor tried first for each: {index, kinds}, in
-- chain order; a shape is a constructor's count and kinds of arguments (numbers and objects)
-- that every constructor tried before it in the chain refuses. Empty when f is no chain's last
-- constructor.
local function shapesOf(f)
    if not isLastConstructor(f) then
        return {}
    end
    local constructors = constructorsOf(f)
    local head = bindingWrappers.overloadIndex(f)
    local shapes = {}
    for index = head - 1, 0, -1 do
        local kinds = argumentKinds(constructors[index])
        local isReached = true
        for _, kind in ipairs(kinds) do
            isReached = isReached and kind ~= "other"
        end
        for before = index + 1, head do
            isReached = isReached and refuses(constructors[before], kinds)
        end
        if isReached then
            shapes[#shapes + 1] = {index = index, kinds = kinds}
        end
    end
    return shapes
end

local kLuaTypes = {number = "LUA_TNUMBER", object = "LUA_TUSERDATA"}

local function entryName(f, suffix)
    return f.cname:sub(1, -3) .. kEntrySuffix .. suffix
end

local function overloadName(f, index, suffix)
    return f.cname:sub(1, -3) .. string.format("%02d", index) .. suffix
end

local function writeEntry(f, shapes, suffix)
    output("\n/* " .. f.parent.type .. "'s constructors entered by the count and kinds of their " ..
           "arguments. */")
    output("static int " .. entryName(f, suffix) .. "(lua_State* tolua_S)\n{")
    output(" const int count = lua_gettop(tolua_S);")
    for _, shape in ipairs(shapes) do
        local tests = {"count == " .. (#shape.kinds + 1)}
        for i, kind in ipairs(shape.kinds) do
            tests[#tests + 1] = "lua_type(tolua_S," .. (i + 1) .. ") == " .. kLuaTypes[kind]
        end
        output(" if (" .. table.concat(tests, " &&\n     ") .. ")")
        output("  return " .. overloadName(f, shape.index, suffix) .. "(tolua_S);")
    end
    output(" return " .. f.cname .. suffix .. "(tolua_S);")
    output("}\n")
end

-- The constructors the class call runs directly, in the order it tries them: those of values
-- the kit makes from floats alone (or from nothing) that the call reaches by the shape of their
-- arguments, the chain's last one after the others.
local function directConstructors(f)
    if not isLastConstructor(f) or not bindingForms.newValuePush(f.parent.type) then
        return {}
    end
    local constructors = constructorsOf(f)
    local direct = {}
    for _, shape in ipairs(shapesOf(f)) do
        if takesFloatsOnly(constructors[shape.index]) then
            direct[#direct + 1] = shape.index
        end
    end
    if takesFloatsOnly(f) then
        direct[#direct + 1] = bindingWrappers.overloadIndex(f)
    end
    return direct
end

local function directName(f, index)
    return f.cname:sub(1, -3) .. "_direct" .. (index and string.format("%02d", index) or "")
end

-- Each direct constructor is written again as the class call runs it: checked as the original,
-- declining a call it refuses (-1, nothing raised), which then goes to the class's ".call" as
-- before. Their counts of arguments differ (a later one would not refuse an earlier one's
-- numbers), so the direct form picks one by the count and declines any other count at once.
local function writeDirect(f, direct)
    local constructors = constructorsOf(f)
    for _, index in ipairs(direct) do
        bindingWrappers.write(constructors[index], {
            name = directName(f, index), handOnTo = "engine2d::declineDirectClassCall",
            unguarded = true, localConstructor = true,
            comment = f.parent.type .. "'s class call served directly by its constructor " ..
                      string.format("%02d", index) .. "; it declines a call it refuses."})
    end
    output("\n/* " .. f.parent.type .. "'s class call served directly, by the count of its " ..
           "arguments. */")
    output("static int " .. directName(f) .. "(lua_State* tolua_S)\n{")
    output(" switch (lua_gettop(tolua_S))\n {")
    for _, index in ipairs(direct) do
        local count = #argumentKinds(constructors[index]) + 1
        output(" case " .. count .. ":\n  return " .. directName(f, index) .. "(tolua_S);")
    end
    output(" default:\n  return engine2d::declineDirectClassCall(tolua_S);\n }\n}\n")
end

local stockFunctionCode = classFunction.supcode
function classFunction:supcode(localConstructor)
    stockFunctionCode(self, localConstructor)
    if localConstructor then
        return
    end
    local shapes = shapesOf(self)
    if #shapes > 0 then
        writeEntry(self, shapes, "")
        writeEntry(self, shapes, "_local")
    end
    local direct = directConstructors(self)
    if #direct > 0 then
        writeDirect(self, direct)
    end
end

local stockRegister = classFunction.register
function classFunction:register(pre)
    if not self:check_public_access() then
        return stockRegister(self, pre)
    end
    local localEntry = bindingForms.guarded(self.cname .. "_local")
    if #shapesOf(self) == 0 then
        stockRegister(self, pre)
    else
        localEntry = bindingForms.guarded(entryName(self, "_local"))
        output(pre .. 'tolua_function(tolua_S,"new",' ..
               bindingForms.guarded(entryName(self, "")) .. ");")
        output(pre .. 'tolua_function(tolua_S,"new_local",' .. localEntry .. ");")
        output(pre .. 'tolua_function(tolua_S,".call",' .. localEntry .. ");")
    end
    local direct = directConstructors(self)
    if #direct > 0 then
        output(pre .. "engine2d::addDirectClassCall<" .. self.parent.type .. ">(" .. localEntry ..
               "," .. directName(self) .. ");")
    end
end
