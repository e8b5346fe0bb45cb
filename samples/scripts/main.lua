-- The sample game's first script. The launcher paks come first: they hold the code that
-- mounts the game paks and applies downloaded updates. The game then deals a hand and shows
-- it on the card table, which deals again on request.
print("sample: started from " .. __LUA_STARTUP_FILE__)
open_launcher_pak()
print("sample: framework " .. require("framework.version"))
local hand = require("launcher.boot").run()
require("game.table_scene").show(hand, require("game.start").deal)
