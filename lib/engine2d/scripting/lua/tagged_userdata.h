#pragma once

#include <lua.hpp>

namespace engine2d
{

// The userdata of an engine object made by the reference tables: the object pointer first, as
// every tolua++ read expects, then a class tag, the address of the metatable the userdata was
// last given by our own code. An argument check that accepted a tag once accepts the next
// userdata with the same tag from the block alone, without asking for its metatable. A
// userdata only changes class towards a derived class or its class's peer metatable, so a tag
// always names a class the object is.
struct TaggedUserdata
{
    void* object;
    const void* tag;
};

// The tag of the userdata at the index whose block (lua_touserdata) is given, or null for any
// value that is no tagged userdata. Userdata blocks of other kinds may share the size; their
// second word never holds the address of a live table.
inline const void* blockTag(lua_State* L, int index, const void* block)
{
    if (block == nullptr || lua_objlen(L, index) != sizeof(TaggedUserdata))
    {
        return nullptr;
    }
    return static_cast<const TaggedUserdata*>(block)->tag;
}

// The tag of the userdata at the index, or null for any value that is no tagged userdata.
inline const void* userdataTag(lua_State* L, int index)
{
    return blockTag(L, index, lua_touserdata(L, index));
}

// Pushes a new tagged userdata holding the object, with the metatable at metatableIndex, no
// peer, and the tag of that metatable.
void pushTaggedUserdata(lua_State* L, void* object, int metatableIndex);

// Sets the tag of a tagged userdata at the index to its current metatable; any other value is
// left alone. Call after anything that may have changed the userdata's metatable.
void retagUserdata(lua_State* L, int index);

} // namespace engine2d
