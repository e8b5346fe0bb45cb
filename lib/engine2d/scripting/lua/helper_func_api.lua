-- Script reference of the file data helper module.
return {
    module = "file data helper",
    intro = [[
```lua
local text = CQHelperFunc:getFileData("res/effects/card_play.xml")
print(text and #text .. " bytes" or "no such file")
-- A missing file gives no value at all, not nil.
print(select("#", CQHelperFunc:getFileData("no/such/file.txt")))
```

```stdout
<size> bytes
0
```
]],
    summary = "Reads whole files, mounted resource packs first, then the disk.",
    classes = {
        {
            name = "CQHelperFunc",
            summary = "Static file helpers.",
            functions = {
                {"getFileData", "CQHelperFunc:getFileData(path) -> string | nothing",
                 "The file's bytes as one string, zero bytes included, decoded when the program "
                     .. "installed a decoder for signed data; nothing for a missing, unreadable or "
                     .. "empty file, with a line naming the file and the cause on standard "
                     .. "error. A non-string path raises an argument error."},
            },
        },
    },
}
