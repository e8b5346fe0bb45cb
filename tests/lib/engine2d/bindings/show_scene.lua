-- showScene(scene): makes the scene the director's running one, replacing the scene an earlier
-- case left, and draws the frame in which the director takes it up.
return function(scene)
    local director = SGDirector:sharedDirector()
    if director:getRunningScene() then
        director:replaceScene(scene)
    else
        director:runWithScene(scene)
    end
    drawFrame()
end
