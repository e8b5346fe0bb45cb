-- Loaded by the binding generator (tolua++5.1 -L) before it reads a package file.

-- Every engine object goes through the reference tables, results and constructors alike.
_base_push_functions = _base_push_functions or {}
_base_push_functions["SGObject"] = "toluafix_pushusertype_sgobject"

-- A parameter declared as LUA_FUNCTION takes a Lua function and hands the engine a new
-- handler id.
_is_functions = _is_functions or {}
_to_functions = _to_functions or {}
_is_functions["LUA_FUNCTION"] = "toluafix_check_function_arg"
_to_functions["LUA_FUNCTION"] = "toluafix_store_function"

function preparse_hook(package)
    -- Without this the generator pushes std::string results through a const char* cast.
    _basic_ctype.cppstring = "std::string"
end
