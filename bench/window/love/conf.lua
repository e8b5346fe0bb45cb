function love.conf(t)
    t.window.width = 960
    t.window.height = 640
    t.window.vsync = 0
    t.window.title = "window benchmark"
end
