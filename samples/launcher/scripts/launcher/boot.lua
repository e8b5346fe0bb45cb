-- Mounts the game paks, applies the bundled update to the writable game pak once, then
-- starts the game, answering the dealt hand.
local boot = {}

local function bundle_folder()
    return __LUA_STARTUP_FILE__:match("^(.*)/scripts/[^/]*$") or "."
end

local function game_version()
    return tonumber(CQHelperFunc:getFileData("game/version.txt") or "0") or 0
end

function boot.run()
    open_game_pak()
    print("sample: game pak version " .. game_version())
    if game_version() < 2 then
        local code = merge_data_pak(get_writable_path() .. "game.pak",
                                    bundle_folder() .. "/update.diff")
        print("sample: merging the update gave " .. code .. " (6 is success)")
    end
    print("sample: game pak version " .. game_version())
    return require("game.start").run(game_version())
end

return boot
