-- Script reference of the physics module.
--
-- Units: positions and sizes in points, velocities in points per second, angles towards
-- scripts clockwise (radians for "angle", degrees for "rotation").
return {
    module = "physics",
    summary = "Rigid bodies, shapes and collisions over Chipmunk, stepped with the frame.",
    intro = [[
A physics world is a node: add it to a scene, make bodies in it, bind a node to a body and the
node follows the body after every step. `world:start()` steps the world with the frames
(`world:step(seconds)` steps it by hand). Bodies made by the world's `create...Body` functions are
in the world at once; bodies made with `SGPhysicsBody:create` join with `world:addBody`. A mass of
0 or less makes a static body (walls, the ground). Collisions reach a script function added
for an ordered pair of collision types; it is called with the contact's phase and an
`SGPhysicsCollisionEvent`. Positions are in points, y up, velocities in points per second.

```lua
local scene = SGScene:create()
local world = SGPhysicsWorld:create(0, -400)
scene:addChild(world)

local ground = world:createBoxBody(0, 480, 20)
ground:setPosition(240, 10)
ground:setCollisionType(1)

local ball = world:createCircleBody(1, 16)
ball:setPosition(240, 300)
ball:setElasticity(0.8)
ball:setCollisionType(2)
local sprite = SGSprite:create("res/images/spark.png")
world:addChild(sprite)
ball:bind(sprite)

world:addCollisionScriptListener(function(phase, event)
    if phase == "begin" then
        print("the ball hits the ground")
    end
    return true
end, 2, 1)
world:start()
SGDirector:sharedDirector():runWithScene(scene)
```
]],
    classes = {
        {
            name = "SGPhysicsWorld",
            base = "SGNode",
            summary = "A node owning one physics space: it holds the bodies, steps them every "
                .. "frame while started and calls the collision listeners. Bodies, shapes and "
                .. "listeners changed during a step take effect once the step is over.",
            functions = {
                {"create", "SGPhysicsWorld:create() -> SGPhysicsWorld | nil",
                 "Makes a world, without gravity or with the given gravity in points per second "
                     .. "squared; nil when the space cannot be made."},
                {"create", "SGPhysicsWorld:create(gravityX, gravityY) -> SGPhysicsWorld | nil",
                 "Makes a world with the given gravity in points per second squared."},
                {"createDebugNode", "world:createDebugNode() -> SGPhysicsDebugNode | nil",
                 "Makes a node that draws this world's shapes; add it to the scene to see them."},
                {"getGravity", "world:getGravity([x, y]) -> x, y",
                 "The gravity in points per second squared; arguments given are ignored."},
                {"setGravity", "world:setGravity(x, y)",
                 "Sets the gravity in points per second squared."},
                {"getDamping", "world:getDamping() -> number",
                 "The fraction of velocity bodies keep each second (1: no damping)."},
                {"setDamping", "world:setDamping(damping)",
                 "Sets the fraction of velocity bodies keep each second; negative values are "
                     .. "refused."},
                {"getIdleSpeedThreshold", "world:getIdleSpeedThreshold() -> number",
                 "The speed in points per second under which a body counts as idle."},
                {"setIdleSpeedThreshold", "world:setIdleSpeedThreshold(speed)",
                 "Sets the idle speed; 0 lets the space pick one from the gravity."},
                {"createCircleBody",
                 "world:createCircleBody(mass, radius[, offsetX, offsetY]) -> SGPhysicsBody | nil",
                 "Makes a body with one circle shape, centred at the offset, and adds it to the "
                     .. "world; a mass of 0 or less makes a static body; nil when the shape "
                     .. "cannot be made."},
                {"createBoxBody", "world:createBoxBody(mass, width, height) -> SGPhysicsBody | nil",
                 "Makes a body with one box shape centred on it and adds it to the world; a mass "
                     .. "of 0 or less makes a static body."},
                {"createPolygonBody",
                 "world:createPolygonBody(mass, vertices[, offsetX, offsetY])"
                     .. " -> SGPhysicsBody | nil",
                 "Makes a body with one polygon shape from a flat list {x1, y1, x2, y2, ...} "
                     .. "(entries that are not numbers read as 0) or an SGPointArray and adds it "
                     .. "to the world; nil when the polygon cannot be made."},
                {"createPolygonBody",
                 "world:createPolygonBody(mass, points[, offsetX, offsetY]) -> SGPhysicsBody | nil",
                 "The same from an SGPointArray."},
                {"getAllBodies", "world:getAllBodies() -> SGArray",
                 "The world's bodies in order of addition (the world's own array: do not change "
                     .. "it)."},
                {"addBody", "world:addBody(body)",
                 "Adds a body made with SGPhysicsBody:create or createStaticBody and keeps it."},
                {"getBodyByTag", "world:getBodyByTag(tag) -> SGPhysicsBody | nil",
                 "The first body added with the tag, or nil."},
                {"removeBodyByTag", "world:removeBodyByTag(tag[, unbind])",
                 "Removes the first body with the tag; unbind (default true) also releases the "
                     .. "node bound to it."},
                {"removeBody", "world:removeBody(body[, unbind])",
                 "Removes the body (one not in the world is ignored); unbind (default true) also "
                     .. "releases its node."},
                {"removeAllBodies", "world:removeAllBodies([unbind])",
                 "Removes every body; unbind (default true) also releases their nodes."},
                {"start", "world:start()",
                 "Steps the world every frame from now on, by the frame time but at least 1/30 s."},
                {"stop", "world:stop()", "Stops the frame steps."},
                {"step", "world:step(seconds)",
                 "Advances the world once by the given time and moves the bound nodes."},
                {"addCollisionScriptListener",
                 "world:addCollisionScriptListener(handler, collisionTypeA, collisionTypeB)",
                 "Calls handler for each contact between shapes of the two collision types, "
                     .. "replacing the listener of the same ordered pair."},
                {"removeCollisionScriptListener",
                 "world:removeCollisionScriptListener(collisionTypeA, collisionTypeB)",
                 "Removes the listener of the ordered pair of collision types."},
                {"removeAllCollisionListeners", "world:removeAllCollisionListeners()",
                 "Removes every collision listener."},
            },
        },
        {
            name = "SGPhysicsBody",
            base = "SGObject",
            summary = "A rigid body with its shapes, a tag, a name and an optional bound node that "
                .. "follows it after every step. Changes a body cannot take (a mass on a static "
                .. "body, values that are not finite) are logged and ignored.",
            functions = {
                {"defaultStaticBody", "SGPhysicsBody:defaultStaticBody(world) -> SGPhysicsBody",
                 "The world's own static body, for fixed shapes such as walls."},
                {"createStaticBody", "SGPhysicsBody:createStaticBody(world) -> SGPhysicsBody",
                 "A new static body, not yet in the world (add it with world:addBody)."},
                {"create", "SGPhysicsBody:create(world, mass, moment) -> SGPhysicsBody | nil",
                 "A new dynamic body, not yet in the world; nil when the mass or the moment of "
                     .. "inertia is not a positive finite number."},
                {"getName", "body:getName() -> string", "The body's name; empty by default."},
                {"setName", "body:setName(name)", "Sets the body's name (nil: empty)."},
                {"isSleeping", "body:isSleeping() -> boolean", "Whether the body is asleep."},
                {"activate", "body:activate()", "Wakes the body."},
                {"sleep",
                 "body:sleep()", "Puts the body to sleep (after the step when called during one)."},
                {"getTag", "body:getTag() -> integer", "The body's tag; 0 by default."},
                {"setTag", "body:setTag(tag)", "Sets the tag that world:getBodyByTag finds."},
                {"getMass", "body:getMass() -> number", "The mass."},
                {"setMass", "body:setMass(mass)", "Sets the mass of a dynamic body."},
                {"getInertia", "body:getInertia() -> number", "The moment of inertia."},
                {"setInertia", "body:setInertia(moment)", "Sets the moment of inertia."},
                {"getVelocity", "body:getVelocity([x, y]) -> x, y",
                 "The velocity in points per second; arguments given are ignored."},
                {"setVelocity", "body:setVelocity(vector)",
                 "Sets the velocity from an SGPhysicsVector (nil: no change), an SGPoint or x "
                     .. "and y."},
                {"setVelocity", "body:setVelocity(point)", "Sets the velocity from an SGPoint."},
                {"setVelocity", "body:setVelocity(x, y)", "Sets the velocity."},
                {"getVelocityLimit", "body:getVelocityLimit() -> number",
                 "The largest speed the body may reach."},
                {"setVelocityLimit", "body:setVelocityLimit(limit)", "Sets the largest speed."},
                {"getAngleVelocity", "body:getAngleVelocity() -> number",
                 "The turning speed in radians per second, clockwise."},
                {"setAngleVelocity", "body:setAngleVelocity(radiansPerSecond)",
                 "Sets the turning speed, clockwise."},
                {"getAngleVelocityLimit", "body:getAngleVelocityLimit() -> number",
                 "The largest turning speed in radians per second."},
                {"setAngleVelocityLimit", "body:setAngleVelocityLimit(limit)",
                 "Sets the largest turning speed."},
                {"getForce", "body:getForce([x, y]) -> x, y",
                 "The force applied this step; arguments given are ignored."},
                {"setForce",
                 "body:setForce(vector)",
                 "Sets the force from an SGPhysicsVector, an SGPoint or x and y."},
                {"setForce", "body:setForce(point)", "Sets the force from an SGPoint."},
                {"setForce", "body:setForce(x, y)", "Sets the force."},
                {"getTorque", "body:getTorque() -> number", "The torque applied this step."},
                {"setTorque", "body:setTorque(torque)", "Sets the torque."},
                {"resetForces", "body:resetForces()", "Sets the force and the torque to zero."},
                {"applyForce", "body:applyForce(vector[, offsetX, offsetY])",
                 "Adds a force, given as an SGPhysicsVector, an SGPoint or x and y, at the offset "
                     .. "from the body's position (world orientation; default 0, 0)."},
                {"applyForce", "body:applyForce(point[, offsetX, offsetY])",
                 "Adds a force from an SGPoint at the offset."},
                {"applyForce", "body:applyForce(x, y[, offsetX, offsetY])",
                 "Adds a force at the offset."},
                {"applyImpulse", "body:applyImpulse(vector[, offsetX, offsetY])",
                 "Adds an impulse, given as an SGPhysicsVector, an SGPoint or x and y, at the "
                     .. "offset from the body's position."},
                {"applyImpulse", "body:applyImpulse(point[, offsetX, offsetY])",
                 "Adds an impulse from an SGPoint at the offset."},
                {"applyImpulse", "body:applyImpulse(x, y[, offsetX, offsetY])",
                 "Adds an impulse at the offset."},
                {"getPosition", "body:getPosition([x, y]) -> x, y",
                 "The position; arguments given are ignored."},
                {"getPositionX", "body:getPositionX() -> number", "The x of the position."},
                {"getPositionY", "body:getPositionY() -> number", "The y of the position."},
                {"setPosition", "body:setPosition(point)",
                 "Moves the body and its bound node to an SGPoint or to x, y."},
                {"setPosition", "body:setPosition(x, y)", "Moves the body and its bound node."},
                {"setPositionX", "body:setPositionX(x)", "Moves the body along x."},
                {"setPositionY", "body:setPositionY(y)", "Moves the body along y."},
                {"getAngle", "body:getAngle() -> number", "The angle in radians, clockwise."},
                {"setAngle", "body:setAngle(radians)",
                 "Turns the body (and its bound node) to the angle, clockwise."},
                {"getRotation", "body:getRotation() -> number", "The angle in degrees, clockwise."},
                {"setRotation", "body:setRotation(degrees)",
                 "Turns the body (and its bound node) to the angle in degrees, clockwise."},
                {"getElasticity", "body:getElasticity() -> number",
                 "The largest elasticity of its shapes; -99999 without shapes."},
                {"setElasticity", "body:setElasticity(elasticity)",
                 "Sets the elasticity of every shape (0: no bounce, 1: perfect bounce)."},
                {"getFriction", "body:getFriction() -> number",
                 "The largest friction of its shapes; -99999 without shapes."},
                {"setFriction", "body:setFriction(friction)", "Sets the friction of every shape."},
                {"isSensor", "body:isSensor() -> boolean",
                 "Whether any of its shapes is a sensor (detects contacts without colliding)."},
                {"setIsSensor", "body:setIsSensor(sensor)", "Makes every shape a sensor or not."},
                {"getCollisionType", "body:getCollisionType() -> integer",
                 "The first shape's collision type; 0 without shapes."},
                {"setCollisionType", "body:setCollisionType(type)",
                 "Sets the collision type of every shape, as the collision listeners match them."},
                {"getCollisionGroup", "body:getCollisionGroup() -> integer",
                 "The first shape's group; 0 without shapes."},
                {"setCollisionGroup", "body:setCollisionGroup(group)",
                 "Sets the group of every shape; shapes of one non-zero group never collide."},
                {"getCollisionLayers", "body:getCollisionLayers() -> integer",
                 "The first shape's layer mask; 0 without shapes."},
                {"setCollisionLayers", "body:setCollisionLayers(layers)",
                 "Sets the layer mask of every shape; two shapes touch when their masks share a "
                     .. "bit."},
                {"dist", "body:dist(other) -> number",
                 "The distance between the two bodies' positions."},
                {"bind", "body:bind(node)",
                 "Keeps the node and moves and turns it with the body after every step."},
                {"unbind", "body:unbind()", "Releases the bound node."},
                {"getNode", "body:getNode() -> SGNode | nil", "The bound node, or nil."},
                {"addSegmentShape",
                 "body:addSegmentShape(from, to, radius) -> SGPhysicsShape | nil",
                 "Adds a segment between two SGPoints, thickened by the radius."},
                {"addCircleShape",
                 "body:addCircleShape(radius[, offsetX, offsetY]) -> SGPhysicsShape | nil",
                 "Adds a circle centred at the offset."},
                {"addBoxShape", "body:addBoxShape(width, height) -> SGPhysicsShape | nil",
                 "Adds a box centred on the body."},
                {"addPolygonShape",
                 "body:addPolygonShape(vertices[, offsetX, offsetY]) -> SGPhysicsShape | nil",
                 "Adds a polygon from a flat list {x1, y1, x2, y2, ...} or an SGPointArray; nil "
                     .. "when it cannot be made."},
                {"addPolygonShape",
                 "body:addPolygonShape(points[, offsetX, offsetY]) -> SGPhysicsShape | nil",
                 "Adds a polygon from an SGPointArray."},
                {"removeShapeAtIndex", "body:removeShapeAtIndex(index)",
                 "Removes the shape at the index, counted from 0; others are ignored."},
                {"removeShape", "body:removeShape(shape)", "Removes the shape from the body."},
                {"removeAllShape", "body:removeAllShape()", "Removes every shape."},
                {"removeSelf", "body:removeSelf([unbind])",
                 "Removes every shape and the body from its world; unbind (default true) also "
                     .. "releases the node."},
            },
        },
        {
            name = "SGPhysicsShape",
            base = "SGObject",
            summary = "One collision shape of a body.",
            functions = {
                {"getElasticity", "shape:getElasticity() -> number", "The elasticity."},
                {"setElasticity", "shape:setElasticity(elasticity)",
                 "Sets the elasticity; negative values are refused."},
                {"getFriction", "shape:getFriction() -> number", "The friction."},
                {"setFriction", "shape:setFriction(friction)",
                 "Sets the friction; negative values are refused."},
                {"isSensor", "shape:isSensor() -> boolean",
                 "Whether the shape detects contacts without colliding."},
                {"setIsSensor", "shape:setIsSensor(sensor)", "Makes the shape a sensor or not."},
                {"getCollisionType", "shape:getCollisionType() -> integer", "The collision type."},
                {"setCollisionType", "shape:setCollisionType(type)",
                 "Sets the collision type that collision listeners match."},
                {"getCollisionGroup", "shape:getCollisionGroup() -> integer", "The group."},
                {"setCollisionGroup", "shape:setCollisionGroup(group)",
                 "Sets the group; shapes of one non-zero group never collide."},
                {"getCollisionLayers", "shape:getCollisionLayers() -> integer", "The layer mask."},
                {"setCollisionLayers", "shape:setCollisionLayers(layers)",
                 "Sets the layer mask; two shapes touch when their masks share a bit."},
            },
        },
        {
            name = "SGPhysicsCollisionEvent",
            base = "SGObject",
            summary = "One phase of a contact between two shapes, handed to a collision listener. "
                .. "It is valid only during the listener's call: kept longer, its getters answer "
                .. "zeros and nil and its setters do nothing.",
            functions = {
                {"getWorld", "event:getWorld() -> SGPhysicsWorld", "The world of the contact."},
                {"getBody1", "event:getBody1() -> SGPhysicsBody | nil",
                 "The body of the listener's first collision type."},
                {"getBody2", "event:getBody2() -> SGPhysicsBody | nil",
                 "The body of the listener's second collision type."},
                {"isFirstContact", "event:isFirstContact() -> boolean",
                 "Whether this is the first step in which the shapes touch."},
                {"getElasticity", "event:getElasticity() -> number",
                 "The elasticity used for this contact."},
                {"setElasticity", "event:setElasticity(elasticity)",
                 "Changes the elasticity of this contact (in begin or preSolve)."},
                {"getFriction", "event:getFriction() -> number", "The friction of this contact."},
                {"setFriction", "event:setFriction(friction)",
                 "Changes the friction of this contact."},
                {"getSurfaceVelocities", "event:getSurfaceVelocities() -> SGPoint",
                 "The relative surface velocity of the contact, as a new point, or as two numbers "
                     .. "when two placeholder numbers are passed."},
                {"getSurfaceVelocities", "event:getSurfaceVelocities(x, y) -> x, y",
                 "The same as two numbers; the arguments are placeholders."},
                {"setSurfaceVelocities", "event:setSurfaceVelocities(point)",
                 "Sets the surface velocity from an SGPoint or x and y."},
                {"setSurfaceVelocities", "event:setSurfaceVelocities(x, y)",
                 "Sets the surface velocity."},
                {"getCount", "event:getCount() -> integer", "The number of contact points."},
                {"getNormal", "event:getNormal(index) -> SGPoint",
                 "The contact normal as a new point, or as two numbers when two placeholder "
                     .. "numbers follow the index; every index reads the same normal, and one "
                     .. "outside 0 to getCount() - 1 reads zeros."},
                {"getNormal", "event:getNormal(index, x, y) -> x, y",
                 "The same as two numbers; x and y are placeholders."},
                {"getPoint", "event:getPoint(index) -> SGPoint",
                 "The contact point at the index (from 0) on the first shape's surface, as a new "
                     .. "point, or as two numbers when two placeholder numbers follow the index."},
                {"getPoint", "event:getPoint(index, x, y) -> x, y",
                 "The same as two numbers; x and y are placeholders."},
                {"getDepth", "event:getDepth(index) -> number",
                 "The penetration depth at the contact point (negative when overlapping)."},
                {"getUserData", "event:getUserData() -> userdata | nil",
                 "The light userdata stored on the contact, or nil."},
                {"setUserData", "event:setUserData(data)",
                 "Stores a userdata on the contact for its later phases; other values store nil."},
            },
        },
        {
            name = "SGPhysicsDebugNode",
            base = "SGNode",
            summary = "A node drawing a world's shapes, made by world:createDebugNode(); it stops "
                .. "drawing once its world is gone.",
            functions = {},
        },
        {
            name = "SGPhysicsVector",
            base = "SGObject",
            summary = "A 2D vector. Operations marked in place change the vector; the others "
                .. "answer a result. Where another vector is taken, x and y numbers work too.",
            functions = {
                {"create", "SGPhysicsVector:create(point) -> SGPhysicsVector",
                 "A vector from an SGPoint or from x and y."},
                {"create", "SGPhysicsVector:create(x, y) -> SGPhysicsVector", "A vector."},
                {"createForAngle", "SGPhysicsVector:createForAngle(radians) -> SGPhysicsVector",
                 "The unit vector (cos, sin) of the angle."},
                {"createForRotation",
                 "SGPhysicsVector:createForRotation(degrees) -> SGPhysicsVector",
                 "The unit vector of the angle in degrees; rotation() of the result answers the "
                     .. "negated degrees."},
                {"getValue", "vector:getValue([x, y]) -> x, y",
                 "The two components; arguments given are ignored."},
                {"equal", "vector:equal(other) -> boolean",
                 "Whether both components equal those of the other vector (nil reads as a zero "
                     .. "vector) or of x, y."},
                {"equal", "vector:equal(x, y) -> boolean", "The same with numbers."},
                {"add", "vector:add(other)", "Adds the other vector, or x and y, in place."},
                {"add", "vector:add(x, y)", "Adds x and y, in place."},
                {"sub", "vector:sub(other)", "Subtracts the other vector, or x and y, in place."},
                {"sub", "vector:sub(x, y)", "Subtracts x and y, in place."},
                {"negate", "vector:negate()", "Negates both components, in place."},
                {"multi", "vector:multi(factor)", "Scales by the factor, in place."},
                {"dot",
                 "vector:dot(other) -> number", "The dot product with the other vector or (x, y)."},
                {"dot", "vector:dot(x, y) -> number", "The dot product with (x, y)."},
                {"cross",
                 "vector:cross(other) -> number",
                 "The 2D cross product (z of the 3D one) with the other vector or (x, y)."},
                {"cross", "vector:cross(x, y) -> number", "The cross product with (x, y)."},
                {"perp", "vector:perp() -> SGPhysicsVector",
                 "A new vector turned 90 degrees counter-clockwise (-y, x)."},
                {"rperp", "vector:rperp() -> SGPhysicsVector",
                 "A new vector turned 90 degrees clockwise (y, -x)."},
                {"rotate", "vector:rotate(other)",
                 "Rotates and scales by the other vector or (x, y) (complex product), in place."},
                {"rotate", "vector:rotate(x, y)", "The same with (x, y)."},
                {"length", "vector:length() -> number", "The length."},
                {"lengthsq", "vector:lengthsq() -> number", "The squared length."},
                {"dist",
                 "vector:dist(other) -> number", "The distance to the other vector or to (x, y)."},
                {"dist", "vector:dist(x, y) -> number", "The distance to (x, y)."},
                {"distsq",
                 "vector:distsq(other) -> number",
                 "The squared distance to the other vector or to (x, y)."},
                {"distsq", "vector:distsq(x, y) -> number", "The squared distance to (x, y)."},
                {"angle", "vector:angle() -> number",
                 "The angle in radians counter-clockwise from the x axis (atan2(y, x))."},
                {"rotation", "vector:rotation() -> number",
                 "The angle in degrees, clockwise (the negated angle())."},
                {"sum", "vector:sum() -> number", "The sum of the components' absolute values."},
            },
        },
    },
    listeners = {
        {"SGPhysicsWorld:addCollisionScriptListener", "handler(phase, event) -> boolean",
         receives = {
             {"phase", "string", "\"begin\", \"preSolve\", \"postSolve\" or \"separate\""},
             {"event", "SGPhysicsCollisionEvent",
              "the contact; body 1 has the listener's first collision type"},
         },
         when = "Called during the world's step for every contact between shapes of the two "
             .. "collision types: begin when they start touching, preSolve and postSolve at "
             .. "each step they touch, separate when they part. In begin and preSolve only "
             .. "true (or a non-zero number) keeps the contact: nil, false or no result ignores "
             .. "it for this step (begin: until they part)."},
    },
}
