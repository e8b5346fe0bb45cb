#pragma once

#include "core/base/SGObject.h"

#include <cstdint>

struct lua_State;

// The references to engine objects that a script took, counted per object: a retain, an
// object made with new (new_local's reference belongs to its collector), and a result the
// caller owns (the package files mark such functions "owned"; the generated wrapper notes the
// result after pushing it). A script's release or autorelease gives up one of those and is
// refused when the script holds none, so it never drops a reference a parent, a container, an
// autorelease pool or a collector holds. The counts live in the state's registry under each
// object's unique id, which is never reused, and go when the object dies (toluafix).

namespace engine2d
{

// One more reference the script holds on the object; nothing for null.
void noteScriptReference(lua_State* L, const SGObject* object);

// noteScriptReference for the engine object of the result at the stack index, as a wrapper
// whose result the caller owns calls it after the push; nothing for index 0 (the result is
// not the caller's this time) and for nil (no object).
void noteOwnedResult(lua_State* L, int index);

// The number of references the script holds on the object.
unsigned int scriptReferenceCount(lua_State* L, const SGObject* object);

// Forgets the count of a dying object.
void forgetScriptReferences(lua_State* L, uint32_t uniqueId);

// Raises "<function>: the script holds no reference to this <class> (...)".
void raiseNoScriptReference(lua_State* L, const char* function, const SGObject* object);

// SGObject's retain, release and autorelease as scripts call them. release and autorelease
// give up one of the script's references, handing it to the object or to the current
// autorelease pool, and raise "release: the script holds no reference to this SGNode (...)"
// when the script holds none.
void retainForScript(SGObject* object, lua_State* L);
void releaseForScript(SGObject* object, lua_State* L);
SGObject* autoreleaseForScript(SGObject* object, lua_State* L);

} // namespace engine2d
