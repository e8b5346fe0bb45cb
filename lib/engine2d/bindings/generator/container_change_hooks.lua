-- The generator's form for the functions that change a container, loaded by generator_hooks.lua
-- after reference_hooks.lua. A method declared "changes" in a package file
-- (changes void addObject(SGObject* object);) asks its container first: a container an engine
-- object owns (core/base/SGContainerOwner.h) refuses every change a script makes, with a log
-- line naming the owner and the functions to call instead, and the wrapper returns nothing.

declareFunctionMarker("changes", "changesContainer")

-- After the other hooks' checks of self: the container is asked last, just before the call.
local stockPreCall = pre_call_hook
function pre_call_hook(f)
    stockPreCall(f)
    if f.changesContainer then
        if not f:inclass() or f.mod:find("static") or f.type ~= "void" then
            bindingFail("a function declared changes is a method returning nothing: " .. f.lname)
        end
        output('  if (self->refusesScriptChange("' .. f.lname .. '")) return 0;')
    end
end
