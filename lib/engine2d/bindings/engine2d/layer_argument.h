#pragma once

struct lua_State;

namespace engine2d
{

class SGLayer;

// The layer a bound userdata at the index points at, or null when it holds none or holds an
// object whose class is no layer. Scripts see SGControl as a kind of SGLayer while the engine's
// control is a plain node, so the layer wrappers and the SGLayer arguments read their object
// through this check instead of a pointer cast: a control given as a layer reads as a nil self
// or a null argument.
SGLayer* layerArgument(lua_State* L, int index);

} // namespace engine2d
