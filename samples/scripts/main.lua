-- The sample game's first script. The launcher paks come first: they hold the code that
-- mounts the game paks and applies downloaded updates.
print("sample: started from " .. __LUA_STARTUP_FILE__)
open_launcher_pak()
print("sample: framework " .. require("framework.version"))
require("launcher.boot").run()
