-- The Studio module's scene classes through the real host: the scene reader loading a scene in
-- both forms, nodes found by tag, the attach modes, the attribute, render and controller
-- components, the shared reader's purge, and wrong calls. The fixture writes the scene as
-- duel.json and duel.csb beside the card sheet (cards.png): the root (tag 1) holds a controller
-- (named by its class); "card" (tag 2) holds the sprite render "face" of cards.png and the
-- attribute store "stats" over stats.json (power 7, speed 1.5, rare, title "Dragon"); "slot"
-- (tag 3) lies under it.

local scene = SGScene:create()
SGDirector:sharedDirector():runWithScene(scene)
drawFrame()

test("the reader loads both forms and finds nodes by tag", function()
    local reader = SceneReader:sharedSceneReader()
    expect_eq(tolua.type(reader), "SceneReader")
    expect_eq(SceneReader:sharedSceneReader(), reader, "the same reader")
    expect_eq(SceneReader:sceneReaderVersion(), "1.2.0.0")
    for _, file in ipairs({"duel.json", "duel.csb"}) do
        local root = reader:createNodeWithSceneFile(file)
        expect_eq(tolua.type(root), "SGNode", file)
        expect_eq(reader:getNodeByTag(1), root, file)
        local card = reader:getNodeByTag(2)
        expect_eq(card:getParent(), root, file)
        expect_eq(reader:getNodeByTag(3):getParent(), card, file)
        expect_eq(reader:getNodeByTag(99), nil, file)
    end
    expect_eq(reader:createNodeWithSceneFile("missing.json"), nil)
    expect_eq(reader:createNodeWithSceneFile("duel.txt"), nil)
    expect_eq(reader:createNodeWithSceneFile(nil), nil)
end)

test("the attach mode decides what a game object with a render is", function()
    local reader = SceneReader:new_local()
    -- Under a plain node the render shows its sprite as the node's child; attached, the
    -- sprite is the game object.
    local cases = {{{}, "SGNode"}, {{ATTACH_EMPTY_NODE}, "SGNode"},
                   {{ATTACH_RENDER_NODE}, "SGSprite"}, {{1.9}, "SGSprite"}}
    for _, case in ipairs(cases) do
        local what = "mode " .. tostring(case[1][1])
        reader:createNodeWithSceneFile("duel.json", unpack(case[1]))
        local card = reader:getNodeByTag(2)
        expect_eq(tolua.type(card), case[2], what)
        if case[2] == "SGNode" then
            local render = card:getComponent("face")
            expect_eq(tolua.type(render), "SGComRender", what)
            expect_eq(tolua.type(render:getNode()), "SGSprite", what)
            expect_eq(render:getNode():getParent(), card, what)
        end
    end
end)

test("attributes come from the scene's file until a script sets them", function()
    local reader = SceneReader:sharedSceneReader()
    for _, file in ipairs({"duel.json", "duel.csb"}) do
        reader:createNodeWithSceneFile(file)
        local stats = reader:getNodeByTag(2):getComponent("stats")
        expect_eq(tolua.type(stats), "SGComAttribute", file)
        expect_eq(stats:getInt("power"), 7, file)
        expect_eq(stats:getFloat("speed"), 1.5, file)
        expect_eq(stats:getBool("rare"), true, file)
        expect_eq(stats:getCString("title"), "Dragon", file)
        stats:setInt("power", 9.7)
        stats:setCString("title", "Wyrm")
        expect_eq(stats:getInt("power"), 9, file)
        expect_eq(stats:getCString("title"), "Wyrm", file)
        expect_eq(stats:getCString("power"), nil, "a stored value of another kind")
    end

    local fresh = SGComAttribute:create()
    expect_eq(fresh:getName(), "SGComAttribute")
    expect_eq(fresh:getInt("never"), 0)
    expect_eq(fresh:getFloat("never"), 0)
    expect_eq(fresh:getBool("never"), false)
    expect_eq(fresh:getCString("never"), nil)
    fresh:setFloat("speed", 0.25)
    fresh:setBool("rare", true)
    expect_eq(fresh:getFloat("speed"), 0.25)
    expect_eq(fresh:getBool("rare"), true)
    fresh:setInt(nil, 3)
    expect_eq(fresh:getInt(nil), 0, "a nil key stores nothing")
    expect_eq(fresh:init(), true)
    expect_eq(fresh:getFloat("speed"), 0, "init empties the store")
end)

test("the render component shows its node under its owner", function()
    local sprite = SGSprite:create("cards.png")
    local render = SGComRender:create(sprite, "face")
    expect_eq(tolua.type(render), "SGComRender")
    expect_eq(render:getName(), "face")
    expect_eq(render:getNode(), sprite)
    local owner = SGNode:create()
    owner:addComponent(render)
    expect_eq(sprite:getParent(), owner)
    render:setNode(nil)
    expect_eq(render:getNode(), nil)
    local empty = SGComRender:create(nil, nil)
    expect_eq(empty:getName(), "")
    expect_eq(empty:getNode(), nil)
end)

test("a controller has its node's frames reach the script", function()
    local frames = 0
    local node = SGNode:create()
    node:addNodeEventListener(NODE_ENTER_FRAME_EVENT, function() frames = frames + 1 end)
    scene:addChild(node)
    drawFrame()
    expect_eq(frames, 0, "frames before the controller")

    local controller = SGComController:create()
    expect_eq(controller:getName(), "SGComController")
    expect_eq(controller:init(), true)
    expect_eq(node:addComponent(controller), true)
    drawFrame()
    drawFrame()
    expect_eq(frames, 2, "frames with the controller")
    controller:update(1)
    controller:setEnabled(false)
    expect_eq(controller:isEnabled(), false)
    local delegate = controller.__SGInputDelegate__
    expect_eq(tolua.type(delegate), "SGInputDelegate")
    expect_true(delegate ~= controller, "a separate value")
    scene:removeChild(node, true)

    -- The scene's own controller comes with its root.
    local root = SceneReader:sharedSceneReader():createNodeWithSceneFile("duel.json")
    expect_eq(tolua.type(root:getComponent("SGComController")), "SGComController")

    local made = SGComController:new()
    expect_eq(made:getName(), "SGComController")
    made:release()
    expect_eq(tolua.type(SGComController()), "SGComController")
end)

test("purge and delete end the shared reader without freeing a reader scripts still use",
     function()
    local shared = SceneReader:sharedSceneReader()
    local own = SceneReader:new()
    own:purge()
    expect_eq(error_of(function() shared:getNodeByTag(1) end),
              "invalid 'self' in function 'getNodeByTag' (the SceneReader was freed)")
    expect_true(SceneReader:sharedSceneReader() ~= shared, "a new shared reader")
    own:createNodeWithSceneFile("duel.json")
    expect_eq(tolua.type(own:getNodeByTag(2)), "SGNode", "the own reader lives on")
    own:delete()
    expect_eq(error_of(function() own:getNodeByTag(1) end),
              "invalid 'self' in function 'getNodeByTag' (the SceneReader was freed)")

    SceneReader:sharedSceneReader():delete()
    expect_eq(tolua.type(SceneReader:sharedSceneReader()), "SceneReader", "made again")
    ActionTimelineCache:getInstance():delete()
    expect_eq(tolua.type(ActionTimelineCache:getInstance()), "ActionTimelineCache", "made again")
    expect_eq(tolua.type(GUIReader:new_local()), "GUIReader")
end)

test("wrong calls raise errors that name their function", function()
    local deadController = SGComController:new()
    deadController:delete()
    local deadReader = SceneReader:new()
    deadReader:delete()
    local node = SGNode:create()
    local classes = {
        {SGComController, {deadController, node}},
        {SGComAttribute, {deadController, node}},
        {SGComRender, {deadController, node}},
        {SceneReader, {deadReader, node}},
        {GUIReader, {deadController, node}},
    }
    local argumentLists = {{}, {1}, {"duel.json"}, {node}, {nil, 1}, {"a", true, 2}}
    expect_eq(table.concat(generated_calls_not_naming_themselves(classes, argumentLists), "\n"),
              "", "errors not naming their function")
    local getter = rawget(getmetatable(SGComController)[".get"], "__SGInputDelegate__")
    expect_eq(error_of(function() getter(nil) end),
              "invalid 'self' in accessing variable '__SGInputDelegate__'")
    expect_eq(error_of(function() GUIReader:shareReader():storeFileDesignSize("a.json", nil) end),
              argument_error("storeFileDesignSize", 3, "nil", "value"))
    expect_error(function() SGComAudio:create():playEffect(true) end,
                 "error in function 'playEffect'")
    expect_eq(error_of(function() SceneReader:sharedSceneReader():createNodeWithSceneFile() end),
              argument_error("createNodeWithSceneFile", 2, "[no object]", "string"))
end)

test("the GUI reader keeps design sizes and its file path", function()
    local reader = GUIReader:new_local()
    expect_eq(reader:getVersionInteger("1.2.3.4"), 1234)
    expect_eq(reader:getVersionInteger("1.2"), 0)
    reader:storeFileDesignSize("card.json", SGSize(480, 320))
    local first = reader:getFileDesignSize("card.json")
    local second = reader:getFileDesignSize("card.json")
    expect_eq(first.width, 480)
    expect_eq(first.height, 320)
    first.width = 1
    expect_eq(second.width, 480, "independent copies")
    expect_eq(reader:getFileDesignSize("never.json").width, 0)
    expect_eq(reader:getFilePath(), "")
    expect_eq(reader:widgetFromJsonFile("duel.json"), nil, "no UI file")
    local folder = reader:getFilePath()
    expect_eq(folder:sub(-1), "/", "the folder of the file read")
    expect_true(folder:find("duel", 1, true) == nil, folder)
end)
