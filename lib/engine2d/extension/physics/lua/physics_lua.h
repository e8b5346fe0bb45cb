#pragma once

struct lua_State;

namespace engine2d
{

// Declares the physics usertypes and registers SGPhysicsWorld, SGPhysicsBody, SGPhysicsShape,
// SGPhysicsDebugNode, SGPhysicsCollisionEvent and SGPhysicsVector in the global table.
// Returns 1.
int registerPhysicsModule(lua_State* L);
// The Lua stack's entry for the module: registerPhysicsModule.
int openPhysicsModule(lua_State* L);

// The class registrations, one per file.
void registerPhysicsWorld(lua_State* L);
void registerPhysicsBody(lua_State* L);
void registerPhysicsShapeAndEvent(lua_State* L);
void registerPhysicsVector(lua_State* L);

} // namespace engine2d
