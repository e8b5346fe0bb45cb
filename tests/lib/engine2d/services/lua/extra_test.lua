-- The extra-services module as scripts use it.

local function wait_for_outcome(events)
    return wait_until(function()
        local last = events[#events]
        return last ~= nil and last ~= "inprogress"
    end)
end

local function listen(events)
    return function(event)
        events[#events + 1] = event.name
        events.request = event.request
        events.has_progress = events.has_progress or event.dltotal ~= nil
    end
end

test("crypto", function()
    expect_eq(SGCrypto:getAES256KeyLength(), 32)
    local key = string.rep("k", 40)
    local sealed = SGCrypto:encryptAES256("secret text", 11, key, 40)
    expect_eq(#sealed, 16)
    -- Only the first 32 key bytes count.
    expect_eq(SGCrypto:decryptAES256(sealed, #sealed, string.rep("k", 32), 32), "secret text")
    expect_eq(SGCrypto:encodeBase64("abc", 3), "YWJj\0")
    expect_eq(SGCrypto:encodeBase64("abc", 0), "\0")
    -- A length past the string's end is cut to it.
    expect_eq(SGCrypto:encodeBase64("abc", 1000), "YWJj\0")
    expect_eq(SGCrypto:decodeBase64("YWJj"), "abc")
    expect_eq(#SGCrypto:MD5("abc", true), 16)
    expect_eq(SGCrypto:MD5("abc", nil), "900150983cd24fb0d6963f7d28e17f72")
    expect_error(function() SGCrypto:MD5("abc") end, "error in function 'MD5'")
    local tea = SGCrypto:encryptXXTEA("tea text", 8, "key", 3)
    expect_eq(SGCrypto:decryptXXTEA(tea, #tea, "key", 3), "tea text")
end)

test("native alerts and device facts", function()
    SGNative:createAlert("Title", "Message", "Cancel")
    expect_eq(SGNative:addAlertButton("OK"), 1)
    local taps = {}
    SGNative:showAlert(function(event)
        taps[#taps + 1] = event.action .. " " .. event.buttonIndex
    end)
    tap_alert_button(1)
    expect_list(taps, {"clicked 2"})
    expect_eq(SGNative:addAlertButton("late"), 0)
    expect_error(function() SGNative:createAlert("T", "M") end, "error in function 'createAlert'")
    expect_error(function() SGNative:showAlert(nil) end, "error in function 'showAlert'")
    SGNative:createAlert("T", "M", nil)
    expect_eq(SGNative:addAlertButton(nil), 0)
    SGNative:cancelAlert()

    SGNative:showActivityIndicator()
    SGNative:hideActivityIndicator()
    expect_eq(SGNative:getInputText("t", "m", "d"), "")
    expect_eq(SGNative:getOpenUDID(), "device-id")
    expect_eq(SGNative:getDeviceName(), "test desk")
    SGNative:openURL("https://example.org/page")
    SGNative:openURL("file:///etc/passwd")
    SGNative:openURL(nil)
    expect_eq(opened_urls(), "https://example.org/page")
end)

test("reachability", function()
    expect_eq(SGNetwork:getInternetConnectionStatus(), kSGNetworkStatusReachableViaWWAN)
    expect_eq(SGNetwork:isInternetConnectionAvailable(), true)
    expect_eq(SGNetwork:isLocalWiFiAvailable(), false)
    expect_eq(SGNetwork:isHostNameReachable("game.example"), true)
    expect_eq(SGNetwork:isHostNameReachable("elsewhere.example"), false)
end)

test("an http request reports progress then its outcome", function()
    local events = {}
    local request = SGNetwork:createHTTPRequest(listen(events), http_url("/hello"))
    expect_eq(tolua.type(request), "SGHTTPRequest")
    expect_true(wait_for_outcome(events), "outcome")
    expect_eq(events[#events], "completed")
    expect_eq(events.request, request)
    expect_eq(request:getState(), kSGHTTPRequestStateCompleted)
    expect_eq(request:getResponseStatusCode(), 200)
    expect_eq(request:getResponseString(), "he")
    expect_eq(request:getResponseData(), "he\0llo")
    expect_eq(request:getResponseDataLength(), 6)
    expect_true(request:getResponseHeadersString():find("HTTP/1.1 200", 1, true), "headers")
    expect_eq(request:getErrorCode(), 0)
    -- Cancelling a finished request changes nothing; a second start does nothing more.
    request:cancel()
    expect_eq(request:getState(), kSGHTTPRequestStateCompleted)
    http_requests()
    local before = #events
    expect_eq(request:start(), true)
    run_frames(2)
    expect_eq(#http_requests(), 0)
    expect_eq(#events, before)
end)

test("start holds one reference until the frame after the outcome and the worker's end", function()
    local events = {}
    local request = SGHTTPRequest:createWithUrl(listen(events), http_url("/hello"))
    request:retain()
    run_frames(1)
    expect_eq(request:retainCount(), 1, "the script's reference alone")
    expect_eq(request:start(), true)
    expect_eq(request:retainCount(), 2, "start adds one reference")
    expect_true(wait_for_outcome(events), "outcome")
    expect_eq(request:retainCount(), 2, "still held in the frame of the outcome")
    expect_true(wait_until(function() return request:retainCount() == 1 end), "released")
    request:release()
end)

test("post values, 404 and failures", function()
    http_requests()
    local events = {}
    local request = SGHTTPRequest:createWithUrl(listen(events), http_url("/post"),
                                                kSGHTTPRequestMethodPOST)
    expect_eq(request:getState(), kSGHTTPRequestStateIdle)
    request:addPOSTValue("b", "2")
    request:addPOSTValue("a", "x y")
    request:addRequestHeader("X-Test: 1")
    request:setAcceptEncoding(7)
    expect_eq(request:start(), true)
    expect_true(wait_for_outcome(events), "outcome")
    expect_list(http_requests(), {"POST /post a=x%20y&b=2&"})

    events = {}
    local missing = SGNetwork:createHTTPRequest(listen(events), http_url("/missing"))
    expect_true(wait_for_outcome(events), "outcome")
    expect_eq(events[#events], "completed")
    expect_eq(missing:getResponseStatusCode(), 404)

    events = {}
    local refused = SGNetwork:createHTTPRequest(listen(events), "http://127.0.0.1:1/")
    expect_true(wait_for_outcome(events), "outcome")
    expect_eq(events[#events], "failed")
    expect_eq(refused:getErrorCode(), 7)
    expect_true(#refused:getErrorMessage() > 0, "error message")
end)

test("cancel and requests never started", function()
    local events = {}
    local request = SGNetwork:createHTTPRequest(listen(events), http_url("/slow"))
    expect_true(wait_until(function() return events.has_progress end), "progress")
    request:cancel()
    expect_true(wait_for_outcome(events), "outcome")
    expect_eq(events[#events], "cancelled")
    -- The transfer stops at its next progress report; the request then goes.
    expect_true(wait_until(function()
        return request:getState() == kSGHTTPRequestStateFailed
    end), "transfer stopped")
    run_frames(2)

    local quiet = {}
    SGHTTPRequest:createWithUrl(listen(quiet), http_url("/hello"))
    run_frames(3)
    expect_eq(#quiet, 0)
    expect_error(function() SGHTTPRequest:createWithUrl(nil, http_url("/hello")) end,
                 "error in function 'createWithUrl'")
    expect_error(function() SGHTTPRequest.getResponseData(nil) end,
                 "invalid 'self' in function 'getResponseDataLua'")
end)

test("argument errors give the failed argument and what was expected", function()
    local request = SGHTTPRequest:createWithUrl(function() end, http_url("/hello"))
    local cases = {
        {function() SGCrypto:MD5("abc") end, argument_error("MD5", 3, "[no object]", "boolean")},
        {function() SGCrypto:encryptAES256("a", "x", "k", 1) end,
         argument_error("encryptAES256", 3, "string", "number")},
        {function() SGCrypto.getAES256KeyLength(request) end,
         argument_error("getAES256KeyLength", 1, "SGHTTPRequest", "SGCrypto")},
        {function() SGNative:showAlert() end,
         argument_error("showAlert", 2, "[no object]", "LUA_FUNCTION")},
        {function() SGNative:showAlert(1) end,
         argument_error("showAlert", 2, "number", "[not function]")},
        {function() SGNetwork:createHTTPRequest(function() end, "u", nil) end,
         argument_error("createHTTPRequest", 4, "nil", "number")},
        {function() request:addFormFile("a", "b", "c", 1) end,
         argument_error("addFormFile", 5, "number", "[no object]")},
        {function() SGHTTPRequest.getState("x") end,
         argument_error("getState", 1, "string", "SGHTTPRequest")},
        {function() SGHTTPRequest.getResponseData(nil, 1) end,
         argument_error("getResponseData", 2, "number", "[no object]")},
    }
    for index, case in ipairs(cases) do
        expect_eq(error_of(case[1]), case[2], "case " .. index)
    end
    -- An optional content type may be left out.
    request:addFormFile("a", "missing-file")
end)

test("constants", function()
    expect_list({kSGHTTPRequestMethodGET, kSGHTTPRequestMethodPOST,
                 kSGHTTPRequestAcceptEncodingIdentity, kSGHTTPRequestAcceptEncodingGzip,
                 kSGHTTPRequestAcceptEncodingDeflate, kSGHTTPRequestStateIdle,
                 kSGHTTPRequestStateCleared, kSGHTTPRequestStateInProgress,
                 kSGHTTPRequestStateCompleted, kSGHTTPRequestStateCancelled,
                 kSGHTTPRequestStateFailed, kSGNetworkStatusNotReachable,
                 kSGNetworkStatusReachableViaWiFi, kSGNetworkStatusReachableViaWWAN},
                {0, 1, 0, 1, 2, 0, 1, 2, 3, 4, 5, 0, 1, 2})
end)

test("every function survives a nil, destroyed or foreign self", function()
    local destroyed = SGHTTPRequest:createWithUrl(function() end, http_url("/hello"))
    destroyed:retain()
    run_frames(1)
    destroyed:release()
    local idle = SGHTTPRequest:createWithUrl(function() end, http_url("/hello"))
    local argumentLists = {{}, {"text"}, {1}, {"text", 1}, {"a", 1, "b", 1}, {"a", true},
                           {function() end, "text"}, {destroyed}, {SGPoint(1, 2)}}
    local classes = {
        {SGHTTPRequest, {destroyed, SGPoint(1, 2), idle}},
        {SGCrypto, {destroyed, "SGCrypto"}},
        {SGNative, {destroyed, "SGNative"}},
        {SGNetwork, {destroyed, "SGNetwork"}},
    }
    -- Calls such as saveResponseData("text") write files under the names they are given: the
    -- sweep runs in a scratch folder, not in the folder of the tests.
    local lfs = require("lfs")
    local testFolder = lfs.currentdir()
    local scratch = os.tmpname()
    os.remove(scratch)
    expect_true(lfs.mkdir(scratch), "scratch folder made")
    expect_true(lfs.chdir(scratch), "in the scratch folder")
    for _, class in ipairs(classes) do
        for _, arguments in ipairs(argumentLists) do
            local wrong = {}
            for _, line in ipairs(calls_not_naming_themselves(class[1], class[2],
                                                              unpack(arguments))) do
                -- Its self error names the native function, as scripts know it.
                local renamed = "getResponseData: invalid 'self' in function 'getResponseDataLua'"
                if line ~= renamed and line ~= renamed .. " (the SGHTTPRequest was freed)" then
                    wrong[#wrong + 1] = line
                end
            end
            expect_eq(table.concat(wrong, "\n"), "", "errors not naming their function")
        end
    end
    lfs.chdir(testFolder)
    -- The sweep started the idle request: it holds itself until its transfer has ended.
    expect_true(wait_until(function() return idle:getState() ~= 2 end), "the started request ends")
    run_frames(2)
    for name in lfs.dir(scratch) do
        os.remove(scratch .. "/" .. name)
    end
    os.remove(scratch)
    expect_eq(error_of(function() destroyed:getState() end),
              "invalid 'self' in function 'getState' (the SGHTTPRequest was freed)")
    run_frames(1)
end)
