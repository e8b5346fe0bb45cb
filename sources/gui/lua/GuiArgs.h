#pragma once

#include "core/math/SGPoint.h"
#include "core/math/SGSize.h"
#include "gui/gui_types.h"
#include "scripting/lua/kit/ScriptArgs.h"
#include "scripting/lua/kit/handle_methods.h"

#include <lua.hpp>
#include <tolua++.h>

#include <string>

namespace gui
{
class Widget;
}

namespace gui_lua
{

// What errors expect for a self or object argument that is no handle of the right class.
inline constexpr char kGuiObject[] = "gui object";

// Methods of the module's classes made from one member function each.
using GuiMethods =
    engine2d::HandleMethods<kGuiObject, engine2d::ArgumentCounting::kAfterSelfInMethodCalls>;

// The arguments of a gui function and the module's own value kinds. Errors name the function
// as registered and, in a method call, count the arguments after its self.
class GuiArgs : public engine2d::ScriptArgs
{
public:
    explicit GuiArgs(lua_State* L)
        : ScriptArgs(L, nullptr, engine2d::ArgumentCounting::kAfterSelfInMethodCalls)
    {
    }

    // Argument 1 as a handle of a T: a released one raises the self error.
    template <typename T> T* self() const
    {
        return handleSelf<T>(kGuiObject);
    }

    // A string (a number as its text), embedded zeros kept.
    std::string string(int index) const;

    // A point given as one "gui.UIPoint" or as two numbers, a size as one "gui.UISize" or two
    // numbers; nextIndex gets the index after it.
    engine2d::SGPoint point(int index, int& nextIndex) const;
    engine2d::SGSize size(int index, int& nextIndex) const;

    // A colour given as an RGBA colour value or as four optional numbers: bytes (defaults 0,
    // 0, 0, 255, low 8 bits kept) or fractions (defaults 0, 0, 0, 1, times 255 truncated).
    gui::Color colorBytes(int index) const;
    gui::Color colorFractions(int index) const;

    // An engine object of the tolua type (or a derived one); null for any other value.
    template <typename T> T* engineObject(int index, const char* type) const
    {
        tolua_Error error;
        if (!tolua_isusertype(state(), index, type, 0, &error))
        {
            return nullptr;
        }
        return static_cast<T*>(tolua_tousertype(state(), index, nullptr));
    }

    // The live widget a light userdata points at; null for any other value and for a pointer
    // the script kept past the widget's end.
    gui::Widget* lightWidget(int index) const;

private:
    // The colour value, or the four numbers from the index each made a channel, the alpha
    // opaque when missing.
    gui::Color color(int index, uint8_t (*toChannel)(double), double opaque) const;
};

} // namespace gui_lua
