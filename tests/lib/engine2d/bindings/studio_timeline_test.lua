-- The Studio module's timeline classes and scene audio component through the real host. The
-- fixture writes "slide.json": a root node holding a child of action tag 1 whose x goes from
-- 0 at frame 0 to 60 at frame 60, with the event frame "half" at frame 30 on the same tag.

local showScene = dofile(SCRIPT_DIR .. "/show_scene.lua")

local function near(actual, expected, what)
    expect_true(math.abs(actual - expected) <= 1, (what or "value") .. " " .. actual)
end

local function stepFrames(action, count)
    for _ = 1, count do
        action:step(1 / 60)
    end
end

test("a node file's tree plays the cached animation and reports its events", function()
    local reader = NodeReader:getInstance()
    local root = reader:createNode("slide.json")
    expect_eq(tolua.type(root), "SGNode")
    expect_eq(reader:getJsonPath(), "")
    local child = root:getChildByTag(1)
    expect_eq(tolua.type(child), "SGNode")

    local cache = ActionTimelineCache:getInstance()
    local action = cache:createAction("slide.json")
    expect_eq(tolua.type(action), "ActionTimeline")
    expect_true(action ~= cache:createAction("slide.json"), "a clone per call")
    expect_eq(action:getDuration(), 60)

    local events = {}
    action:setFrameEventCallFunc(function(frame) events[#events + 1] = tolua.type(frame) end)
    action:startWithTarget(root)
    action:gotoFrameAndPlay(0, false)
    expect_true(action:isPlaying())
    stepFrames(action, 20)
    near(child:getPositionX(), 20, "x at frame 20")
    expect_eq(#events, 0, "before frame 30")
    stepFrames(action, 20)
    near(child:getPositionX(), 40, "x at frame 40")
    -- The play head passed frame 30 once: one event.
    expect_list(events, {"Frame"})

    action:clearFrameEventCallFunc()
    action:gotoFrameAndPause(30)
    expect_eq(#events, 1, "no listener")

    action:gotoFrameAndPause(10)
    expect_eq(action:isPlaying(), false)
    action:setCurrentFrame(70)
    expect_eq(action:getCurrentFrame(), 10)
    expect_eq(action:reverse(), nil)
    expect_eq(action:isDone(), false)
end)

test("the director plays a timeline on its node tree, paused and resumed", function()
    local root = NodeReader:getInstance():createNode("slide.json")
    local child = root:getChildByTag(1)
    local scene = SGScene:create()
    scene:addChild(root)
    showScene(scene)
    local handlersBefore = stored_handler_count()
    local action = ActionTimelineCache:getInstance():createAction("slide.json")
    local events = {}
    action:setFrameEventCallFunc(function(...) events[#events + 1] = select("#", ...) end)
    root:runAction(action)
    action:gotoFrameAndPlay(0, false)
    local function frames(count)
        for _ = 1, count do
            drawFrame()
        end
    end

    frames(10)
    near(action:getCurrentFrame(), 10, "frame after 10 frames")
    near(child:getPositionX(), 10, "x after 10 frames")
    action:pause()
    expect_eq(action:isPlaying(), false)
    local pausedAt = action:getCurrentFrame()
    frames(10)
    expect_eq(action:getCurrentFrame(), pausedAt, "paused")
    near(child:getPositionX(), 10, "x while paused")
    action:resume()
    expect_eq(action:isPlaying(), true)
    frames(10)
    near(action:getCurrentFrame(), pausedAt + 10, "frame after resuming")
    local before = #events
    frames(15)
    expect_eq(#events, before + 1, "the play head passed the event frame")
    expect_eq(events[#events], 1, "arguments per call")

    root:removeFromParent()
    drawFrame()
    expect_eq(stored_handler_count(), handlersBefore, "the handler went with the action")
end)

test("tracks, caches and readers by script", function()
    local action = ActionTimeline:create()
    local track = Timeline:create()
    track:setActionTag(3)
    expect_eq(track:getActionTag(), 3)
    action:addTimeline(track)
    action:addTimeline(track)
    expect_eq(track:getActionTimeline(), action)
    local node = SGNode:create()
    track:setNode(node)
    expect_eq(track:getNode(), node)
    expect_eq(tolua.type(track:clone()), "Timeline")
    action:removeTimeline(track)
    expect_eq(track:getActionTimeline(), nil)
    track:setActionTimeline(action)
    expect_eq(track:getActionTimeline(), action, "set by the script")
    track:setActionTimeline(nil)
    expect_eq(track:getActionTimeline(), nil)

    local cache = ActionTimelineCache:getInstance()
    local inline = cache:loadAnimationActionWithContent("inline", '{"action": {"duration": 7}}')
    expect_eq(inline:getDuration(), 7)
    expect_eq(cache:loadAnimationActionWithContent("inline", "{}"), inline)
    cache:removeAction("inline")
    expect_eq(cache:loadAnimationActionWithFile("slide.json"):getDuration(), 60)

    local reader = NodeReader:getInstance()
    local tagged = reader:loadNodeWithContent('{"nodeTree": {"classname": "Node", "options": {"tag": 5}}}')
    expect_eq(tagged:getTag(), 5)
    expect_eq(reader:loadNodeWithContent("not json"), nil)
    reader:setRecordJsonPath(false)
    expect_eq(reader:isRecordJsonPath(), false)
    reader:setJsonPath("art/")
    expect_eq(reader:getJsonPath(), "art/")
    reader:setRecordJsonPath(true)
end)

test("the audio component keeps its file and loop flag", function()
    local audio = SGComAudio:create()
    expect_eq(tolua.type(audio), "SGComAudio")
    audio:setFile("song.ogg")
    audio:setLoop(true)
    expect_eq(audio:getFile(), "song.ogg")
    expect_eq(audio:isLoop(), true)
    audio:preloadEffect("missing.wav")
    expect_eq(audio:getFile(), "missing.wav")
    expect_eq(audio:isLoop(), false)
    audio:setEffectsVolume(2)
    expect_eq(audio:getEffectsVolume(), 1)
    audio:stopAllEffects()
end)

test("the cache and the reader hand their string arguments back after the result", function()
    local cache = ActionTimelineCache:getInstance()
    local reader = NodeReader:getInstance()
    local content = '{"action": {"duration": 4}}'
    local nodeContent = '{"nodeTree": {"classname": "Node", "options": {"tag": 5}}}'
    local function results(...)
        return {n = select("#", ...), ...}
    end
    local cases = {
        {"createAction", results(cache:createAction("slide.json")), "ActionTimeline",
         {"slide.json"}},
        {"loadAnimationActionWithFile", results(cache:loadAnimationActionWithFile("slide.json")),
         "ActionTimeline", {"slide.json"}},
        {"loadAnimationActionWithContent",
         results(cache:loadAnimationActionWithContent("echo", content)), "ActionTimeline",
         {"echo", content}},
        {"createNode", results(reader:createNode("slide.json")), "SGNode", {"slide.json"}},
        {"loadNodeWithFile", results(reader:loadNodeWithFile("slide.json")), "SGNode",
         {"slide.json"}},
        {"loadNodeWithContent", results(reader:loadNodeWithContent(nodeContent)), "SGNode",
         {nodeContent}},
        {"loadNodeWithContent of bad content", results(reader:loadNodeWithContent("not json")),
         "nil", {"not json"}},
        {"createNode of nil", results(reader:createNode(nil)), "nil", {""}},
    }
    for _, case in ipairs(cases) do
        local name, got, resultType, echoed = case[1], case[2], case[3], case[4]
        expect_eq(got.n, 1 + #echoed, name .. ": result count")
        expect_eq(tolua.type(got[1]), resultType, name .. ": result")
        for i, text in ipairs(echoed) do
            expect_eq(got[1 + i], text, name .. ": string " .. i)
        end
    end
    local removed = results(cache:removeAction("echo"))
    expect_list(removed, {"echo"}, "removeAction: only the file name")
    expect_eq(removed.n, 1, "removeAction: result count")
end)

test("a track's frames reach scripts as a read-only view of its own list", function()
    local track = Timeline:create()
    local frames = track:getFrames()
    expect_eq(tolua.type(frames), "const SGArray")
    expect_true(rawequal(track:getFrames(), frames), "the track's own list, not a copy per call")
    -- No SGArray function takes the view: it cannot put a foreign object among the frames.
    expect_error(function() frames:addObject(SGNode:create()) end, "error in function 'addObject'")
    expect_error(function() frames:removeAllObjects() end, "error in function 'removeAllObjects'")
    expect_error(function() SGArray:createWithArray(frames) end,
                 "error in function 'createWithArray'")
    track:gotoFrame(0)
end)

test("bad calls raise errors that name their function", function()
    local deadTrack = Timeline:new()
    deadTrack:delete()
    local deadAction = ActionTimeline:new()
    deadAction:delete()
    local node = SGNode:create()
    local argumentLists = {{}, {1}, {"slide.json"}, {node}, {nil, 1}, {-1, 2, 3, true}}
    local classes = {
        {ActionTimeline, {deadAction, deadTrack, node}},
        {Timeline, {deadTrack, deadAction, node}},
        {ActionTimelineCache, {deadTrack, node}},
        {NodeReader, {deadTrack, node}},
        {SGComAudio, {deadTrack, node}},
    }
    expect_eq(table.concat(generated_calls_not_naming_themselves(classes, argumentLists), "\n"),
              "", "errors not naming their function")
    expect_error(function() ActionTimeline.setFrameEventCallFunc(nil, print) end,
                 "setFrameEventCallFunc")
    expect_error(function() ActionTimeline:create():setFrameEventCallFunc(1) end,
                 "setFrameEventCallFunc")
    expect_error(function() ActionTimeline.clearFrameEventCallFunc(node) end,
                 "clearFrameEventCallFunc")
end)
