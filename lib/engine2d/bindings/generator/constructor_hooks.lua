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

-- The kind of an argument: "number" (a required number), "object" (a required object of a
-- usertype) or "other" (optional, or a kind the entry does not tell apart); nil for the Lua
-- state, which takes no position.
local function argumentKind(arg)
    local basic = isbasic(arg.type)
    if basic == "state" then
        return nil
    elseif arg.def == "" and arg.dim == "" and bindingForms.readByCheck(arg) then
        return "number"
    elseif arg.def == "" and arg.dim == "" and not basic and
           get_is_function(arg.type) == "tolua_isusertype" then
        return "object"
    end
    return "other"
end

-- The kind of each argument from position 2.
local function argumentKinds(f)
    local kinds = {}
    if f.args[1].type == "void" then
        return kinds
    end
    for _, arg in ipairs(f.args) do
        kinds[#kinds + 1] = argumentKind(arg)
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

-- Whether the class call can run the constructor itself: each argument a required float or a
-- required object, so that the constructor takes exactly its own count of arguments, and
-- refuses a call by its checks alone, before it does anything.
local function isDirect(f)
    if f.args[1].type == "void" then
        return true
    end
    for _, arg in ipairs(f.args) do
        local kind = argumentKind(arg)
        local type = arg.type:gsub("^const%s+", "")
        if kind == "other" or
           (kind == "number" and (arg.ptr ~= "" or (type ~= "float" and type ~= "double"))) then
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

-- The constructors of f's class in the order its chain tries them, the last declared first,
-- when f ends the chain of a value class the kit makes; else empty.
local function chainOrder(f)
    if not isLastConstructor(f) or not bindingForms.newValuePush(f.parent.type) then
        return {}
    end
    local constructors = constructorsOf(f)
    local order = {}
    for index = bindingWrappers.overloadIndex(f), 0, -1 do
        order[#order + 1] = {index = index, f = constructors[index]}
    end
    return order
end

-- The class of the constructor's only argument when that argument is a required object, by
-- value or const reference, of a class with no base, whose objects no check of another such class accepts (a class's checks
-- accept its own objects and those of the classes below it); else nil.
local function rootClassArgument(f)
    local kinds = argumentKinds(f)
    if #kinds ~= 1 or kinds[1] ~= "object" or (f.args[1].ptr ~= "&" and f.args[1].ptr ~= "") then
        return nil
    end
    local name = f.args[1].type:gsub("^const%s+", "")
    local class = _global_classes[name]
    if not class or (class.base or "") ~= "" or class.extra_bases then
        return nil
    end
    return name
end

-- The order the direct form tries the constructors in: the chain's, except that among
-- neighbours that each take one object of a different class with no base, which never accept
-- the same value, the copy of the class's own values goes first, since scripts copy most.
local function directOrder(f)
    local order = chainOrder(f)
    local class = f.parent.type
    for i = 2, #order do
        if rootClassArgument(order[i].f) == class then
            local first = i
            local seen = {[class] = true}
            while first > 1 do
                local before = rootClassArgument(order[first - 1].f)
                if not before or seen[before] then
                    break
                end
                seen[before] = true
                first = first - 1
            end
            table.insert(order, first, table.remove(order, i))
        end
    end
    return order
end

-- Whether the class call has a direct form: at least one constructor it can run itself.
local function hasDirectForm(f)
    for _, constructor in ipairs(chainOrder(f)) do
        if isDirect(constructor.f) then
            return true
        end
    end
    return false
end

local function directName(f, index)
    return f.cname:sub(1, -3) .. "_direct" .. (index and string.format("%02d", index) or "")
end

-- The counts of arguments (the class table included) the constructor might take.
local function countRange(f)
    local kinds = argumentKinds(f)
    local required = 1
    for _, kind in ipairs(kinds) do
        required = required + (kind ~= "other" and 1 or 0)
    end
    return required, #kinds + 1
end

-- The run of neighbours in the direct order that each take one value of a different class
-- with no base (rootClassArgument), when no constructor before it might take their count:
-- {first, last} positions in the order, or nil for a run of fewer than two.
local function valueClassGroup(order)
    local first
    local seen = {}
    for i, constructor in ipairs(order) do
        local class = rootClassArgument(constructor.f)
        if class and not seen[class] then
            first = first or i
            seen[class] = true
        elseif first then
            return i - 1 > first and {first, i - 1} or nil
        else
            local fewest, most = countRange(constructor.f)
            if fewest <= 2 and most >= 2 then
                return nil
            end
        end
    end
    return first and #order > first and {first, #order} or nil
end

-- A constructor of the group written for a value whose class it accepted before: the value
-- read (a deleted one refused as the checked form refuses it) and the new value made.
local function writeKnownClass(f, constructor, name)
    local arg = constructor.f.args[1]
    local type = arg.type:gsub("^const%s+", "")
    output("\n/* " .. f.parent.type .. "'s constructor " ..
           string.format("%02d", constructor.index) .. " for a value of a class it accepted. */")
    output("static int " .. name .. "(lua_State* tolua_S)\n{")
    output(" const " .. type .. "* value = (const " .. type .. '*)  engine2d::LiveArgument{"' ..
           constructor.f.lname .. '"}(tolua_S,2,0);')
    output(" " .. bindingForms.newValuePush(f.parent.type, true) .. ",*value);")
    output(" return 1;\n}")
end

-- The class call's direct form checks the class table once, then walks the chain in its order
-- (directOrder). A constructor it can run (isDirect) is written again as the class call runs it:
-- checked as the original but for the class table and the count, declining a call it refuses
-- (-1, nothing raised), and tried when the count of arguments is its own. Any other
-- constructor that might take the count ends the walk with a decline, so the call goes to the
-- class's ".call" and its chain as before: the first constructor to accept a call is the
-- chain's, whichever way the call goes. A group of constructors of one value each
-- (valueClassGroup) is entered by the class of the value when one of them accepted that class
-- before (ValueClassChoices).
local function writeDirect(f)
    local order = directOrder(f)
    local group = valueClassGroup(order)
    for i, constructor in ipairs(order) do
        if isDirect(constructor.f) then
            bindingWrappers.write(constructor.f, {
                name = directName(f, constructor.index),
                handOnTo = "engine2d::declineDirectClassCall", unguarded = true,
                localConstructor = true, inClassCall = true, callerChecked = true,
                comment = f.parent.type .. "'s class call served directly by its constructor " ..
                          string.format("%02d", constructor.index) .. "; it declines a call " ..
                          "it refuses."})
        end
        if group and i >= group[1] and i <= group[2] then
            writeKnownClass(f, constructor, directName(f, constructor.index) .. "_knownClass")
        end
    end
    output("\n/* " .. f.parent.type .. "'s class call served directly, its constructors tried " ..
           "in the chain's order. */")
    output("static int " .. directName(f) .. "(lua_State* tolua_S)\n{")
    output(" tolua_Error tolua_err;")
    output(" if (!" .. bindingForms.userTableCheck(1, f.parent.type) .. ")")
    output("  return engine2d::declineDirectClassCall(tolua_S);")
    output(" const int count = lua_gettop(tolua_S);")
    if group then
        local size = group[2] - group[1] + 1
        output(" static engine2d::ValueClassChoices<" .. size .. "> choices;")
        output(" const void* valueClass = count == 2 ? engine2d::userdataClass(tolua_S,2) : " ..
               "nullptr;")
        output(" switch (engine2d::chosenConstructor(choices,tolua_S,valueClass))\n {")
        for i = group[1], group[2] do
            output(" case " .. (i - group[1]) .. ":\n  return " ..
                   directName(f, order[i].index) .. "_knownClass(tolua_S);")
        end
        output(" default:\n  break;\n }")
    end
    for i, constructor in ipairs(order) do
        local own = #argumentKinds(constructor.f) + 1
        if isDirect(constructor.f) then
            output(" if (count == " .. own .. ")\n {")
            output("  const int results = " .. directName(f, constructor.index) .. "(tolua_S);")
            if group and i >= group[1] and i <= group[2] then
                output("  if (results >= 0)\n  {")
                output("   engine2d::noteChosenConstructor(choices,tolua_S,valueClass," ..
                       (i - group[1]) .. ");")
                output("   return results;\n  }\n }")
            else
                output("  if (results >= 0)\n   return results;\n }")
            end
        else
            local fewest, most = countRange(constructor.f)
            output(" if (count >= " .. fewest .. " && count <= " .. most .. ")")
            output("  return engine2d::declineDirectClassCall(tolua_S);")
        end
    end
    output(" return engine2d::declineDirectClassCall(tolua_S);\n}\n")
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
    if hasDirectForm(self) then
        writeDirect(self)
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
    if hasDirectForm(self) then
        output(pre .. "engine2d::addDirectClassCall<" .. self.parent.type .. ">(" .. localEntry ..
               "," .. directName(self) .. ");")
    end
end
