-- Script reference of the pak functions.
return {
    module = "pak functions",
    intro = [[
The game's files live in paks: the bundle's read-only `game_app.pak` and `launcher_app.pak`, and
the writable `game.pak` that updates change. Mounted paks are searched before the disk by every
file read. A downloaded diff (made with the pak tool) is merged into a pak with `merge_data_pak`,
after which the mounted paks are mounted again.

```lua
local writable = get_writable_path()
local diff = writable .. "update.diff"
if is_file_exist(diff) then
    local result = merge_data_pak(writable .. "game.pak", diff)
    print(result == 6 and "update merged" or "update refused: " .. result)
end
print("deck table in a pak: " .. tostring(is_file_in_pak("tables/cards")))
```
]],
    summary = "Mounting the resource paks, merging downloaded diffs into them, and the writable "
        .. "folder's files.",
    functions = {
        {"open_launcher_pak", "open_launcher_pak()",
         "Promotes a downloaded launcher.pak.new, seeds the writable game.pak from the bundle "
             .. "when it is missing or damaged (also when an earlier read found one of its "
             .. "entries that does not inflate), mounts the launcher paks and loads the "
             .. "precompiled script archive. Raises an error naming the cause when game.pak "
             .. "cannot be seeded: the start cannot go on."},
        {"open_game_pak", "open_game_pak()",
         "Unmounts every pak, then mounts the bundle's game_app.pak and the writable game.pak "
             .. "and opens the configuration tables on them."},
        {"is_file_in_pak", "is_file_in_pak(name) -> boolean",
         "Whether a mounted pak holds the file."},
        {"merge_data_pak", "merge_data_pak(target, diff [, sha256]) -> number",
         "Merges the diff pak into the target pak (each a relative path in the writable "
             .. "folder); the diff's loose files land in the "
             .. "writable folder, and mounted paks are mounted again so reads see the merge. "
             .. "A missing target is first created as an empty pak, whatever the diff. Returns "
             .. "6 on success, 1 when the target cannot be created or opened (checked before "
             .. "the diff), 3 when the diff cannot be opened or its SHA-256 differs from sha256 "
             .. "(64 hexadecimal digits; checked before any of the diff is written), 5 when the "
             .. "merge fails (also, before anything is written, when a loose file of the diff "
             .. "would replace the target or the writable folder's game.pak, "
             .. "game.pak.damaged-entries, instance.lock, kit_settings.json or "
             .. "platformkit-pending-orders.json), 1 as well when the "
             .. "target pak is damaged, 2 or 4 when closing the target or the diff fails."},
        {"move_file", "move_file(from, to) -> boolean",
         "Renames or moves the file (each a relative path in the writable folder); true on "
             .. "success."},
        {"get_writable_path", "get_writable_path() -> string",
         "The folder the game may write to, ending in a slash."},
        {"is_file_exist", "is_file_exist(path) -> boolean",
         "Whether a file (not a folder) exists on disk at the absolute path, or at the relative "
             .. "path inside the bundle folder; paks are not searched."},
    },
}
