-- The Engine2d module as scripts meet it: what it registers, the class tables, the wrapper
-- conventions (checks, error texts, overload chains, nil) and the number conversions.

local function argumentError(functionName, index, provided, expected)
    return string.format("error in function '%s'.\n     argument #%d is '%s'; '%s' expected.\n",
                         functionName, index, provided, expected)
end

-- Classes and constants other modules of the host register.
local otherClasses = {CQHelperFunc = true, SGCrypto = true, SGNative = true, SGNetwork = true,
                      SGHTTPRequest = true, WebSocket = true,
                      SGPhysicsWorld = true, SGPhysicsBody = true, SGPhysicsShape = true,
                      SGPhysicsDebugNode = true, SGPhysicsCollisionEvent = true,
                      SGPhysicsVector = true,
                      SGBReader = true, SGBAnimationManager = true, SGBProxy = true}
local studio = dofile(SCRIPT_DIR .. "/studio_names.lua")
for _, name in ipairs(studio.classes) do
    otherClasses[name] = true
end

local function isOtherConstant(name)
    return name:find("^kSGHTTPRequest") or name:find("^kSGNetworkStatus") or
           name:find("^kState") or name:find("^kWebSocketScriptHandler") or
           studio.constants[name] ~= nil
end

test("the module fills the global table: 282 class tables, 155 constants, no module table",
     function()
    local classes, constants = 0, 0
    for name, value in pairs(_G) do
        if type(value) == "table" and rawget(value, ".isclass") == true and
           not otherClasses[name] then
            classes = classes + 1
        elseif type(value) == "number" and not isOtherConstant(name) then
            constants = constants + 1
        end
    end
    expect_eq(classes, 282, "class tables")
    expect_eq(constants, 155, "number constants")
    expect_eq(Engine2d, nil, "global Engine2d")
    for _, name in ipairs({"sgc3", "sgc3BEqual", "sgc4", "sgc4FFromsgc3B", "sgc4f",
                           "sgc4FFromsgc4B", "sgc4BFromsgc4F", "sgc4FEqual", "sgp",
                           "SGPointMake", "SGSizeMake", "SGRectMake", "SGRectFromString",
                           "SGPointFromString", "SGSizeFromString", "SGLuaLog",
                           "SGMessageBox"}) do
        expect_eq(type(_G[name]), "function", name)
    end
    expect_eq(type(tolua.resetcfunction), "function", "tolua.resetcfunction")
end)

test("constants keep their values, flags as positive numbers", function()
    local cases = {
        {"GL_ONE_MINUS_DST_COLOR", 775}, {"kSGTMXTileHorizontalFlag", 2147483648},
        {"kSGTMXTileVerticalFlag", 1073741824}, {"kSGTMXTileDiagonalFlag", 536870912},
        {"kSGFlipedAll", 3758096384}, {"kSGFlippedMask", 536870911},
        {"kSGParticleDurationInfinity", -1}, {"kLanguageRussian", 7},
        {"kSGDirectorProjectionDefault", kSGDirectorProjection3D},
        {"kSGTransitionOrientationUpOver", kSGTransitionOrientationLeftOver},
        {"kSGTransitionOrientationDownOver", 1}, {"SGControlEventValueChanged", 256},
        {"kSGScrollViewDirectionNone", -1}, {"KEYPAD_EVENT", 6},
        {"kTexture2DPixelFormat_RGBA4444", 6},
    }
    for _, case in ipairs(cases) do
        expect_eq(_G[case[1]], case[2], case[1])
    end
    for name, value in pairs(_G) do
        if name:find("^kLanguage") then
            expect_true(value ~= 6, name .. " is not 6")
        end
    end
end)

test("class tables: functions live in the metatable and follow the class tree", function()
    expect_eq(rawget(SGNode, "create"), nil, "rawget(SGNode, 'create')")
    expect_eq(type(SGNode.create), "function", "SGNode.create")
    expect_true(SGLayer.create ~= SGNode.create, "each class has its own create")
    expect_true(SGLayer.setPosition == SGNode.setPosition, "inherited through the bases")
    local tree = {
        {"SGNode", "SGScriptEventDispatcher"}, {"SGScriptEventDispatcher", "SGObject"},
        {"SGScene", "SGLayer"}, {"SGLayerGradient", "SGLayerColor"},
        {"SGTransitionFadeDown", "SGTransitionFadeTR"}, {"SGSprite", "SGNode"},
        {"SGEditBox", "SGControlButton"}, {"SGCatmullRomBy", "SGCardinalSplineBy"},
        {"SGGaussianVBlurFilter", "SGBlurBaseFilter"}, {"SGTMXLayer", "SGSpriteBatchNode"},
    }
    for _, pair in ipairs(tree) do
        local class, parent = _G[pair[1]], _G[pair[2]]
        expect_true(getmetatable(getmetatable(class)) == getmetatable(parent),
                    pair[1] .. " derives from " .. pair[2])
    end
    local layer = SGLayer:create()
    expect_true(getmetatable(layer) == getmetatable(SGLayer), "objects share the metatable")
    layer:setPosition(3, 4)
    expect_eq(layer:getPositionX(), 3, "a layer answers SGNode methods")
    expect_eq(tolua.type(SGScene:create()), "SGScene", "pushed under its own class")
end)

test("script overrides reach objects; getcfunction and resetcfunction restore the native",
     function()
    local native = SGNode.setPosition
    local calls = 0
    SGNode.setPosition = function(self, x, y) calls = calls + 1 end
    local layer = SGLayerColor:create()
    layer:setPosition(10, 20)
    expect_eq(calls, 1, "the override runs for a derived object")
    expect_eq(layer:getPositionX(), 0, "the native did not run")
    expect_true(tolua.getcfunction(SGNode, "setPosition") == native, "getcfunction")
    expect_true(tolua.getcfunction(layer, "setPosition") == native, "through an object")
    expect_eq(tolua.getcfunction(SGNode, "getPositionX"), nil, "nothing kept")
    tolua.resetcfunction(SGNode, "setPosition")
    expect_true(SGNode.setPosition == native, "restored")
    layer:setPosition(10, 20)
    expect_eq(layer:getPositionX(), 10, "the native runs again")
    SGNode.myHelper = function(self) return "helper" end
    expect_eq(layer:myHelper(), "helper", "script additions reach objects")
    SGNode.myHelper = nil
    expect_eq(error_of(function() tolua.getcfunction(5, "x") end),
              "Invalid argument #1 to getcfunction: class or object expected.", "argument 1")
    expect_eq(error_of(function() tolua.getcfunction(SGNode, 5) end),
              "Invalid argument #2 to getcfunction: string expected.", "argument 2")
end)

test("methods found in a base are kept for the class; any change to a class reaches them",
     function()
    local sprite = SGSprite:create()
    local label = SGLabelTTF:create()
    local native = SGNode.getPositionX
    sprite:setPosition(5, 6)
    expect_eq(sprite:getPositionX(), 5, "a base method")
    expect_true(rawget(getmetatable(sprite).__index, "getPositionX") == native,
                "one table read away from the sprite")
    expect_eq(label:getPositionX(), 0, "a class further down")

    SGNode.getPositionX = function() return "replaced" end
    expect_eq(sprite:getPositionX(), "replaced", "a replaced base method")
    expect_eq(label:getPositionX(), "replaced", "in every derived class")
    tolua.resetcfunction(SGNode, "getPositionX")
    expect_eq(sprite:getPositionX(), 5, "the native put back")
    SGNode.getPositionX = function() return "again" end
    tolua.resetcfunction(label, "getPositionX")
    expect_eq(label:getPositionX(), 0, "put back in the label's own class")
    expect_eq(sprite:getPositionX(), "again", "which leaves the sprite's")
    tolua.resetcfunction(SGNode, "getPositionX")
    rawset(getmetatable(label), "getPositionX", nil)

    expect_eq(sprite.laterHelper, nil, "a missing key")
    SGNode.laterHelper = function() return "later" end
    expect_eq(sprite:laterHelper(), "later", "added after a miss")
    SGNode.laterHelper = nil
    expect_eq(sprite.laterHelper, nil, "removed after a hit")

    local withPeer = SGSprite:create()
    withPeer.getPositionX = function() return "peer" end
    expect_eq(withPeer:getPositionX(), "peer", "a peer field before the kept method")
    expect_eq(sprite:getPositionX(), 5, "on that object only")
end)

test("an object's peer comes before its class, however the object gets the peer or is pushed",
     function()
    local parent = SGNode:create()
    local plain = SGNode:create()
    local viaField = SGNode:create()
    viaField.score = 5
    local base = {describe = function(self) return "base" end}
    local viaSetpeer = SGNode:create()
    tolua.setpeer(viaSetpeer, setmetatable({setPosition = function() return "peer" end},
                                           {__index = base}))
    parent:addChild(viaField, 0, 1)
    parent:addChild(viaSetpeer, 0, 2)
    for _, case in ipairs({{viaField, "stored field"}, {viaSetpeer, "setpeer"}}) do
        local object, how = case[1], case[2]
        expect_eq(tolua.type(object), "SGNode", how .. ": type")
        object:setTag(object:getTag())
        expect_eq(object:getParent(), parent, how .. ": natives and arguments")
        expect_true(tolua.getcfunction(object, "setPosition") ==
                    tolua.getcfunction(SGNode, "setPosition"), how .. ": getcfunction")
    end
    expect_eq(viaField.score, 5, "a stored field")
    expect_eq(plain.score, nil, "on that object only")
    expect_eq(parent:getChildByTag(1).score, 5, "pushed again")
    expect_eq(viaSetpeer:setPosition(1, 2), "peer", "the peer's function before the native")
    expect_eq(viaSetpeer:getPositionX(), 0, "so the native did not run")
    expect_eq(viaSetpeer:describe(), "base", "through the peer's own metatable")
    expect_eq(parent:getChildByTag(2):setPosition(1, 2), "peer", "pushed again")
    SGNode.myHelper = function() return "helper" end
    expect_eq(viaSetpeer:myHelper(), "helper", "a later class addition")
    SGNode.myHelper = nil
    expect_eq(error_of(function() parent:addChild(viaField, {}) end),
              error_of(function() parent:addChild(plain, {}) end), "the same argument errors")
    expect_eq(error_of(function() SGSprite.setFlipX(viaField, true) end),
              argumentError("setFlipX", 1, "SGNode", "SGSprite"), "the self error names the class")
    tolua.setpeer(viaSetpeer, nil)
    expect_eq(viaSetpeer.describe, nil, "a removed peer is no longer searched")
    viaSetpeer:setPosition(3, 4)
    expect_eq(viaSetpeer:getPositionX(), 3, "and the native runs again")
end)

test("tolua.cast gives only a class the native object is, and nil for any other", function()
    local sprite = SGSprite:create()
    local label = SGLabelTTF:create()
    local node = SGNode:create()
    node.score = 7
    local cases = {
        {sprite, "SGSprite", "SGSprite", "its own class"},
        {sprite, "SGNode", "SGSprite", "a base keeps the derived class"},
        {sprite, "SGObject", "SGSprite", "the root class"},
        {label, "SGSprite", "SGLabelTTF", "a label up its chain"},
        {sprite, "SGLabelTTF", nil, "a derived class the sprite is not"},
        {node, "SGArray", nil, "an unrelated class"},
        {node, "SGSprite", nil, "a derived class the node is not"},
        {node, "NoSuchClass", nil, "a class nobody bound"},
        {{[".c_instance"] = node}, "SGNode", "SGNode", "a table holding the node"},
        {{[".c_instance"] = node}, "SGMenu", nil, "a table holding the node, as a menu"},
        {SGPoint(1, 2), "SGPoint", "SGPoint", "a value as its own class"},
        {SGPoint(1, 2), "SGSize", nil, "a value as another value class"},
        {SGPoint(1, 2), "SGRect", nil, "a value as a larger value class"},
        {SGSize(3, 4), "SGNode", nil, "a value as an engine class"},
        {nil, "SGNode", nil, "nil"},
    }
    for _, case in ipairs(cases) do
        local object, className, resultClass, what = case[1], case[2], case[3], case[4]
        local result = tolua.cast(object, className)
        expect_eq(result and tolua.type(result), resultClass, what)
    end
    expect_eq(tolua.cast(node, "SGNode").score, 7, "the peer stays visible")
    expect_eq(tolua.type(sprite), "SGSprite", "a refused cast leaves the object's class")
    sprite:setFlipX(true)
    expect_true(sprite:isFlipX(), "and its methods")
    expect_true(error_of(function() tolua.cast(node, "SGArray"):count() end):find("nil value",
                                                                                  1, true),
                "a method of the refused class is a Lua error")
end)

test("tolua.isnull tells live objects from destroyed ones and from no object", function()
    local node = SGLabelTTF:new()
    local wrapped = {[".c_instance"] = node}
    expect_eq(tolua.isnull(node), false, "a live label")
    expect_eq(tolua.isnull(wrapped), false, "a table holding it")
    node:release()
    expect_eq(tolua.isnull(node), true, "once the engine destroyed it")
    expect_eq(tolua.isnull(wrapped), true, "through the table too")
    local colour = sgColor3B:new()
    expect_eq(tolua.isnull(colour), false, "a value")
    colour:delete()
    expect_eq(tolua.isnull(colour), true, "a deleted value")
    for _, value in ipairs({false, 0, "node", {}, print}) do
        expect_eq(tolua.isnull(value), true, "no object: " .. type(value))
    end
    expect_eq(tolua.isnull(), true, "nothing given")
end)

test("calling a class table is new_local; a class without .call refuses", function()
    local color = sgColor3B()
    expect_eq(tolua.type(color), "sgColor3B", "type")
    expect_eq(color.r + color.g + color.b, 0, "zero-filled")
    expect_eq(error_of(function() SGNode() end), "Attempt to call a non-callable object.",
              "SGNode()")
end)

test("every overload chain reports the check of its first registered form", function()
    local node = SGNode:create()
    local cases = {
        {function() SGPoint:new(1) end, argumentError("new", 3, "[no object]", "number")},
        {function() SGPoint(1) end, argumentError("new", 3, "[no object]", "number")},
        {function() SGSize:new("1", {}) end, argumentError("new", 3, "table", "number")},
        {function() SGRect:new(1, 2, 3) end, argumentError("new", 5, "[no object]", "number")},
        {function() sgp(1, 2):getAngle(5) end,
         argumentError("getAngle", 2, "number", "[no object]")},
        {function() SGDictionary:create():objectForKey({}) end,
         argumentError("objectForKey", 2, "table", "string")},
        {function() SGDictionary:create():valueForKey(true) end,
         argumentError("valueForKey", 2, "boolean", "string")},
        {function() SGDictionary:create():setObject(node, {}) end,
         argumentError("setObject", 3, "table", "string")},
        {function() SGDictionary:create():removeObjectForKey({}) end,
         argumentError("removeObjectForKey", 2, "table", "string")},
        {function() node:setPosition(nil) end,
         argumentError("setPosition", 2, "nil", "number")},
        {function() node:setPosition(1, 2, 3) end,
         argumentError("setPosition", 4, "number", "[no object]")},
        {function() SGNode.setPosition({}, 1, 2) end,
         argumentError("setPosition", 1, "table", "SGNode")},
        {function() node:setPosition(sgp(1, 2), 3) end,
         argumentError("setPosition", 2, "SGPoint", "number")},
        {function() node:addChild(5) end, argumentError("addChild", 2, "number", "SGNode")},
        {function() node:removeComponent({}) end,
         argumentError("removeComponent", 2, "table", "string")},
        {function() SGLayerColor:create(sgc4(1, 2, 3, 4), 1) end,
         argumentError("create", 4, "[no object]", "number")},
        {function() SGLayerGradient:create(sgc4(1, 2, 3, 4)) end,
         argumentError("create", 3, "[no object]", "const sgColor4B")},
        {function() node:setVisible(true, 1) end,
         argumentError("setVisible", 3, "number", "[no object]")},
        {function() SGNode.create() end, argumentError("create", 1, "[no object]", "SGNode")},
        {function() SGNode.create("x") end, argumentError("create", 1, "string", "SGNode")},
    }
    for i, case in ipairs(cases) do
        expect_eq(error_of(case[1]), case[2], "case " .. i)
    end
    -- A function entered by its numbers form still takes its other forms.
    node:setPosition(sgp(3, 4))
    expect_eq(node:getPositionX() + node:getPositionY(), 7, "setPosition(point)")
end)

test("value constructors take every form by each way in, and refuse as their chain does",
     function()
    local function fields(value)
        if tolua.type(value) == "SGRect" then
            return {value.origin.x, value.origin.y, value.size.width, value.size.height}
        elseif tolua.type(value) == "SGSize" then
            return {value.width, value.height}
        end
        return {value.x, value.y}
    end
    local rect, point, size = SGRect(1, 2, 3, 4), SGPoint(5, 6), SGSize(7, 8)
    for _, way in ipairs({"call", "new_local", "new"}) do
        local function make(class, ...)
            if way == "call" then
                return class(...)
            end
            local value = class[way](class, ...)
            -- A value made by new is the script's to free: the collector frees these.
            if way == "new" then
                tolua.takeownership(value)
            end
            return value
        end
        local cases = {
            {make(SGRect, 1, 2, 3, 4), "SGRect", {1, 2, 3, 4}},
            {make(SGRect, "1", 2, 3, 4.5), "SGRect", {1, 2, 3, 4.5}},
            {make(SGRect, rect), "SGRect", {1, 2, 3, 4}},
            {make(SGRect), "SGRect", {0, 0, 0, 0}},
            {make(SGPoint, 1, 2), "SGPoint", {1, 2}},
            {make(SGPoint, point), "SGPoint", {5, 6}},
            {make(SGPoint, size), "SGPoint", {7, 8}},
            {make(SGSize, point), "SGSize", {5, 6}},
            {make(SGSize), "SGSize", {0, 0}},
        }
        for i, case in ipairs(cases) do
            expect_eq(tolua.type(case[1]), case[2], way .. " case " .. i)
            expect_eq(table.concat(fields(case[1]), ","), table.concat(case[3], ","),
                      way .. " case " .. i)
        end
        local color = make(sgColor3B)
        expect_eq(color.r + color.g + color.b, 0, way .. ": a zero colour")
    end
    -- The call form reports from below the call event, with no script position, as before; a
    -- constructor called by its name reports at the script's line.
    local node = SGNode:create()
    local refusals = {
        {SGRect, {node}, argumentError("new", 2, "SGNode", "number")},
        {SGRect, {1, 2, 3, 4, 5}, argumentError("new", 6, "number", "[no object]")},
        {SGRect, {1, 2, 3, "x"}, argumentError("new", 5, "string", "number")},
        {SGPoint, {node}, argumentError("new", 2, "SGNode", "number")},
        {sgColor3B, {1}, argumentError("new", 2, "number", "[no object]")},
        {SGRect.new_local, {node, 1, 2, 3, 4}, "<position>" ..
                                               argumentError("new", 1, "SGNode", "SGRect")},
    }
    for i, case in ipairs(refusals) do
        local ok, message = pcall(function()
            local value = case[1](unpack(case[2]))
            return value
        end)
        expect_eq((message:gsub("^[^\n]-:%d+: ", "<position>")), case[3], "refusal " .. i)
    end
    -- A function a script puts in place of a class's constructor is what the call runs.
    local metatable = getmetatable(sgColor3B)
    local constructor = rawget(metatable, ".call")
    rawset(metatable, ".call", function(class, value) return value end)
    expect_eq(sgColor3B(42), 42, "the script's function")
    rawset(metatable, ".call", constructor)
    expect_eq(tolua.type(sgColor3B()), "sgColor3B", "the constructor again")
end)

test("argument kinds: numeric strings, booleans, nil objects and nil values", function()
    local node = SGNode:create()
    node:setTag("2")
    expect_eq(node:getTag(), 2, "a numeric string passes a number check")
    expect_eq(error_of(function() node:setVisible(1) end),
              argumentError("setVisible", 2, "number", "boolean"), "number for a boolean")
    node:setVisible(nil)
    expect_eq(node:isVisible(), false, "nil is false")
    node:setUserObject(nil)
    expect_eq(node:getUserObject(), nil, "nil object passes as null")
    expect_eq(error_of(function() sgc3BEqual(nil, sgc3(1, 2, 3)) end),
              argumentError("sgc3BEqual", 1, "nil", "value"), "nil for a value type")
    expect_eq(error_of(function() node:addNodeEventListener(NODE_EVENT, nil) end),
              argumentError("addNodeEventListener", 3, "nil", "value"), "nil handler")
    expect_eq(error_of(function() node:addNodeEventListener(NODE_EVENT, 5) end),
              argumentError("addNodeEventListener", 3, "number", "[not function]"),
              "number handler")
end)

test("integer conversions truncate, then wrap bytes and saturate wide types", function()
    local cases = {
        {sgc3(256, -1, 3.9), {0, 255, 3}},
        {sgc3(511.5, -256, -0.5), {255, 0, 0}},
        {sgc3(0 / 0, 1e300, -1e300), {0, 255, 0}},
    }
    for i, case in ipairs(cases) do
        local color = case[1]
        expect_list({color.r, color.g, color.b}, case[2], "sgc3 case " .. i)
    end
    local four = sgc4(1, 300, 3, -2)
    expect_list({four.r, four.g, four.b, four.a}, {1, 44, 3, 254}, "sgc4 leaves neighbours")
    local converted = sgc4BFromsgc4F(sgc4f(1.0, 0.5, 2, -0.1))
    expect_list({converted.r, converted.g, converted.b, converted.a}, {255, 127, 254, 231},
                "sgc4BFromsgc4F")
    local blend = sgBlendFunc()
    blend.src = -1
    blend.dst = 4294967296
    expect_list({blend.src, blend.dst}, {0, 4294967295}, "unsigned fields saturate")
    local node = SGNode:create()
    node:setOpacity(256)
    expect_eq(node:getOpacity(), 0, "opacity keeps the low byte")
    node:setZOrder(2.9)
    expect_eq(node:getZOrder(), 2, "toward zero")
    node:setZOrder(-2.9)
    expect_eq(node:getZOrder(), -2, "toward zero, negative")
end)
