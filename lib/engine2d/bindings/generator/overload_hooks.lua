-- The order of overload chains, loaded by generator_hooks.lua after function_hooks.lua. A name
-- declared several times in one class forms a chain that Lua enters at the last declaration;
-- each overload that refuses its arguments hands the call on to the one declared before it.
-- * An overload that hands a failed call on reports nothing itself, so the order of its checks
--   only decides how soon it gives up: its self check goes last, after the cheaper argument
--   checks that tell the overloads apart.
-- * A function whose overloads take numbers or an object (setPosition(x, y) or
--   setPosition(point)) is entered by a copy of its numbers-only overload, so the frequent call
--   passes one set of checks. The copy hands a failed call to the overload entered before, and
--   the chain runs as it did: the same overload reports the same error. Only a chain whose
--   overloads tried before the numbers form all refuse its numbers is entered this way.

function bindingWrappers.orderChecks(f, terms)
    local handsOn = bindingWrappers.overloadIndex(f) > 0
    if handsOn and #terms >= 2 and terms[1].kind == "object" and terms[1].at == 1 then
        local selfCheck = table.remove(terms, 1)
        terms[#terms + 1] = selfCheck
    end
    return terms
end

-- The checks of an overload as {kind, at} terms ("self", "number", "none", "object"), or nil
-- when one is of another kind.
local function chainTerms(f)
    local terms = {}
    for _, term in ipairs(bindingWrappers.checkTerms(f)) do
        if term.kind == "object" then
            terms[#terms + 1] = {kind = term.at == 1 and "self" or "object", at = term.at}
        elseif term.kind == "number" or term.kind == "none" then
            terms[#terms + 1] = {kind = term.kind, at = term.at}
        else
            return nil
        end
    end
    return terms
end

-- The count of numbers a numbers-only overload takes (self, then numbers from argument 2, then
-- nothing), or nil for any other overload.
local function numbersOnlyCount(terms)
    local numbers, none, hasSelf = {}, nil, false
    for _, term in ipairs(terms or {}) do
        if term.kind == "self" then
            hasSelf = true
        elseif term.kind == "number" then
            numbers[#numbers + 1] = term.at
        elseif term.kind == "none" then
            none = term.at
        else
            return nil
        end
    end
    table.sort(numbers)
    for i, at in ipairs(numbers) do
        if at ~= i + 1 then
            return nil
        end
    end
    return hasSelf and #numbers > 0 and none == #numbers + 2 and #terms == #numbers + 2 and
           #numbers or nil
end

-- Whether an overload refuses self and count numbers: an object or an end of the arguments
-- where a number stands, or a number required past them.
local function refusesNumbers(terms, count)
    for _, term in ipairs(terms or {}) do
        local inNumbers = term.at >= 2 and term.at <= count + 1
        if (term.kind == "object" and inNumbers) or (term.kind == "none" and term.at <= count + 1)
           or (term.kind == "number" and term.at > count + 1) then
            return true
        end
    end
    return false
end

-- The overloads of f's chain by index.
local function chainOf(f)
    local base = f.cname:sub(1, -3)
    local chain = {}
    local parent = f.parent
    for i = 1, parent.n do
        local item = parent[i]
        if getmetatable(item) == classFunction and item.cname:sub(1, -3) == base then
            chain[bindingWrappers.overloadIndex(item)] = item
        end
    end
    return chain, base
end

-- The numbers form that enters f's chain, when f is the chain's entry and one does.
local function numbersForm(f)
    if f.numbersForm ~= nil then
        return f.numbersForm
    end
    f.numbersForm = false
    local chain = chainOf(f)
    local head = bindingWrappers.overloadIndex(f)
    if head == 0 or chain[head + 1] then
        return false
    end
    for i = head - 1, 0, -1 do
        local count = chain[i] and numbersOnlyCount(chainTerms(chain[i]))
        if count then
            for j = i + 1, head do
                if not refusesNumbers(chainTerms(chain[j]), count) then
                    return false
                end
            end
            f.numbersForm = chain[i]
            return f.numbersForm
        end
    end
    return false
end

local function numbersFirstName(f)
    return f.cname:sub(1, -3) .. "_numbersFirst"
end

function bindingWrappers.entryName(f)
    return numbersForm(f) and numbersFirstName(f) or f.cname
end

local stockSupcode = classFunction.supcode
function classFunction:supcode(localConstructor)
    stockSupcode(self, localConstructor)
    local form = not localConstructor and numbersForm(self)
    if form then
        bindingWrappers.write(form, {
            name = numbersFirstName(self), handOnTo = self.cname, unguarded = true,
            comment = self.cname:sub(1, -3) .. " entered by its numbers form, which hands " ..
                      "anything else to the overload tried first."})
    end
end
