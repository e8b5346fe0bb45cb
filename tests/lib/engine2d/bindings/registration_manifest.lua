-- The 118 classes of the Engine2d module's second part as scripts see them: each class's Lua
-- base ("" for none), its functions (new, new_local, .call and delete included), its
-- read-only fields and its class constants with their values.
return {
  {name = "SGParallaxNode", parent = "SGNode",
    functions = {"create", "addChild"}
  },
  {name = "SGTMXLayerInfo", parent = "SGObject",
    functions = {"getProperties", "new", "new_local", ".call", "delete"},
    fields = {"m_sName", "m_tLayerSize", "m_bVisible", "m_cOpacity", "m_bOwnTiles", "m_uMinGID",
        "m_uMaxGID", "m_tOffset"}
  },
  {name = "SGTMXTilesetInfo", parent = "SGObject",
    functions = {"new", "new_local", ".call", "delete", "rectForGID"}
  },
  {name = "SGTMXMapInfo", parent = "SGObject",
    functions = {"getOrientation", "getMapSize", "getTileSize", "getLayers", "getTilesets",
        "getObjectGroups", "getParentElement", "getParentGID", "getLayerAttribs",
        "getStoringCharacters", "getProperties", "new", "new_local", ".call", "delete",
        "formatWithTMXFile", "formatWithXML", "initWithTMXFile", "initWithXML", "parseXMLFile",
        "parseXMLString", "getTileProperties", "setTileProperties", "getCurrentString",
        "setCurrentString", "getTMXFileName", "setTMXFileName"}
  },
  {name = "SGTileMapAtlas", parent = "SGAtlasNode",
    functions = {"new", "new_local", ".call", "delete", "create", "initWithTileFile", "tileAt",
        "setTile", "releaseMap"}
  },
  {name = "SGTMXLayer", parent = "SGSpriteBatchNode",
    functions = {"new", "new_local", ".call", "delete", "create", "initWithTilesetInfo",
        "getLayerSize", "getMapTileSize", "getTileSet", "getLayerOrientation", "getProperties",
        "releaseMap", "tileAt", "tileGIDAt", "setTileGID", "removeTileAt", "positionAt",
        "propertyNamed", "getLayerName"}
  },
  {name = "SGTMXObjectGroup", parent = "SGObject",
    functions = {"getGroupName", "propertyNamed", "objectNamed", "getPositionOffset",
        "setPositionOffset", "getProperties", "getObjects"}
  },
  {name = "SGTMXTiledMap", parent = "SGNode",
    functions = {"create", "createWithXML", "layerNamed", "objectGroupNamed", "propertyNamed",
        "propertiesForGID", "getMapSize", "getTileSize", "getMapOrientation", "getObjectGroups",
        "getProperties"}
  },
  {name = "SGShapeNode", parent = "SGNode",
    functions = {"getLineColor", "setLineColor", "getLineWidth", "setLineWidth", "getLineStipple",
        "setLineStipple", "isLineStippleEnabled", "setLineStippleEnabled"}
  },
  {name = "SGCircleShape", parent = "SGShapeNode",
    functions = {"create", "getRadius", "setRadius", "getAngle", "setAngle", "getSegments",
        "setSegments", "isDrawLineToCenter", "setDrawLineToCenter", "isFill", "setFill"}
  },
  {name = "SGRectShape", parent = "SGShapeNode",
    functions = {"create", "getSize", "setSize", "isFill", "setFill"}
  },
  {name = "SGPointShape", parent = "SGShapeNode",
    functions = {"create"}
  },
  {name = "SGPolygonShape", parent = "SGShapeNode",
    functions = {"create", "isFill", "setFill", "isClose", "setClose"}
  },
  {name = "SGDrawNode", parent = "SGNode",
    functions = {"create", "drawDot", "drawSegment", "drawPolygon", "clear", "getBlendFunc",
        "setBlendFunc"}
  },
  {name = "SGClippingNode", parent = "SGNode",
    functions = {"create", "getStencil", "setStencil", "getAlphaThreshold", "setAlphaThreshold",
        "isInverted", "setInverted"}
  },
  {name = "SGClippingRegionNode", parent = "SGNode",
    functions = {"create", "getClippingRegion", "setClippingRegion", "isClippingEnabled",
        "setClippingEnabled"}
  },
  {name = "SGMotionStreak", parent = "SGNode",
    functions = {"create", "tintWithColor", "reset", "isFastMode", "setFastMode",
        "isStartingPositionInitialized", "setStartingPositionInitialized", "setTexture",
        "getTexture", "setBlendFunc", "getBlendFunc"}
  },
  {name = "SGProgressTimer", parent = "SGNode",
    functions = {"getType", "setType", "getPercentage", "setPercentage", "setReverseProgress",
        "getSprite", "setSprite", "isReverseDirection", "setReverseDirection", "getMidpoint",
        "setMidpoint", "getBarChangeRate", "setBarChangeRate", "create"}
  },
  {name = "SGRenderTexture", parent = "SGNode",
    functions = {"create", "begin", "beginWithClear", "endToLua", "clear", "clearDepth",
        "clearStencil", "getSprite", "newSGImage", "saveToFile", "getClearFlags", "setClearFlags",
        "getClearColor", "setClearColor", "getClearDepth", "setClearDepth", "getClearStencil",
        "setClearStencil", "isAutoDraw", "setAutoDraw"}
  },
  {name = "SGLayer", parent = "SGNode",
    functions = {"create", "setKeypadEnabled", "isKeypadEnabled", "setAccelerometerEnabled",
        "isAccelerometerEnabled", "setAccelerometerInterval"}
  },
  {name = "SGLayerColor", parent = "SGLayer",
    functions = {"create", "changeWidth", "changeHeight", "changeWidthAndHeight", "getBlendFunc",
        "setBlendFunc", "setOpacityModifyRGB", "isOpacityModifyRGB", "setColor", "setOpacity"}
  },
  {name = "SGLayerGradient", parent = "SGLayerColor",
    functions = {"create", "getStartColor", "setStartColor", "getEndColor", "setEndColor",
        "getStartOpacity", "setStartOpacity", "getEndOpacity", "setEndOpacity", "getVector",
        "setVector", "setCompressedInterpolation", "isCompressedInterpolation"}
  },
  {name = "SGLayerMultiplex", parent = "SGLayer",
    functions = {"create", "createWithArray", "createWithLayer", "addLayer", "switchTo",
        "switchToAndReleaseMe"}
  },
  {name = "SGScene", parent = "SGLayer",
    functions = {"create"}
  },
  {name = "SGTransitionScene", parent = "SGScene",
    functions = {}
  },
  {name = "SGTransitionSceneOriented", parent = "SGTransitionScene",
    functions = {"create"}
  },
  {name = "SGTransitionRotoZoom", parent = "SGTransitionScene",
    functions = {"create"}
  },
  {name = "SGTransitionJumpZoom", parent = "SGTransitionScene",
    functions = {"create"}
  },
  {name = "SGTransitionMoveInL", parent = "SGTransitionScene",
    functions = {"create"}
  },
  {name = "SGTransitionMoveInR", parent = "SGTransitionMoveInL",
    functions = {"create"}
  },
  {name = "SGTransitionMoveInT", parent = "SGTransitionMoveInL",
    functions = {"create"}
  },
  {name = "SGTransitionMoveInB", parent = "SGTransitionMoveInL",
    functions = {"create"}
  },
  {name = "SGTransitionSlideInL", parent = "SGTransitionScene",
    functions = {"create"}
  },
  {name = "SGTransitionSlideInR", parent = "SGTransitionSlideInL",
    functions = {"create"}
  },
  {name = "SGTransitionSlideInB", parent = "SGTransitionSlideInL",
    functions = {"create"}
  },
  {name = "SGTransitionSlideInT", parent = "SGTransitionSlideInL",
    functions = {"create"}
  },
  {name = "SGTransitionShrinkGrow", parent = "SGTransitionScene",
    functions = {"create"}
  },
  {name = "SGTransitionFlipX", parent = "SGTransitionSceneOriented",
    functions = {"create"}
  },
  {name = "SGTransitionFlipY", parent = "SGTransitionSceneOriented",
    functions = {"create"}
  },
  {name = "SGTransitionFlipAngular", parent = "SGTransitionSceneOriented",
    functions = {"create"}
  },
  {name = "SGTransitionZoomFlipX", parent = "SGTransitionSceneOriented",
    functions = {"create"}
  },
  {name = "SGTransitionZoomFlipY", parent = "SGTransitionSceneOriented",
    functions = {"create"}
  },
  {name = "SGTransitionZoomFlipAngular", parent = "SGTransitionSceneOriented",
    functions = {"create"}
  },
  {name = "SGTransitionFade", parent = "SGTransitionScene",
    functions = {"create"}
  },
  {name = "SGTransitionCrossFade", parent = "SGTransitionScene",
    functions = {"create"}
  },
  {name = "SGTransitionTurnOffTiles", parent = "SGTransitionScene",
    functions = {"create"}
  },
  {name = "SGTransitionSplitCols", parent = "SGTransitionScene",
    functions = {"create"}
  },
  {name = "SGTransitionSplitRows", parent = "SGTransitionSplitCols",
    functions = {"create"}
  },
  {name = "SGTransitionFadeTR", parent = "SGTransitionScene",
    functions = {"create"}
  },
  {name = "SGTransitionFadeBL", parent = "SGTransitionFadeTR",
    functions = {"create"}
  },
  {name = "SGTransitionFadeUp", parent = "SGTransitionFadeTR",
    functions = {"create"}
  },
  {name = "SGTransitionFadeDown", parent = "SGTransitionFadeTR",
    functions = {"create"}
  },
  {name = "SGTransitionPageTurn", parent = "SGTransitionScene",
    functions = {"create"}
  },
  {name = "SGTransitionProgress", parent = "SGTransitionScene",
    functions = {}
  },
  {name = "SGTransitionProgressRadialCCW", parent = "SGTransitionProgress",
    functions = {"create"}
  },
  {name = "SGTransitionProgressRadialCW", parent = "SGTransitionProgress",
    functions = {"create"}
  },
  {name = "SGTransitionProgressHorizontal", parent = "SGTransitionProgress",
    functions = {"create"}
  },
  {name = "SGTransitionProgressVertical", parent = "SGTransitionProgress",
    functions = {"create"}
  },
  {name = "SGTransitionProgressInOut", parent = "SGTransitionProgress",
    functions = {"create"}
  },
  {name = "SGTransitionProgressOutIn", parent = "SGTransitionProgress",
    functions = {"create"}
  },
  {name = "SGLabelAtlas", parent = "SGNode",
    functions = {"create", "setString", "getString"}
  },
  {name = "SGLabelBMFont", parent = "SGSpriteBatchNode",
    functions = {"new", "new_local", ".call", "delete", "init", "initWithString",
        "purgeCachedData", "create", "setString", "getString", "setCString", "updateLabel",
        "setAlignment", "setWidth", "setLineBreakWithoutSpace", "isOpacityModifyRGB",
        "setOpacityModifyRGB", "getOpacity", "getDisplayedOpacity", "setOpacity",
        "updateDisplayedOpacity", "isCascadeOpacityEnabled", "setCascadeOpacityEnabled",
        "getColor", "getDisplayedColor", "setColor", "updateDisplayedColor",
        "isCascadeColorEnabled", "setCascadeColorEnabled", "setFntFile", "getFntFile"}
  },
  {name = "SGLabelTTF", parent = "SGSprite",
    functions = {"new", "new_local", ".call", "delete", "create", "initWithString",
        "initWithStringAndTextDefinition", "init", "setTextDefinition", "getTextDefinition",
        "enableShadow", "disableShadow", "enableStroke", "disableStroke", "setFontFillColor",
        "setString", "getString", "getHorizontalAlignment", "setHorizontalAlignment",
        "getVerticalAlignment", "setVerticalAlignment", "getDimensions", "setDimensions",
        "getFontSize", "setFontSize", "getFontName", "setFontName"}
  },
  {name = "SGTextFieldTTF", parent = "SGLabelTTF",
    functions = {"textFieldWithPlaceHolder", "attachWithIME", "detachWithIME", "getCharCount",
        "getColorSpaceHolder", "setColorSpaceHolder", "setString", "getString", "setPlaceHolder",
        "getPlaceHolder", "setSecureTextEntry", "isSecureTextEntry"}
  },
  {name = "SGMenu", parent = "SGLayer",
    functions = {"create", "createWithArray", "createWithItem", "alignItemsVertically",
        "alignItemsVerticallyWithPadding", "alignItemsHorizontally",
        "alignItemsHorizontallyWithPadding", "alignItemsInColumnsWithArray",
        "alignItemsInRowsWithArray", "setOpacityModifyRGB", "isOpacityModifyRGB", "isEnabled",
        "setEnabled"}
  },
  {name = "SGMenuItem", parent = "SGNode",
    functions = {"create", "rect", "activate", "selected", "unselected", "isEnabled", "setEnabled",
        "isSelected"}
  },
  {name = "SGMenuItemLabel", parent = "SGMenuItem",
    functions = {"create", "getDisabledColor", "setDisabledColor", "getLabel", "setLabel",
        "setString"}
  },
  {name = "SGMenuItemAtlasFont", parent = "SGMenuItemLabel",
    functions = {"create"}
  },
  {name = "SGMenuItemFont", parent = "SGMenuItemLabel",
    functions = {"setFontSize", "fontSize", "setFontName", "fontName", "create", "setFontSizeObj",
        "fontSizeObj", "setFontNameObj", "fontNameObj"}
  },
  {name = "SGMenuItemSprite", parent = "SGMenuItem",
    functions = {"getNormalImage", "setNormalImage", "getSelectedImage", "setSelectedImage",
        "getDisabledImage", "setDisabledImage", "create"}
  },
  {name = "SGMenuItemImage", parent = "SGMenuItemSprite",
    functions = {"create", "setNormalSpriteFrame", "setSelectedSpriteFrame",
        "setDisabledSpriteFrame"}
  },
  {name = "SGMenuItemToggle", parent = "SGMenuItem",
    functions = {"create", "getSelectedIndex", "setSelectedIndex", "getSubItems", "addSubItem",
        "selectedItem"}
  },
  {name = "SGDirector", parent = "SGObject",
    functions = {"getRunningScene", "getAnimationInterval", "setAnimationInterval",
        "isDisplayStats", "setDisplayStats", "getSecondsPerFrame", "getOpenGLView",
        "isNextDeltaTimeZero", "setNextDeltaTimeZero", "isPaused", "getTotalFrames",
        "getProjection", "setProjection", "getWinSize", "getWinSizeInPixels", "getVisibleSize",
        "getVisibleOrigin", "convertToGL", "convertToUI", "runWithScene", "pushScene", "popScene",
        "popToRootScene", "popToSceneStackLevel", "replaceScene", "endToLua", "pause", "resume",
        "stopAnimation", "startAnimation", "purgeCachedData", "setGLDefaultValues",
        "setAlphaBlending", "setDepthTest", "setContentScaleFactor", "getContentScaleFactor",
        "getNotificationNode", "setNotificationNode", "getScheduler", "getActionManager",
        "getTouchDispatcher", "getKeypadDispatcher", "getAccelerometer", "getDeltaTime",
        "sharedDirector"}
  },
  {name = "SGScheduler", parent = "SGObject",
    functions = {"getTimeScale", "setTimeScale", "scheduleUpdateForTarget",
        "unscheduleUpdateForTarget", "unscheduleAllForTarget", "unscheduleAll",
        "unscheduleAllWithMinPriority", "scheduleScriptFunc", "unscheduleScriptEntry",
        "pauseTarget", "resumeTarget", "isTargetPaused", "getMaxSecondPerFrame",
        "setMaxSecondPerFrame"}
  },
  {name = "SGConfiguration", parent = "SGObject",
    functions = {"sharedConfiguration", "getMaxTextureSize", "getMaxModelviewStackDepth",
        "getMaxTextureUnits", "supportsNPOT", "supportsPVRTC", "supportsBGRA8888",
        "supportsDiscardFramebuffer", "supportsShareableVAO", "checkForGLExtension", "getCString",
        "getBool", "getNumber", "getObject", "setObject", "dumpInfo", "gatherGPUInfo",
        "loadConfigFile"}
  },
  {name = "SimpleAudioEngine", parent = "",
    functions = {"sharedEngine", "preloadBackgroundMusic", "playBackgroundMusic",
        "stopBackgroundMusic", "pauseBackgroundMusic", "resumeBackgroundMusic",
        "rewindBackgroundMusic", "willPlayBackgroundMusic", "isBackgroundMusicPlaying",
        "getBackgroundMusicVolume", "setBackgroundMusicVolume", "getEffectsVolume",
        "setEffectsVolume", "playEffect", "stopEffect", "preloadEffect", "unloadEffect",
        "pauseEffect", "resumeEffect", "pauseAllEffects", "resumeAllEffects", "stopAllEffects"}
  },
  {name = "AssetsManager", parent = "",
    functions = {"new", "new_local", ".call", "delete", "checkUpdate", "update", "getPackageUrl",
        "setPackageUrl", "getVersionFileUrl", "setVersionFileUrl", "getVersion", "deleteVersion",
        "getStoragePath", "setStoragePath", "setConnectionTimeout", "getConnectionTimeout",
        "registerScriptHandler", "unregisterScriptHandler"}
  },
  {name = "SGControl", parent = "SGLayer",
    functions = {"getState", "setEnabled", "isEnabled", "setSelected", "isSelected",
        "setHighlighted", "isHighlighted", "hasVisibleParents", "isOpacityModifyRGB",
        "setOpacityModifyRGB", "sendActionsForControlEvents", "addHandleOfControlEvent",
        "removeHandleOfControlEvent"}
  },
  {name = "SGControlButton", parent = "SGControl",
    functions = {"getCurrentTitle", "getCurrentTitleColor", "doesAdjustBackgroundImage",
        "setAdjustBackgroundImage", "getTitleLabel", "getBackgroundSprite", "getPreferredSize",
        "setPreferredSize", "getZoomOnTouchDown", "getLabelAnchorPoint", "isPushed",
        "getVerticalMargin", "getHorizontalOrigin", "setMargins", "create", "getTitleForState",
        "setTitleForState", "getTitleColorForState", "setTitleColorForState",
        "getTitleLabelForState", "setTitleLabelForState", "setTitleTTFForState",
        "getTitleTTFForState", "setTitleTTFSizeForState", "getTitleTTFSizeForState",
        "setTitleBMFontForState", "getTitleBMFontForState", "getBackgroundSpriteForState",
        "setBackgroundSpriteForState", "setBackgroundSpriteFrameForState"}
  },
  {name = "SGControlColourPicker", parent = "SGControl",
    functions = {"setColor", "create"}
  },
  {name = "SGControlHuePicker", parent = "SGControl",
    functions = {"getHue", "setHue", "getHuePercentage", "setHuePercentage", "create"}
  },
  {name = "SGControlPotentiometer", parent = "SGControl",
    functions = {"create", "setValue", "getValue", "setMinimumValue", "getMinimumValue",
        "setMaximumValue", "getMaximumValue"}
  },
  {name = "SGControlSaturationBrightnessPicker", parent = "SGControl",
    functions = {"getSaturation", "getBrightness", "create"}
  },
  {name = "SGControlSlider", parent = "SGControl",
    functions = {"getValue", "setValue", "getMinimumValue", "setMinimumValue", "getMaximumValue",
        "setMaximumValue", "getMinimumAllowedValue", "setMinimumAllowedValue",
        "getMaximumAllowedValue", "setMaximumAllowedValue", "create"}
  },
  {name = "SGControlStepper", parent = "SGControl",
    functions = {"create", "setWraps", "setMinimumValue", "setMaximumValue", "setValue",
        "getValue", "setStepValue", "setValueWithSendingEvent", "isContinuous"}
  },
  {name = "SGControlSwitch", parent = "SGControl",
    functions = {"create", "setOn", "isOn", "hasMoved"}
  },
  {name = "RGBA", parent = "",
    functions = {},
    fields = {"r", "g", "b", "a"}
  },
  {name = "HSV", parent = "",
    functions = {},
    fields = {"h", "s", "v"}
  },
  {name = "SGControlUtils", parent = "",
    functions = {"HSVfromRGB", "RGBfromHSV", "SGRectUnion"}
  },
  {name = "SGScale9Sprite", parent = "SGNode",
    functions = {"getOriginalSize", "getPreferredSize", "setPreferredSize", "getCapInsets",
        "setCapInsets", "getInsetLeft", "setInsetLeft", "getInsetTop", "setInsetTop",
        "getInsetRight", "setInsetRight", "getInsetBottom", "setInsetBottom", "setContentSize",
        "create", "createWithInsets", "createWithSpriteFrame", "createWithSpriteFrameName",
        "resizableSpriteWithCapInsets", "setOpacityModifyRGB", "isOpacityModifyRGB", "setOpacity",
        "getOpacity", "setColor", "getColor", "setSpriteFrame", "setBlendFunc", "getBlendFunc"}
  },
  {name = "SGEditBox", parent = "SGControlButton",
    functions = {"create", "registerScriptEditBoxHandler", "addEditBoxEventListener",
        "unregisterScriptEditBoxHandler", "removeEditBoxEventListener", "setText", "getText",
        "setFont", "setFontName", "setFontSize", "setFontColor", "setPlaceholderFont",
        "setPlaceholderFontName", "setPlaceholderFontSize", "setPlaceholderFontColor",
        "setPlaceHolder", "getPlaceHolder", "setInputMode", "setMaxLength", "getMaxLength",
        "setInputFlag", "setReturnType", "getReturnType"}
  },
  {name = "SGScrollView", parent = "SGLayer",
    functions = {"new", "new_local", ".call", "delete", "init", "create", "initWithViewSize",
        "setContentOffset", "getContentOffset", "setContentOffsetInDuration", "setZoomScale",
        "getZoomScale", "setZoomScaleInDuration", "minContainerOffset", "maxContainerOffset",
        "isNodeVisible", "pause", "resume", "isDragging", "isTouchMoved", "isBounceable",
        "setBounceable", "getViewSize", "setViewSize", "getContainer", "setContainer",
        "getDirection", "setDirection", "sgTouchBegan", "sgTouchMoved", "sgTouchEnded",
        "sgTouchCancelled", "setContentSize", "getContentSize", "updateInset",
        "isClippingToBounds", "setClippingToBounds", "addChild", "setTouchEnabled",
        "unregisterScriptHandler", "getScriptHandler"},
    constants = {{"kScrollViewScroll", 0}, {"kScrollViewZoom", 1}}
  },
  {name = "SGTableViewCell", parent = "SGNode",
    functions = {"getIdx", "setIdx", "reset", "setObjectID", "getObjectID"}
  },
  {name = "SGTableView", parent = "SGScrollView",
    functions = {"new", "new_local", ".call", "delete", "setVerticalFillOrder",
        "getVerticalFillOrder", "initWithViewSize", "updateCellAtIndex", "insertCellAtIndex",
        "removeCellAtIndex", "reloadData", "dequeueCell", "cellAtIndex", "scrollViewDidScroll",
        "scrollViewDidZoom", "sgTouchBegan", "sgTouchMoved", "sgTouchEnded", "sgTouchCancelled",
        "_updateContentSize", "unregisterAllScriptHandler"},
    constants = {{"kTableViewScroll", 0}, {"kTableViewZoom", 1}, {"kTableCellTouched", 2},
        {"kTableCellHighLight", 3}, {"kTableCellUnhighLight", 4}, {"kTableCellWillRecycle", 5},
        {"kTableCellSizeForIndex", 6}, {"kTableCellSizeAtIndex", 7},
        {"kNumberOfCellsInTableView", 8}}
  },
  {name = "SGFilteredSprite", parent = "SGSprite",
    functions = {"getFilter", "setFilter", "getFilters", "setFilters", "clearFilter"}
  },
  {name = "SGFilteredSpriteWithOne", parent = "SGFilteredSprite",
    functions = {"create", "createWithTexture", "createWithSpriteFrame",
        "createWithSpriteFrameName", "getFilter", "setFilters", "setFilter"}
  },
  {name = "SGFilteredSpriteWithMulti", parent = "SGFilteredSprite",
    functions = {"create", "createWithTexture", "createWithSpriteFrame",
        "createWithSpriteFrameName", "setFilter"}
  },
  {name = "SGFilter", parent = "SGObject",
    functions = {"initSprite"},
    fields = {"shaderName"}
  },
  {name = "SGSingleFloatParamFilter", parent = "SGFilter",
    functions = {"setParameter"}
  },
  {name = "SGBlurBaseFilter", parent = "SGSingleFloatParamFilter",
    functions = {"setParameter"}
  },
  {name = "SGHBlurFilter", parent = "SGBlurBaseFilter",
    functions = {"create"}
  },
  {name = "SGVBlurFilter", parent = "SGBlurBaseFilter",
    functions = {"create"}
  },
  {name = "SGGaussianHBlurFilter", parent = "SGBlurBaseFilter",
    functions = {"create"}
  },
  {name = "SGGaussianVBlurFilter", parent = "SGBlurBaseFilter",
    functions = {"create"}
  },
  {name = "SGZoomBlurFilter", parent = "SGFilter",
    functions = {"create", "setParameter"}
  },
  {name = "SGMotionBlurFilter", parent = "SGFilter",
    functions = {"create", "setParameter", "initSprite"}
  },
  {name = "SGBrightnessFilter", parent = "SGSingleFloatParamFilter",
    functions = {"create", "setParameter"}
  },
  {name = "SGContrastFilter", parent = "SGSingleFloatParamFilter",
    functions = {"create", "setParameter"}
  },
  {name = "SGDropShadowFilter", parent = "SGFilter",
    functions = {"create", "setParameter", "initSprite"}
  },
  {name = "SGExposureFilter", parent = "SGSingleFloatParamFilter",
    functions = {"create", "setParameter"}
  },
  {name = "SGGammaFilter", parent = "SGSingleFloatParamFilter",
    functions = {"create", "setParameter"}
  },
  {name = "SGGrayFilter", parent = "SGFilter",
    functions = {"create", "setParameter"}
  },
  {name = "SGHazeFilter", parent = "SGFilter",
    functions = {"create", "setParameter"}
  },
  {name = "SGHueFilter", parent = "SGSingleFloatParamFilter",
    functions = {"create", "setParameter"}
  },
  {name = "SGMaskFilter", parent = "SGFilter",
    functions = {"create", "createWithSpriteFrameName", "setParameter", "initSprite",
        "setIsSpriteFrame"}
  },
  {name = "SGRGBFilter", parent = "SGFilter",
    functions = {"create", "setParameter"}
  },
  {name = "SGSaturationFilter", parent = "SGSingleFloatParamFilter",
    functions = {"create", "setParameter"}
  },
  {name = "SGSharpenFilter", parent = "SGFilter",
    functions = {"create", "setParameter", "initSprite"}
  },
}
