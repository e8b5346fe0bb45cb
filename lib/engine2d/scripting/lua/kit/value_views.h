#pragma once

struct lua_State;

namespace engine2d
{

// A field of a bound value that a script reads (rect.origin, definition.m_fontFillColor) is a
// view: a userdata pointing inside the value that holds it, through which writes reach that
// value. While a script holds the view, the view keeps the value holding it alive, so the
// memory it points into stays; and the view is no value of its own, so a delete of it is
// refused and takeownership answers false (either would free memory inside another value).

// Notes the userdata on top as a view into the value at ownerIndex.
void noteValueView(lua_State* L, int ownerIndex);

// Whether the value at the index is a view into another value.
bool isValueView(lua_State* L, int index);

// Raises "delete: the <class> is a field of another value ..." when the value at the index is a
// view.
void refuseViewDelete(lua_State* L, int index);

} // namespace engine2d
