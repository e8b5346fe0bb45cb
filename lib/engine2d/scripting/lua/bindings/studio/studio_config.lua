-- What the generator hooks and the post-generation pass need to know about the Studio module
-- beyond its package files (the same fields as generator_config.lua).
return {
    unrecordedByDesign = {},
    -- Usertypes without a class table, with their native type (nil: not built yet). The type
    -- names of the engine core are recorded by the Engine2d module, opened first.
    opaque = {
        {"SGProcessBase", "SGProcessBase"}, {"SGBlendProtocol", "SGBlendProtocol"},
        {"SGArmatureData", "SGArmatureData"}, {"SGAnimationData", "SGAnimationData"},
        {"SGMovementBoneData", "SGMovementBoneData"}, {"SGDisplayData", "SGDisplayData"},
        {"DisplayType", "DisplayType"}, {"UIScrollInterface", "UIScrollInterface"},
        {"UIRelativeAlign", "UIRelativeAlign"}, {"SGInputDelegate"}, {"ActionNode", "ActionNode"},
        {"rapidjson::Value", "rapidjson::Value"},
        {"Frame", "Frame"}, {"UILayoutParameter"},
    },
    callRenames = {},
    -- The module's wrappers take no Lua function and no SGLayer as an argument.
    optionalRewrites = {"handler arguments", "layer arguments"},
}
