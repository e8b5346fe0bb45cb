-- What the generator hooks need to know about the StageBuilder module beyond its package
-- file (the same fields as engine2d_config.lua).
return {
    unrecordedByDesign = {},
    -- The module has no usertypes without a class table.
    opaque = {},
    callRenames = {},
}
