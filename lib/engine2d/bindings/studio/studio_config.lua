-- What the generator hooks need to know about the Studio module beyond its package files
-- (the same fields as engine2d_config.lua).
return {
    -- Headers every unit of the module includes after the generator's prelude.
    prelude = {"bindings/studio/studio_enum_values.h", "bindings/studio/studio_types.h"},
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
}
