-- What the generator hooks and the post-generation pass need to know about the Studio module
-- beyond its package files (the same fields as generator_config.lua).
return {
    unrecordedByDesign = {},
    -- Usertypes without a class table, with their native type. The type names of the engine
    -- core are recorded by the Engine2d module, opened first. Two record no type name:
    -- UILayoutParameter is a second name of LayoutParameter, whose objects stay
    -- LayoutParameter, and rapidjson::Value is a parsed value that scripts only pass on.
    opaque = {
        {"SGProcessBase", "SGProcessBase"}, {"SGBlendProtocol", "SGBlendProtocol"},
        {"SGArmatureData", "SGArmatureData"}, {"SGAnimationData", "SGAnimationData"},
        {"SGMovementBoneData", "SGMovementBoneData"}, {"SGDisplayData", "SGDisplayData"},
        {"DisplayType", "DisplayType"}, {"UIScrollInterface", "UIScrollInterface"},
        {"UIRelativeAlign", "UIRelativeAlign"}, {"SGInputDelegate", "SGInputDelegate"},
        {"ActionNode", "ActionNode"}, {"rapidjson::Value"}, {"Frame", "Frame"},
        {"UILayoutParameter"},
    },
    callRenames = {},
    -- The module's wrappers take no Lua function and no SGLayer as an argument, and it
    -- registers no variables.
    optionalRewrites = {"handler arguments", "layer arguments", "guarded variables"},
}
