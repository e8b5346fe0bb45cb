-- What the generator hooks need to know about the Engine2d module beyond its package files.
return {
    -- Types whose engine type exists but which record no type name, by design: the time
    -- value. (Classes without an engine class are marked so in the package files.)
    unrecordedByDesign = {"sg_timeval"},
    -- Usertypes without a class table, with their native type (nil: not built yet).
    opaque = {
        {"SGAffineTransform", "SGAffineTransform"}, {"SGEvent"}, {"SGGLProgram", "SGGLProgram"},
        {"SGGridBase"}, {"SGTextureAtlas", "SGTextureAtlas"}, {"SGTouch", "SGTouch"},
        {"SEL_MenuHandler"}, {"sgFontShadow", "sgFontShadow"},
        {"sgFontStroke", "sgFontStroke"}, {"tSGParticle"},
    },
    -- Lua-facing method names whose engine method has another name.
    callRenames = {
        addScriptEventListener = "addNodeEventListener",
        removeScriptEventListener = "removeNodeEventListener",
        removeScriptEventListenersByEvent = "removeNodeEventListenersByEvent",
        removeScriptEventListenersByTag = "removeNodeEventListenersByTag",
        removeAllScriptEventListeners = "removeAllNodeEventListeners",
        enter = "onEnter",
    },
}
