-- What the generator hooks and the post-generation pass need to know about the StageBuilder
-- module beyond its package file (the same fields as generator_config.lua).
return {
    unrecordedByDesign = {},
    -- The module has no usertypes without a class table.
    opaque = {},
    callRenames = {},
    -- The module's wrappers take no Lua function, no SGLayer and no enum as an argument, it
    -- registers no constants and no variables, and no function takes either numbers or an
    -- object.
    optionalRewrites = {"handler arguments", "layer arguments", "enum conversions",
        "constant values", "numbers forms entered first", "guarded variables"},
}
