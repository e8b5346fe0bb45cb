-- The physics module as scripts see it: names, argument forms, conventions and error texts.

local function near(actual, expected, what)
    if math.abs(actual - expected) > 1e-3 then
        error((what or "value") .. " is " .. actual .. ", expected about " .. expected, 2)
    end
end

test("a world starts without gravity and creates bodies of each kind", function()
    local world = SGPhysicsWorld:create()
    local gx, gy = world:getGravity()
    expect_eq(gx, 0, "gravity x")
    expect_eq(gy, 0, "gravity y")
    world:setGravity(0, -100)
    expect_eq(select(2, world:getGravity(0, 0)), -100, "gravity y with placeholders")

    local ground = world:createCircleBody(0, 5)
    expect_eq(tolua.type(ground), "SGPhysicsBody")
    expect_eq(ground:getMass(), math.huge, "a static body has no finite mass")
    local box = world:createBoxBody(1, 2, 2)
    local quad = world:createPolygonBody(1, {0, 0, 0, 10, 10, 10, 10, 0})
    local moved = world:createPolygonBody(1, {0, 0, 0, 10, 10, 10, 10, 0}, 3, 4)
    expect_true(moved:getInertia() > quad:getInertia(), "the offset adds to the moment")
    expect_eq(world:createPolygonBody(1, {0, 0, 10}), nil, "an odd table makes no body")
    expect_eq(world:getAllBodies():count(), 4)
    box:setTag(9)
    expect_eq(world:getBodyByTag(9), box)
    world:removeBodyByTag(9)
    expect_eq(world:getBodyByTag(9), nil)
end)

test("shapes, vertex tables and layer masks", function()
    local world = SGPhysicsWorld:create(0, -10)
    local body = SGPhysicsBody:create(world, 1, 10)
    world:addBody(body)
    local shape = body:addPolygonShape({0, 0, 0, 10, 10, 10, 10, 0}, 1, 1)
    expect_eq(tolua.type(shape), "SGPhysicsShape")
    expect_eq(body:addPolygonShape({}), nil, "an empty table makes no shape")
    body:addCircleShape(2)
    body:addSegmentShape(SGPoint(0, 0), SGPoint(5, 0), 1)
    expect_eq(shape:getCollisionLayers(), -1, "all layers read as -1")
    shape:setCollisionLayers(-1)
    expect_eq(shape:getCollisionLayers(), -1)
    body:setCollisionType(3)
    expect_eq(body:getCollisionType(), 3)
    body:setElasticity(0.5)
    near(body:getElasticity(), 0.5)
    body:removeShapeAtIndex(0)
    body:removeShapeAtIndex(7)
    body:removeShape(shape)
    body:removeAllShape()
    near(body:getFriction(), -99999, "a body without shapes")
end)

test("velocity forms agree and angles turn clockwise", function()
    local world = SGPhysicsWorld:create()
    local body = world:createCircleBody(1, 1)
    body:setVelocity(SGPhysicsVector:create(3, 4))
    local vx, vy = body:getVelocity()
    body:setVelocity(SGPoint(3, 4))
    expect_eq(select(2, body:getVelocity()), vy)
    body:setVelocity(3, 4)
    expect_eq(body:getVelocity(), vx)

    body:setRotation(90)
    near(body:getRotation(), 90)
    near(body:getAngle(), 1.5708)
    body:setAngle(1)
    near(body:getAngle(), 1)
    local node = SGNode:create()
    body:bind(node)
    expect_eq(body:getNode(), node)
    body:setPosition(5, 6)
    expect_eq(node:getPositionX(), 5)
    world:step(1 / 30)
    near(node:getRotationX(), 57.29578)
    body:applyForce(0, 10, 1, 0)
    near(body:getTorque(), 10)
    body:applyImpulse(SGPoint(1, 0))
    body:resetForces()
    expect_eq(select(2, body:getForce()), 0)
end)

test("collision listeners get the phase name and the event", function()
    local world = SGPhysicsWorld:create(0, -100)
    local ground = world:createBoxBody(0, 400, 20)
    ground:setPosition(0, -10)
    ground:setCollisionType(2)
    local ball = world:createCircleBody(1, 2)
    ball:setPosition(0, 4)
    ball:setCollisionType(1)
    local phases, seen, kept = {}, {}, nil
    world:addCollisionScriptListener(function(phase, event)
        if not seen[phase] then
            seen[phase] = true
            phases[#phases + 1] = phase
        end
        if phase == "begin" then
            expect_eq(tolua.type(event), "SGPhysicsCollisionEvent")
            expect_eq(event:getBody1(), ground, "body 1 has the listener's first type")
            expect_eq(event:getBody2(), ball)
            expect_eq(event:getWorld(), world)
            expect_eq(event:getCount(), 1)
            local nx, ny = event:getNormal(0, 0, 0)
            near(ny, 1, "normal from body 1 to body 2")
            expect_eq(tolua.type(event:getNormal(0)), "SGPoint")
            expect_eq(tolua.type(event:getPoint(0)), "SGPoint")
            expect_eq(event:getDepth(5), 0, "outside the contact points")
            expect_true(event:isFirstContact())
            kept = event
        end
        return true
    end, 2, 1)
    for _ = 1, 30 do
        world:step(1 / 60)
    end
    expect_list(phases, {"begin", "preSolve", "postSolve"})
    expect_eq(kept:getCount(), 0, "a kept event answers defaults")
    expect_eq(kept:getBody1(), nil)
end)

test("a begin listener that answers nothing lets shapes pass through", function()
    local world = SGPhysicsWorld:create(0, -100)
    world:createBoxBody(0, 400, 20):setCollisionType(2)
    local ball = world:createCircleBody(1, 2)
    ball:setPosition(0, 20)
    ball:setCollisionType(1)
    world:addCollisionScriptListener(function() end, 1, 2)
    for _ = 1, 60 do
        world:step(1 / 60)
    end
    expect_true(ball:getPositionY() < -10, "the ball fell through")
end)

test("a world makes a debug node that is a scene node", function()
    local world = SGPhysicsWorld:create()
    local node = world:createDebugNode()
    expect_eq(tolua.type(node), "SGPhysicsDebugNode")
    node:setPosition(3, 4)
    expect_eq(node:getPositionX(), 3, "the node functions are inherited")
end)

test("vectors compute in place or make new ones", function()
    local v = SGPhysicsVector:create(3, 4)
    expect_eq(v:length(), 5)
    expect_eq(v:lengthsq(), 25)
    expect_eq(v:sum(), 7)
    v:multi(2)
    expect_true(v:equal(6, 8))
    local r = SGPhysicsVector:create(1, 0)
    r:rotate(0, 1)
    expect_true(r:equal(SGPhysicsVector:create(0, 1)))
    expect_eq(SGPhysicsVector:create(1, 0):cross(0, 1), 1)
    local up = SGPhysicsVector:createForRotation(90)
    near(up:rotation(), -90)
    near(SGPhysicsVector:create(SGPoint(0, 1)):angle(), 1.5707964)
    local base = SGPhysicsVector:create(1, 2)
    local px, py = base:perp():getValue()
    expect_eq(px, -2)
    expect_eq(py, 1)
    expect_eq(select(1, base:rperp():getValue()), 2)
    expect_true(base:equal(1, 2), "perp leaves the vector as it was")
    near(base:dist(SGPhysicsVector:create(4, 6)), 5)
    near(SGPhysicsVector:createForAngle(0):getValue(), 1)
end)

test("argument errors name the function and the argument", function()
    local world = SGPhysicsWorld:create()
    expect_eq(error_of(function() world:setGravity("up") end),
              "error in function 'setGravity'.\n     argument #2 is 'string'; 'number' expected.\n")
    expect_error(function() world:addCollisionScriptListener(nil, 1, 2) end,
                 "error in function 'addCollisionScriptListener'.")
    expect_error(function() world:createPolygonBody(1, "square") end,
                 "error in function 'createPolygonBody'.")
    expect_error(function() SGPhysicsVector:create() end, "error in function 'create'.")
    expect_error(function() SGPhysicsBody.getMass(world) end, "error in function 'getMass'.")
end)

test("misuse is logged and ignored, never fatal", function()
    local world = SGPhysicsWorld:create(0, -10)
    expect_eq(SGPhysicsBody:create(world, 0, 1), nil)
    expect_eq(SGPhysicsBody:create(world, 1, -1), nil)
    local body = world:createCircleBody(1, 1)
    body:setMass(0)
    body:setMass(0 / 0)
    body:setInertia(-5)
    expect_eq(body:getMass(), 1)
    local nan, huge = 0 / 0, math.huge
    body:setPosition(nan, 0)
    body:setVelocity(huge, 0)
    body:setForce(0, nan)
    body:setAngle(nan)
    body:setRotation(huge)
    body:setAngleVelocity(nan)
    body:setAngleVelocityLimit(nan)
    body:setTorque(huge)
    body:applyForce(nan, 0)
    body:applyImpulse(0, 0, huge, 0)
    body:setFriction(huge)
    body:addSegmentShape(SGPoint(nan, 0), SGPoint(1, 1), 1)
    body:addPolygonShape({0, 0, nan, 1, 1, 0})
    world:setGravity(nan, 0)
    world:setDamping(huge)
    world:step(nan)
    world:step(huge)
    world:addBody(body)
    expect_eq(world:getAllBodies():count(), 1)
    body:sleep()
    SGPhysicsBody:createStaticBody(world):setMass(3)
    SGPhysicsBody:defaultStaticBody(world):addCircleShape(-1)
    SGPhysicsWorld:create():addBody(body)
    world:addCollisionScriptListener(function(phase, event)
        world:removeAllCollisionListeners()
        world:addCollisionScriptListener(function() return true end, 1, 2)
        world:step(1)
        event:getPoint(-1)
        event:setFriction(0 / 0)
        event:setElasticity(math.huge)
        event:setSurfaceVelocities(0 / 0, 0)
        return true
    end, 0, 0)
    world:createBoxBody(0, 100, 2)
    for _ = 1, 30 do
        world:step(1 / 60)
    end
end)

test("bodies outlive their world", function()
    local world = SGPhysicsWorld:create()
    world:retain()
    local body = world:createCircleBody(1, 1)
    body:retain()
    world:release()
    world = nil
    collectgarbage()
    body:addCircleShape(2)
    body:setPosition(1, 2)
    body:removeSelf()
    expect_eq(body:getPositionX(), 1)
    body:release()
end)

-- An object of the class whose native side is gone: made, kept past the autorelease pool's
-- drain, then released by its last owner.
local function gone(make, dropOwners)
    local object = make()
    object:retain()
    drain_autorelease_pool()
    if dropOwners then
        dropOwners(object)
    end
    object:release()
    return object
end

test("every function survives a nil, dead or foreign self and dead arguments", function()
    local world = SGPhysicsWorld:create(0, -10)
    world:retain()
    local keeper = SGPhysicsBody:create(world, 1, 1)
    keeper:retain()
    local deadWorld = gone(function() return SGPhysicsWorld:create() end)
    local deadBody = gone(function() return SGPhysicsBody:create(world, 1, 1) end)
    local deadShape = gone(function() return keeper:addCircleShape(1) end,
                           function() keeper:removeAllShape() end)
    local deadVector = gone(function() return SGPhysicsVector:create(1, 2) end)
    local deadNode = gone(function() return SGNode:create() end)
    local deadPoints = gone(function() return SGPointArray:create(4) end)
    local event
    world:addCollisionScriptListener(function(_, e) event = e return true end, 0, 0)
    world:createBoxBody(0, 100, 2)
    world:createCircleBody(1, 1):setPosition(0, 1)
    world:step(1 / 60)
    expect_true(event ~= nil, "a collision happened")

    local argumentLists = {
        {}, {1}, {1, 2}, {1, 2, 3, 4}, {true}, {"text"}, {SGPoint(1, 2)},
        {SGPoint(0, 0), SGPoint(1, 1), 1}, {{0, 0, 0, 1, 1, 0}}, {function() end, 1, 2},
        {deadWorld}, {deadBody}, {deadShape}, {deadVector}, {deadNode}, {deadVector, 1, 2},
        {deadWorld, 1, 1}, {deadPoints}, {deadPoints, 1, 2},
    }
    local classes = {
        {SGPhysicsWorld, {deadWorld, deadVector, world}},
        {SGPhysicsBody, {deadBody, deadVector, keeper}},
        {SGPhysicsShape, {deadShape, deadBody}},
        {SGPhysicsCollisionEvent, {deadVector, event}},
        {SGPhysicsVector, {deadVector, deadBody, SGPhysicsVector:create(3, 4)}},
    }
    for _, class in ipairs(classes) do
        for _, arguments in ipairs(argumentLists) do
            expect_eq(table.concat(calls_not_naming_themselves(class[1], class[2],
                                                               unpack(arguments)), "\n"),
                      "", "errors not naming their function")
        end
    end
    expect_eq(error_of(function() deadBody:getMass() end),
              "invalid 'self' in function 'getMass' (the SGPhysicsBody was freed)")
    expect_eq(error_of(function() SGPhysicsBody.getMass(nil) end),
              "invalid 'self' in function 'getMass'")
    expect_eq(error_of(function() deadWorld:step(1) end),
              "invalid 'self' in function 'step' (the SGPhysicsWorld was freed)")
    -- A pair getter called with self alone remembers the class it accepted last; every self is
    -- still checked.
    expect_list({keeper:getPosition()}, {keeper:getPosition(0, 0)}, "a live body")
    expect_eq(error_of(function() deadBody:getPosition() end),
              "invalid 'self' in function 'getPosition' (the SGPhysicsBody was freed)")
    expect_error(function() SGPhysicsBody.getPosition(world) end, "'getPosition'")
    world:release()
    keeper:release()
end)
