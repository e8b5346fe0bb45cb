-- Files, images, the view, the point functions, notifications, components and dispatchers
-- through the Engine2d module. The bundle holds a mounted pak whose "zeros.bin" is "a\0b" and
-- a 4 × 2 "grid.png" whose pixel bytes are 7 times their index (alpha 255); a headless view of
-- 100 × 80 points exists.

local function expect_point(point, x, y, what)
    expect_eq(tolua.type(point), "SGPoint", what .. " type")
    expect_true(math.abs(point.x - x) < 1e-5 and math.abs(point.y - y) < 1e-5,
                string.format("%s is (%g, %g), expected (%g, %g)", what, point.x, point.y, x, y))
end

test("file data keeps zero bytes and is nil for what cannot be read", function()
    local files = SGFileUtils:sharedFileUtils()
    expect_eq(tolua.type(files), "SGFileUtils", "type")
    local bytes = files:getFileData("zeros.bin")
    expect_eq(bytes, "a\0b", "the pak entry")
    expect_eq(#bytes, 3, "its length")
    expect_eq(files:getFileData("missing.txt"), nil, "a missing file")
    expect_eq(files:getFileData(nil), nil, "no name")
    expect_eq(files:getFileDataFromZip("missing.zip", "a.txt"), nil, "a missing archive")
    expect_true(#files:getFileData("grid.png") > 8, "a file of the bundle folder")
end)

test("paths: full paths, existence, absolute paths and the writable folder", function()
    local files = SGFileUtils:sharedFileUtils()
    local full = files:fullPathForFilename("grid.png")
    expect_eq(full:sub(-9), "/grid.png", "full path")
    expect_true(files:isAbsolutePath(full), "the full path is absolute")
    expect_eq(files:isAbsolutePath("grid.png"), false, "a relative name")
    expect_eq(files:isFileExist(full), true, "an existing file")
    expect_eq(files:isFileExist(full .. ".none"), false, "a missing file")
    expect_eq(files:fullPathFromRelativeFile("b.png", "/x/y/a.plist"), "/x/y/b.png", "relative")
    expect_eq(files:getWritablePath():sub(-10), "/writable/", "writable path")
    files:setPopupNotify(false)
    expect_eq(files:isPopupNotify(), false, "popup notify")
    files:setPopupNotify(true)
end)

test("images: empty until decoded, pixels counted from 1, nil outside", function()
    local empty = SGImage:new()
    expect_eq(tolua.type(empty), "SGImage", "type")
    expect_eq(empty:getWidth(), 0, "empty width")
    expect_eq(empty:getColor4B(1, 1), nil, "a pixel of an empty image")
    empty:delete()
    expect_eq(error_of(function() empty:getWidth() end),
              "invalid 'self' in function 'getWidth' (the SGImage was freed)", "a deleted image")

    local image = SGImage:new_local()
    expect_eq(image:initWithImageFile("missing.png"), false, "a missing file")
    expect_eq(image:initWithImageFile("grid.png"), true, "decoded")
    expect_eq(image:getWidth() .. "x" .. image:getHeight(), "4x2", "size")
    expect_eq(image:getBitsPerComponent(), 8, "bits per component")
    local first, last = image:getColor4B(1, 1), image:getColor4B(4, 2)
    expect_eq(tolua.type(first), "sgColor4B", "colour type")
    expect_eq(table.concat({first.r, first.g, first.b, first.a}, ","), "0,7,14,255", "first")
    expect_eq(table.concat({last.r, last.g, last.b, last.a}, ","), "196,203,210,255", "last")
    local second = image:getColor4F(2.9, 1)
    expect_true(math.abs(second.r - 28 / 255) < 1e-6 and second.a == 1, "getColor4F truncates")
    for _, position in ipairs({{0, 1}, {1, 0}, {5, 1}, {1, 3}, {-1, -1}}) do
        expect_eq(image:getColor4B(position[1], position[2]), nil,
                  "pixel " .. position[1] .. "," .. position[2])
        expect_eq(image:getColor4F(position[1], position[2]), nil,
                  "colour " .. position[1] .. "," .. position[2])
    end
    local copy = SGFileUtils:sharedFileUtils():getWritablePath() .. "copy.png"
    expect_eq(image:saveToFile(copy), true, "saved")
    local again = SGImage()
    expect_eq(again:initWithImageFileThreadSafe(copy, kFmtPng), true, "read back by full path")
    expect_eq(again:getColor4B(4, 2).b, 210, "its last pixel")
    expect_eq(error_of(function() image:getColor4B(1) end),
              argument_error("getColor4B", 3, "[no object]", "number"), "a missing row")
end)

test("the view copies its sizes and fits a design resolution", function()
    local view = SGEGLView:sharedOpenGLView()
    expect_eq(tolua.type(view), "SGEGLView", "type")
    local frame = view:getFrameSize()
    expect_eq(tolua.type(frame), "SGSize", "a collected copy")
    expect_eq(frame.width .. "x" .. frame.height, "100x80", "frame size")
    frame.width = 1
    expect_eq(view:getFrameSize().width, 100, "the copy is no view of the engine's size")
    expect_eq(view:getScaleX(), 1, "scale before a design resolution")
    view:setDesignResolutionSize(50, 40, kResolutionShowAll)
    local design = view:getDesignResolutionSize()
    expect_eq(design.width .. "x" .. design.height, "50x40", "design size")
    expect_eq(view:getScaleX(), 2, "scale x")
    expect_eq(view:getScaleY(), 2, "scale y")
    expect_eq(tolua.type(view:getVisibleOrigin()), "SGPoint", "visible origin")
    expect_eq(tolua.type(view:getViewPortRect()), "SGRect", "viewport rect")
end)

test("point functions compute on copies", function()
    local a, b = sgp(3, 4), sgp(1, -2)
    local points = {
        {sgpNeg(a), -3, -4, "sgpNeg"}, {sgpAdd(a, b), 4, 2, "sgpAdd"},
        {sgpSub(a, b), 2, 6, "sgpSub"}, {sgpMult(a, 0.5), 1.5, 2, "sgpMult"},
        {sgpMidpoint(a, b), 2, 1, "sgpMidpoint"}, {sgpPerp(a), -4, 3, "sgpPerp"},
        {sgpRPerp(a), 4, -3, "sgpRPerp"}, {sgpProject(a, sgp(2, 0)), 3, 0, "sgpProject"},
        {sgpRotate(a, b), 11, -2, "sgpRotate"}, {sgpUnrotate(a, b), -5, 10, "sgpUnrotate"},
        {sgpNormalize(sgp(0, 0)), 1, 0, "sgpNormalize of zero"},
        {sgpNormalize(a), 0.6, 0.8, "sgpNormalize"}, {sgpForAngle(0), 1, 0, "sgpForAngle"},
        {sgpClamp(sgp(5, -5), sgp(2, 2), sgp(0, 0)), 2, 0, "sgpClamp"},
        {sgpFromSize(SGSize(6, 7)), 6, 7, "sgpFromSize"},
        {sgpLerp(a, b, 0.5), 2, 1, "sgpLerp"}, {sgpCompMult(a, b), 3, -8, "sgpCompMult"},
        {sgpRotateByAngle(sgp(2, 1), sgp(1, 1), math.pi / 2), 1, 2, "sgpRotateByAngle"},
        {sgpIntersectPoint(sgp(0, 0), sgp(2, 2), sgp(0, 2), sgp(2, 0)), 1, 1,
         "sgpIntersectPoint"},
    }
    for _, case in ipairs(points) do
        expect_point(case[1], case[2], case[3], case[4])
    end
    local numbers = {
        {sgpDot(a, b), -5, "sgpDot"}, {sgpCross(a, b), -10, "sgpCross"},
        {sgpLengthSQ(a), 25, "sgpLengthSQ"}, {sgpDistanceSQ(a, b), 40, "sgpDistanceSQ"},
        {sgpLength(a), 5, "sgpLength"}, {sgpDistance(a, sgp(0, 0)), 5, "sgpDistance"},
        {sgpToAngle(sgp(0, 1)), math.pi / 2, "sgpToAngle"},
        {sgpAngle(sgp(1, 0), sgp(0, 1)), math.pi / 2, "sgpAngle"},
        {sgpAngleSigned(sgp(0, 1), sgp(1, 0)), -math.pi / 2, "sgpAngleSigned"},
        {clampf(5, 10, 0), 5, "clampf inside reversed bounds"},
        {clampf(-1, 10, 0), 0, "clampf below"}, {clampf(11, 0, 10), 10, "clampf above"},
    }
    for _, case in ipairs(numbers) do
        expect_true(math.abs(case[1] - case[2]) < 1e-5,
                    case[3] .. " is " .. case[1] .. ", expected " .. case[2])
    end
    expect_eq(sgpFuzzyEqual(a, sgp(3.05, 4), 0.1), true, "fuzzy equal")
    expect_eq(sgpFuzzyEqual(a, sgp(3.5, 4), 0.1), false, "fuzzy unequal")
    expect_eq(sgpSegmentIntersect(sgp(0, 0), sgp(2, 2), sgp(0, 2), sgp(2, 0)), true, "crossing")
    expect_eq(sgpSegmentIntersect(sgp(0, 0), sgp(1, 1), sgp(3, 0), sgp(3, 1)), false, "apart")
    local sum = sgpAdd(a, b)
    sum.x = 100
    expect_eq(a.x, 3, "results are copies")
end)

test("sgpLineIntersect returns the flag and the parameters, seeds kept when it fails at once",
     function()
    local hit, s, t = sgpLineIntersect(sgp(0, 0), sgp(2, 2), sgp(0, 2), sgp(2, 0), 0, 0)
    expect_eq(hit, true, "crossing lines")
    expect_eq(s .. "," .. t, "0.5,0.5", "parameters")
    local a = sgp(1, 1)
    local same, s2, t2 = sgpLineIntersect(a, a, sgp(0, 2), sgp(2, 0), 7, 8)
    expect_eq(same, false, "a line of two equal points")
    expect_eq(s2 .. "," .. t2, "7,8", "seeds unchanged")
    expect_eq(error_of(function() sgpLineIntersect(a, a, a, a, 1) end),
              argument_error("sgpLineIntersect", 6, "[no object]", "number"), "both seeds needed")
end)

test("point functions refuse nil and other types", function()
    local p = sgp(1, 2)
    local cases = {
        {function() sgpAdd(nil, p) end, argument_error("sgpAdd", 1, "nil", "value")},
        {function() sgpNeg() end, argument_error("sgpNeg", 1, "[no object]", "const SGPoint")},
        {function() sgpMult(p, "x") end, argument_error("sgpMult", 2, "string", "number")},
        {function() sgpFromSize(p) end, argument_error("sgpFromSize", 1, "SGPoint", "const SGSize")},
        {function() clampf(1, 2) end, argument_error("clampf", 3, "[no object]", "number")},
    }
    for i, case in ipairs(cases) do
        expect_eq(error_of(case[1]), case[2], "case " .. i)
    end
end)

test("script observers: one per target and name, every post of the name reaches it", function()
    local centre = SGNotificationCenter:sharedNotificationCenter()
    local target, other = SGNode:create(), SGNode:create()
    local calls = {}
    local function observer(name, object)
        calls[#calls + 1] = {name, object}
    end
    centre:registerScriptObserver(target, observer, "E")
    centre:registerScriptObserver(target, observer, "E")
    centre:postNotification("E")
    expect_eq(#calls, 1, "one observer")
    expect_eq(calls[1][1], "E", "name")
    expect_eq(calls[1][2], nil, "no object")
    centre:postNotification("E", other)
    expect_eq(#calls, 2, "a post with an object")
    expect_eq(calls[2][2], other, "the posted object")
    centre:postNotification("F")
    expect_eq(#calls, 2, "another name")
    centre:registerScriptObserver(other, observer, "F")
    expect_eq(centre:removeAllObservers(target), 1, "removed")
    centre:postNotification("E")
    expect_eq(#calls, 2, "after removal")
    centre:unregisterScriptObserver(other, "F")
    centre:postNotification("F")
    expect_eq(#calls, 2, "after unregistering")
end)

test("a purged centre is gone and the next one starts empty", function()
    local centre = SGNotificationCenter:sharedNotificationCenter()
    local called = false
    centre:registerScriptObserver(SGNode:create(), function() called = true end, "P")
    SGNotificationCenter:purgeNotificationCenter()
    expect_eq(error_of(function() centre:postNotification("P") end),
              "invalid 'self' in function 'postNotification' (the SGNotificationCenter was freed)",
              "the old centre")
    local fresh = SGNotificationCenter:sharedNotificationCenter()
    expect_true(fresh ~= centre, "a new centre")
    fresh:postNotification("P")
    expect_eq(called, false, "observers are lost")
end)

test("components: owner, enabled flag and a container that keeps the first of a name",
     function()
    local node = SGNode:create()
    local component = SGComponent:create()
    expect_eq(component:isEnabled(), true, "enabled")
    expect_eq(component:getName(), "", "name")
    expect_eq(component:getOwner(), nil, "no owner")
    component:setOwner(node)
    expect_eq(component:getOwner(), node, "owner")
    component:setOwner(nil)
    expect_eq(component:getOwner(), nil, "owner cleared")
    component:setEnabled(false)
    expect_eq(component:isEnabled(), false, "disabled")
    expect_eq(node:addComponent(component), true, "added through the node")
    expect_eq(node:addComponent(SGComponent:create()), false, "a second of the same name")
    expect_eq(node:getComponent(""), component, "the first stays")
    expect_eq(component:getOwner(), node, "owned by the node")
end)

test("dispatchers: keypad messages always succeed, touch delegates can be cleared", function()
    local director = SGDirector:sharedDirector()
    local keypad = director:getKeypadDispatcher()
    expect_eq(tolua.type(keypad), "SGKeypadDispatcher", "keypad type")
    expect_eq(keypad:dispatchKeypadMSG(kTypeBackClicked), true, "back")
    expect_eq(keypad:dispatchKeypadMSG(3), true, "an unknown message")
    local touch = director:getTouchDispatcher()
    expect_eq(tolua.type(touch), "SGTouchDispatcher", "touch type")
    touch:removeAllDelegates()
    expect_eq(kTypeMenuClicked, 2, "menu constant")
end)
