#pragma once

struct lua_State;

namespace engine2d
{

// A field of a bound value that a script reads (rect.origin, definition.m_fontFillColor,
// layerInfo.m_tOffset), and a value a method returns by reference (node:getColor()), is a view:
// a userdata pointing inside the value that holds it, through which writes reach that value. A view lives exactly as long as the value holding it: while a
// script holds the view, the view keeps that value's userdata from being collected, and when
// the value goes anyway (an engine object freed by its last release, a value deleted or
// collected by hand) its views are forgotten with it, so that each reads as freed (tolua.isnull,
// the self error of the next read or write) instead of reaching freed memory. A view is no
// value of its own, so a delete of it is refused and takeownership and releaseownership answer
// false (either would free or leak memory inside another value).

// Notes the userdata on top as a view into the value at ownerIndex.
void noteValueView(lua_State* L, int ownerIndex);

// Whether the value at the index is a view into another value.
bool isValueView(lua_State* L, int index);

// Raises "delete: the <class> is a field of another value ..." when the value at the index is a
// view.
void refuseViewDelete(lua_State* L, int index);

// Before the value of the userdata at the index goes: each view into it, and each view into
// those, keeps no pointer and leaves its type's box, so a later read of the same address makes
// a new userdata.
void forgetValueViews(lua_State* L, int ownerIndex);

} // namespace engine2d
