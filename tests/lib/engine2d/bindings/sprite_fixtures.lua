-- Images and sheets the sprite scripts load, written into the scratch folder: a 4 × 4 image in
-- quadrants of 2 × 2 (red top left, green top right, blue bottom left, white bottom right), an
-- 8 × 4 sheet with a red and a blue 4 × 4 frame, its property list, and an animation list
-- "flash" of the two frames that names the sheet beside it. writePng comes from the test fixture.
local fixtures = {}

local red, green, blue, white = {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
                                {255, 255, 255, 255}
fixtures.red, fixtures.green, fixtures.blue, fixtures.white = red, green, blue, white

local function writeImage(path, width, height, colourAt)
    local bytes = {}
    for y = 0, height - 1 do
        for x = 0, width - 1 do
            for _, channel in ipairs(colourAt(x, y)) do
                bytes[#bytes + 1] = channel
            end
        end
    end
    assert(writePng(path, width, height, bytes), "writePng " .. path)
end

local function writeText(path, text)
    local file = assert(io.open(path, "wb"))
    file:write(text)
    file:close()
end

function fixtures.write(folder)
    fixtures.quad = folder .. "/quad.png"
    writeImage(fixtures.quad, 4, 4, function(x, y)
        if y < 2 then
            return x < 2 and red or green
        end
        return x < 2 and blue or white
    end)
    writeImage(folder .. "/sheet.png", 8, 4, function(x) return x < 4 and red or blue end)
    local function frame(name, x)
        return "<key>" .. name .. "</key><dict><key>frame</key><string>{{" .. x ..
               ",0},{4,4}}</string><key>offset</key><string>{0,0}</string>" ..
               "<key>sourceSize</key><string>{4,4}</string></dict>"
    end
    fixtures.sheet = folder .. "/sheet.plist"
    writeText(fixtures.sheet,
              "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" ..
              "<key>metadata</key><dict><key>format</key><integer>2</integer>" ..
              "<key>textureFileName</key><string>sheet.png</string></dict>" ..
              "<key>frames</key><dict>" .. frame("red.png", 0) .. frame("blue.png", 4) ..
              "</dict></dict></plist>")
    fixtures.animations = folder .. "/animations.plist"
    writeText(fixtures.animations,
              "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" ..
              "<key>animations</key><dict><key>flash</key><dict>" ..
              "<key>frames</key><array><string>red.png</string><string>blue.png</string>" ..
              "</array><key>delay</key><real>0.25</real></dict></dict>" ..
              "<key>properties</key><dict><key>format</key><integer>1</integer>" ..
              "<key>spritesheets</key><array><string>sheet.plist</string></array>" ..
              "</dict></dict></plist>")
end

return fixtures
