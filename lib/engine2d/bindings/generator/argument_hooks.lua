-- The generator's forms of argument checks and reads, loaded by generator_hooks.lua. They
-- replace the runtime's plain reads, which take any userdata's pointer as it is:
-- * an object argument or field value is read by the kit's live reads (kit/checked_reads.h),
--   which refuse a userdata whose object is gone with an "invalid" error, as a dead self;
-- * a field accessor reads its self with a type check, so a value of another class gives the
--   accessor's self error instead of being read as the class;
-- * a parameter declared "nonnil" (bool isNodeVisible(nonnil SGNode* node)) refuses nil, as a
--   value parameter does (its check, conversion_hooks.lua); other object parameters pass nil on
--   as a null pointer;
-- * an enum argument outside its enum's values is refused with an argument error, unless its
--   parameter is declared "anynumber" (unsigned int bitsPerPixelForFormat(anynumber
--   SGTexture2DPixelFormat format)), for an engine function that answers any number;
-- * an integral parameter named as a count of elements to make room for (capacity, count,
--   itemsToRender) is refused above kit/count_arguments.h's cap, before the engine sizes an
--   allocation by it;
-- * a method refuses an object made by a constructor binding whose class needs its init
--   first, until that init has run, whichever class the method belongs to
--   (kit/script_readiness.h);
-- * a delete refuses an engine object that something else still holds
--   (kit/script_deletion.h).
-- An SGLayer keeps the runtime's read, which conversion_hooks.lua writes as its class check
-- (layer_argument.h).

declareParameterMarker("nonnil", "refusesNil")
declareParameterMarker("anynumber", "takesAnyNumber")

-- What the emitter is reading while it writes a wrapper: the Lua name of the function whose
-- arguments it declares, or the field whose accessors it writes.
local argumentsOf = nil
local field = nil
local writingFunction = nil

local stockFunctionCode = classFunction.supcode
function classFunction:supcode(localConstructor)
    -- The generator drops "static" from the modifiers as it writes the wrapper.
    self.isStatic = self.isStatic or self.mod:find("^%s*static") ~= nil
    local outer = writingFunction
    writingFunction = self.lname
    stockFunctionCode(self, localConstructor)
    writingFunction = outer
end

local stockDeclaration = classDeclaration.builddeclaration
function classDeclaration:builddeclaration(narg, cplusplus)
    argumentsOf = writingFunction
    local line = stockDeclaration(self, narg, cplusplus)
    argumentsOf = nil
    return line
end

-- An accessor reads self before it checks the value, and the value after: the check tells the
-- two reads of a setter apart.
local stockVariableCode = classVariable.supcode
function classVariable:supcode()
    field = {name = self.lname, checked = false}
    stockVariableCode(self)
    field = nil
end

local stockCheck = classDeclaration.outchecktype
function classDeclaration:outchecktype(narg)
    if field then
        field.checked = true
    end
    return stockCheck(self, narg)
end

local stockToFunction = get_to_function
function get_to_function(type)
    local read = stockToFunction(type)
    if read ~= "tolua_tousertype" then
        return read
    end
    local class = type:gsub("^const%s+", "")
    if field and not field.checked then
        -- The const form accepts the class's values and their const views alike.
        return "engine2d::FieldSelf<" .. class .. '>{"const ' .. class .. '"}'
    elseif field then
        return 'engine2d::LiveFieldValue{"' .. field.name .. '"}'
    elseif argumentsOf and class ~= "SGLayer" then
        return 'engine2d::LiveArgument{"' .. argumentsOf .. '"}'
    end
    return read
end

-- The parameter names of counts that size an allocation.
local kCountParameters = {capacity = true, count = true, itemsToRender = true}

-- Before the call: each enum argument must be one of its enum's values
-- (kit/enum_arguments.h), but for one declared "anynumber", whose engine function answers for
-- any number (a lookup by a key it does not hold); each count must be within the cap
-- (kit/count_arguments.h).
local function writeArgumentChecks(f)
    local narg = f:inclass() and 2 or 1
    local i = 1
    while f.args[i] and f.args[i].type ~= "void" do
        local arg = f.args[i]
        if isbasic(arg.type) ~= "state" then
            local enum = arg.type:gsub("^const%s+", "")
            if isenum(enum) and arg.ptr == "" and arg.dim == "" and not arg.takesAnyNumber then
                output("  engine2d::checkEnumArgument<" .. enum .. ">(tolua_S," .. narg .. ',"' ..
                       f.lname .. '","' .. enum .. '");')
            elseif kCountParameters[arg.name] and isbasic(arg.type) == "number" and
                   arg.ptr == "" then
                output("  engine2d::checkCountArgument(tolua_S," .. narg .. ',"' .. f.lname ..
                       '");')
            end
            narg = narg + 1
        end
        i = i + 1
    end
end

-- SGObject's reference counting, which a script may call on an object whatever state its
-- class's members are in.
local kReadinessFree = {release = true, retain = true, autorelease = true,
                        isSingleReference = true, retainCount = true}

function pre_call_hook(f)
    writeArgumentChecks(f)
    if not f:inclass() or f.isStatic or f.name == "new" then
        return
    end
    if f.name == "delete" then
        output("  engine2d::refuseDeleteWhileHeld(tolua_S,self);")
    elseif not f.name:match("^init") and
           not (f.parent.type == "SGObject" and kReadinessFree[f.lname]) then
        output('  engine2d::refuseUninitialised(tolua_S,self,"' .. f.lname .. '");')
    end
end
