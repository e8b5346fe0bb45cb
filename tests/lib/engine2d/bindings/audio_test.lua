-- The audio bindings: the shared facade, argument defaults and checks, and effects and music
-- reaching the mixer. The host runs with the loopback output and "tone.wav" and "song.ogg" in
-- the bundle.

local audio = SimpleAudioEngine:sharedEngine()

test("sharedEngine hands out one plain usertype without new or delete", function()
    expect_eq(tolua.type(audio), "SimpleAudioEngine")
    expect_true(rawequal(audio, SimpleAudioEngine:sharedEngine()), "the same userdata")
    expect_eq(SimpleAudioEngine.new, nil, "new")
    expect_eq(SimpleAudioEngine.delete, nil, "delete")
    expect_eq(SimpleAudioEngine["end"], nil, "end")
end)

test("playEffect with a path alone plays once and returns the sound id", function()
    local id = audio:playEffect("tone.wav")
    expect_eq(type(id), "number")
    expect_true(id ~= 0xFEEDBAB and id ~= 0xFEEDFAC, "a source name")
    local looping = audio:playEffect("tone.wav", true)
    expect_true(looping ~= id, "a second source")
    audio:pauseEffect(looping)
    audio:resumeEffect(looping)
    audio:stopEffect(looping)
    audio:pauseAllEffects()
    audio:resumeAllEffects()
    audio:stopAllEffects()
    expect_eq(audio:playEffect("missing.wav"), 0xFEEDBAB, "a missing file")
    audio:preloadEffect("tone.wav")
    audio:unloadEffect("tone.wav")
end)

test("volumes are clamped to 0..1", function()
    local cases = {{1.5, 1.0}, {-0.2, 0.0}, {0.25, 0.25}}
    for _, case in ipairs(cases) do
        audio:setEffectsVolume(case[1])
        expect_eq(audio:getEffectsVolume(), case[2], "effects volume for " .. case[1])
        audio:setBackgroundMusicVolume(case[1])
        expect_eq(audio:getBackgroundMusicVolume(), case[2], "music volume for " .. case[1])
    end
end)

test("background music plays, pauses, resumes and stops", function()
    expect_true(audio:willPlayBackgroundMusic(), "music will play")
    audio:preloadBackgroundMusic("song.ogg")
    expect_eq(audio:isBackgroundMusicPlaying(), false, "preloaded only")
    audio:playBackgroundMusic("song.ogg")
    expect_eq(audio:isBackgroundMusicPlaying(), true, "playing")
    audio:pauseBackgroundMusic()
    expect_eq(audio:isBackgroundMusicPlaying(), false, "paused")
    audio:resumeBackgroundMusic()
    audio:rewindBackgroundMusic()
    expect_eq(audio:isBackgroundMusicPlaying(), true, "resumed")
    audio:stopBackgroundMusic()
    expect_eq(audio:isBackgroundMusicPlaying(), false, "stopped")
    audio:playBackgroundMusic("song.ogg", true)
    audio:stopBackgroundMusic(true)
    expect_eq(audio:isBackgroundMusicPlaying(), false, "stopped with releaseData")
end)

test("wrong arguments raise the function's error and call nothing", function()
    expect_error(function() audio:playEffect({}, true) end,
                 "error in function 'playEffect'.")
    expect_error(function() audio:setEffectsVolume("loud") end,
                 "error in function 'setEffectsVolume'.")
    expect_error(function() SimpleAudioEngine.stopEffect(nil, 1) end,
                 "invalid 'self' in function 'stopEffect'")
end)
